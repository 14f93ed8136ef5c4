#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/messages.h"

namespace quorvel {

// The view of the model that the two points are read from.
enum class DegreeView { Top, Front, Side };

// The model axes a view shows: the first and the second coordinate of a point.
struct AxisLetters {
    std::string first;
    std::string second;

    bool operator==(const AxisLetters&) const = default;
};

AxisLetters AxisLettersOf(DegreeView view);

// A coordinate is a decimal number with "." whatever the locale: the whole
// text after trimming blanks and tabs, an optional sign, digits with at most
// one point, an optional exponent. Anything else, and anything too large for
// a double, is not a number.
std::optional<double> ParseCoordinate(std::string_view text);

// The angle of the line through (a1, b1) and (a2, b2): from the first axis in
// the top view, from the vertical axis in the front and side views. None when
// the two points are one.
std::optional<double> DegreesOfLine(DegreeView view, double a1, double b1, double a2, double b2);

// Up to 15 significant digits, no trailing zeros, never an exponent.
std::string FormatDegrees(double degrees);

inline const Message kFieldErrorMessage{"Some of the fields are missing or incorrect", "Field Error",
                                        MessageIcon::Error};

// The Degree Computer's text boxes and view, as the window shows them.
struct DegreeForm {
    std::string x1;
    std::string y1;
    std::string x2;
    std::string y2;
    std::string degrees;
    DegreeView view = DegreeView::Top;
};

// "Calculate": fills degrees, or shows the field error and keeps it.
void CalculateDegrees(DegreeForm& form, MessageSink& messages);
// "Clear": empties the five boxes; the view stays.
void ClearDegreeForm(DegreeForm& form);

}  // namespace quorvel
