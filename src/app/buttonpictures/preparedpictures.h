#pragma once

#include <cstdint>
#include <span>

namespace vantro {

// One of the buttons' pictures drawn at build time from its SVG (bakepictures.cpp): a square of
// `size` pixels, premultiplied ARGB32 (QImage::Format_ARGB32_Premultiplied), row after row.
struct PreparedPicture
{
    const char* name; // the SVG's name without ".svg"
    int size;
    const std::uint32_t* pixels;
};

// Every picture drawn at build time, in the program for its whole run.
std::span<const PreparedPicture> preparedPictures();

} // namespace vantro
