#pragma once

class QWidget;

namespace vantro {

class Translations;

// Translates again every text on the program's widgets that a translation call gave out, in
// the language `translations` now holds: labels, buttons, group boxes, window titles, tool tips,
// accessible names and descriptions, combo box items, place-holders, actions and the grids'
// column titles. A text composed after translating (a count, a name put in) stays until its
// owner writes it again.
void retranslateWidgets(const Translations& translations);

} // namespace vantro
