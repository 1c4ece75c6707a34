#pragma once

#include <QColor>

// The portal's colours by what they are for, so a screen says "page background" rather than
// repeating its numbers.
namespace Palette {

// Behind lists, cards and forms.
constexpr QColor pageBackground() { return {241, 241, 241}; }
// The navigation bars, the selected tab and the portal's own accents.
constexpr QColor brandBlue() { return {49, 104, 183}; }
// A cell or card while a finger is on it.
constexpr QColor cellHighlight() { return {198, 198, 198}; }
// Titles and names in list cells.
constexpr QColor cellTitleText() { return {97, 97, 97}; }
// What is typed into form fields.
constexpr QColor fieldText() { return {177, 177, 177}; }
// Hairlines between rows.
constexpr QColor separator() { return {170, 170, 170}; }
// The feedback screens' table, rules and prompt.
constexpr QColor feedbackGrey() { return {204, 204, 204}; }
// Captions and typed text of the letter forms.
constexpr QColor letterFormText() { return {138, 138, 138}; }
// The red bars and buttons of the feedback and report screens.
constexpr QColor alertRed() { return {222, 36, 38}; }

} // namespace Palette
