/*
 * Spells out frames as text for hex(), where 00*9 stands for nine zero bytes; in each frame the
 * bytes after AA 55 add up to 0 modulo 256.
 */
#pragma once

#include "support/bytes.h"

// The printed frames the simulator tests use, address 1.
namespace Frames {
inline const char* ReadArticle1 = "AA 55 01 16 02 00 01 E6";
inline const char* EmptyArticle1 = "AA 55 01 16 29 00 01 00*9 02 00*29 BD";
inline const char* WriteArticle57 = "AA 55 01 46 29 00 39 00 00 23 27 00 00 27 10 02 03 00*5 "
                                    "4D 4C 45 4B 4F 00*13 00 00 00*4 59";
// The 41 (29 hex) data bytes of WriteArticle57, without its header and checksum.
inline const char* Article57Record = "00 39 00 00 23 27 00 00 27 10 02 03 00*5 4D 4C 45 4B 4F "
                                     "00*13 00 00 00*4";
inline const char* AckArticle57 = "AA 55 01 46 02 00 39 7E";
} // namespace Frames
