/*
 * Turns the Degree Computer's four coordinate texts into the angle of the line through two points
 * and formats it as plain decimal text. CalculateDegrees parses each box with ParseCoordinate,
 * passes the numbers to DegreesOfLine and writes FormatDegrees' text into the form. Any failed
 * parse or a degenerate line shows the one field error message and leaves the result box as it
 * was. AxisLettersOf gives the axis letters a view shows beside the boxes.
 */
#include "app/degree.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quorvel {
namespace {

// Only spaces and tabs are trimmed; an all-blank text becomes empty, which the shape check then
// rejects for having no digits.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars also takes "inf", "nan" and hexadecimal-looking texts; a
// coordinate is only what a modeller types: [sign] digits [. digits] [e [sign] digits].
bool LooksLikeDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on either side of the point count, so ".5" and "5." pass while ".", "+" and "" fail.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        // "1e" and "1e-" fail.
        if (exponentDigits == 0) return false;
    }
    // Anything left over, as in "1.5x" or "1 2", fails.
    return i == text.size();
}

}  // namespace

AxisLetters AxisLettersOf(DegreeView view) {
    switch (view) {
        case DegreeView::Top: return {"X", "Z"};
        case DegreeView::Front: return {"X", "Y"};
        case DegreeView::Side: return {"Z", "Y"};
    }
    // Reached only for a value outside the three named views; it gives the top view's letters.
    return {"X", "Z"};
}

std::optional<double> ParseCoordinate(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    if (!LooksLikeDecimal(number)) return std::nullopt;
    // from_chars does not take a leading plus, so it is dropped once the shape has been checked.
    if (number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value too large for a double, such as "1e400", is rejected here.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Absolute differences keep the angle between 0 and 90 whichever way the points run. Top view,
// (0,0) and (2,2): da = db = 2, atan(1) gives 45. Front view, (0,0) and (0,3): da = 0, angle 90,
// result 0.
std::optional<double> DegreesOfLine(DegreeView view, double a1, double b1, double a2, double b2) {
    const double da = std::fabs(a1 - a2);
    const double db = std::fabs(b1 - b2);
    // Differences of coordinates near the limits of a double overflow.
    if (!std::isfinite(da) || !std::isfinite(db)) return std::nullopt;
    // One point twice makes no line.
    if (da == 0 && db == 0) return std::nullopt;
    const double pi = 4 * std::atan(1.0);
    // A line along the second axis stands at a right angle to the first.
    const double angle = da == 0 ? 90 : std::atan(db / da) * 180 / pi;
    // Front and side views measure from the vertical axis, so they take the complement.
    return view == DegreeView::Top ? angle : 90 - angle;
}

// 45 prints as "4.50000000000000e+01": exponent 1, digits trimmed to "45", giving "45". 0.5 gives
// digits "5", exponent -1, so "0.5". 33.69006752597979 gives "33.6900675259798".
std::string FormatDegrees(double degrees) {
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.14e", degrees);
    // "d.dddddddddddddde[+-]xx": 15 significant digits and the place of the point.
    std::string text(scientific);
    const auto e = text.find('e');
    // atoi reads the exponent's sign and digits after the 'e'.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign;
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c == '-') sign = "-";
        if (IsDigit(c)) digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Zero returns before the sign is added, so -0 shows as "0".
    if (digits == "0") return "0";
    std::string result;
    if (exponent < 0) {
        result = "0." + std::string(-exponent - 1, '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        result = digits + std::string(exponent + 1 - digits.size(), '0');
    } else {
        result = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return sign + result;
}

void CalculateDegrees(DegreeForm& form, MessageSink& messages) {
    const auto a1 = ParseCoordinate(form.x1);
    const auto a2 = ParseCoordinate(form.x2);
    const auto b1 = ParseCoordinate(form.y1);
    const auto b2 = ParseCoordinate(form.y2);
    std::optional<double> degrees;
    if (a1 && a2 && b1 && b2) degrees = DegreesOfLine(form.view, *a1, *b1, *a2, *b2);
    if (!degrees) {
        // degrees keeps the text it was read with, so the window writes the old result back.
        messages.Show(kFieldErrorMessage);
        return;
    }
    form.degrees = FormatDegrees(*degrees);
}

// Assigning a fresh form would reset the view to Top, so the view is kept and restored.
void ClearDegreeForm(DegreeForm& form) {
    const DegreeView view = form.view;
    form = DegreeForm{};
    form.view = view;
}

}  // namespace quorvel
