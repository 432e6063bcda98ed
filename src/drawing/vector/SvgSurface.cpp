// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/vector/SvgSurface.h"

#include <QBuffer>
#include <QByteArray>
#include <charconv>
#include <cmath>
#include <numbers>

namespace pellorin {
namespace {

// Thousandths of a centimetre: a hundredth of a millimetre at full size.
void appendNumber(std::string& out, double value) {
    // NaN and infinity have no spelling as an SVG number, so they are written as 0 and the element
    // stays readable.
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0.0) {
        rounded = 0.0; // no "-0"
    }
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, 3).ptr;
    const char* last = end;
    // The fixed format writes three decimals, so the decimal point stops this loop before it can
    // eat zeros of the whole part: 12.500 becomes 12.5, and 10.000 becomes "10.", which the next
    // step turns into 10.
    while (last > digits && last[-1] == '0') {
        --last;
    }
    if (last > digits && last[-1] == '.') {
        --last;
    }
    out.append(digits, static_cast<std::size_t>(last - digits));
}

// Writes two hex digits per channel, high half first: 171 gives index 10 and then 11, hence "ab".
// The table has sixteen digits, so each channel must lie within 0 to 255.
void appendHex(std::string& out, Rgb color) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '#';
    for (const int c : {redOf(color), greenOf(color), blueOf(color)}) {
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
}

// Serves element content and attribute values alike, which is why the double quote is replaced
// too. Other bytes pass through unchanged, so UTF-8 text stays UTF-8.
void appendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

SvgSurface::SvgSurface(double mmPerCm) : PaperSurface(mmPerCm) {
    // One mebibyte up front, so that a plan with many elements does not keep regrowing and copying
    // the text.
    body_.reserve(1 << 20);
}

void SvgSurface::number(double value) {
    appendNumber(body_, value);
}

// Takes a plan point and turns y down here; callers must not negate y themselves. A y of 0 becomes
// -0, which appendNumber writes as 0.
void SvgSurface::coordinates(double x, double y) {
    number(x);
    body_ += ' ';
    number(-y);
}

// Brings its own leading space, so the caller has to close the previous attribute's quote first
// and add no space.
void SvgSurface::colorAttribute(const char* name, Rgb color) {
    body_ += ' ';
    body_ += name;
    body_ += "=\"";
    appendHex(body_, color);
    body_ += '"';
}

// Starts the body afresh: whatever was drawn earlier is dropped, along with the opening tag of a
// group, so the flag must fall with it or a stray closing tag would follow.
void SvgSurface::paintBackground() {
    body_.clear();
    inGroup_ = false;
    const double left = std::min(x1_, x2_);
    // The larger plan y is the upper edge whichever way scale() was given. With y from 0 to 100
    // the rectangle starts at -100 and is 100 high.
    const double top = std::max(y1_, y2_);
    body_ += "<rect x=\"";
    number(left);
    body_ += "\" y=\"";
    number(-top);
    body_ += "\" width=\"";
    number(std::abs(static_cast<double>(x2_) - x1_));
    body_ += "\" height=\"";
    number(std::abs(static_cast<double>(y2_) - y1_));
    body_ += '"';
    colorAttribute("fill", backgroundColor_);
    body_ += " stroke=\"none\"/>\n";
    // The negated comparison also turns away a NaN width.
    if (picture_.isNull() || !placement_ || !(placement_->width > 0.0F)) {
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // If encoding fails, the background rectangle already written stands alone.
    if (!picture_.save(&buffer, "PNG")) {
        return;
    }
    const double width = placement_->width;
    // The placement gives only the width; the height follows the picture's proportions: 800 by 400
    // pixels placed 200 cm wide become 100 cm high.
    const double height = width * picture_.height() / std::max(1, picture_.width());
    body_ += "<image x=\"";
    number(placement_->left);
    body_ += "\" y=\"";
    number(-placement_->top);
    body_ += "\" width=\"";
    number(width);
    body_ += "\" height=\"";
    number(height);
    // The box already has the right proportions, so the viewer is told to fill it exactly. The
    // xlink prefix relies on the namespace that document() declares on the root element.
    body_ += "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
    body_ += png.toBase64().toStdString();
    body_ += "\"/>\n";
}

// No stroke width or fill is given here: both are inherited from the outer group that document()
// wraps around the body.
void SvgSurface::line(float x1, float y1, float x2, float y2, Rgb color) {
    body_ += "<path d=\"M";
    coordinates(x1, y1);
    body_ += 'L';
    coordinates(x2, y2);
    body_ += '"';
    colorAttribute("stroke", ink(color));
    body_ += "/>\n";
}

void SvgSurface::circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                        std::optional<float> aspect) {
    const double radius = std::abs(static_cast<double>(r));
    if (!angles) {
        // Only a ratio strictly between 0 and 1 makes an ellipse, squeezed in height: radius 10
        // with 0.5 gives rx 10 and ry 5. Other ratios draw a full circle, and arcs ignore the
        // ratio.
        const bool squeezed = aspect && *aspect > 0.0F && *aspect < 1.0F;
        body_ += squeezed ? "<ellipse cx=\"" : "<circle cx=\"";
        number(x);
        body_ += "\" cy=\"";
        number(-static_cast<double>(y));
        if (squeezed) {
            body_ += "\" rx=\"";
            number(radius);
            body_ += "\" ry=\"";
            number(radius * *aspect);
        } else {
            body_ += "\" r=\"";
            number(radius);
        }
        body_ += '"';
        colorAttribute("stroke", ink(color));
        body_ += "/>\n";
        return;
    }
    double span = static_cast<double>(angles->end) - angles->start;
    // An end angle before the start means the arc runs through zero: from 3π/2 to π/2 the
    // difference is -π, and one turn more makes it π. Only one turn is added.
    if (span < 0.0) {
        span += 2.0 * std::numbers::pi;
    }
    const double from = angles->start;
    const double to = from + span;
    body_ += "<path d=\"M";
    coordinates(x + radius * std::cos(from), y + radius * std::sin(from));
    // Counter-clockwise on the plan is the negative sweep with y turned down.
    body_ += 'A';
    number(radius);
    body_ += ' ';
    number(radius);
    // After the zero rotation come the large-arc and sweep flags. Two end points and a radius fit
    // a short and a long arc, so a span above half a turn must ask for the long one.
    body_ += span > std::numbers::pi ? " 0 1 0 " : " 0 0 0 ";
    coordinates(x + radius * std::cos(to), y + radius * std::sin(to));
    body_ += '"';
    colorAttribute("stroke", ink(color));
    body_ += "/>\n";
}

void SvgSurface::drawDot(double x, double y, double radius, Rgb color) {
    body_ += "<circle cx=\"";
    number(x);
    body_ += "\" cy=\"";
    number(-y);
    body_ += "\" r=\"";
    number(radius);
    // Overrides the outer group's stroke, which would otherwise widen the dot by half a line width
    // all round.
    body_ += "\" stroke=\"none\"";
    colorAttribute("fill", color);
    body_ += "/>\n";
}

void SvgSurface::drawText(double x, double y, const std::string& text) {
    const double size = fontSize_ * cmPerPoint();
    body_ += "<text x=\"";
    number(x);
    body_ += "\" y=\"";
    // SVG places text by its baseline while y is the top of the line, so the baseline lies one
    // ascent lower: minus when plan y grows upwards, plus when it grows downwards.
    number(-(y1_ > y2_ ? y - ascentEm * size : y + ascentEm * size));
    body_ += "\" font-size=\"";
    number(size);
    body_ += '"';
    colorAttribute("fill", textColor_);
    body_ += '>';
    appendEscaped(body_, text);
    body_ += "</text>\n";
}

void SvgSurface::beginGroup(const std::string& id) {
    // Closes a group still open, so a new one follows it instead of nesting inside it.
    endGroup();
    body_ += "<g id=\"";
    appendEscaped(body_, id);
    body_ += "\">\n";
    inGroup_ = true;
}

void SvgSurface::endGroup() {
    // Without an open group this does nothing, so calling it twice writes no unmatched tag.
    if (inGroup_) {
        body_ += "</g>\n";
        inGroup_ = false;
    }
}

// Reads the rectangle of the latest scale(), while the body holds coordinates as drawn; a scale()
// after drawing moves the view without moving the drawing.
std::string SvgSurface::document() const {
    const double left = std::min(x1_, x2_);
    const double top = std::max(y1_, y2_);
    const double width = std::abs(static_cast<double>(x2_) - x1_);
    const double height = std::abs(static_cast<double>(y2_) - y1_);
    std::string out;
    out.reserve(body_.size() + 600);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"";
    // Plan centimetres times millimetres per centimetre, over ten: 200 cm at 1:10 (1 mm per cm)
    // opens 20 cm wide.
    appendNumber(out, width * mmPerCm() / 10.0);
    out += "cm\" height=\"";
    appendNumber(out, height * mmPerCm() / 10.0);
    out += "cm\" viewBox=\"";
    appendNumber(out, left);
    out += ' ';
    appendNumber(out, -top);
    out += ' ';
    appendNumber(out, width);
    out += ' ';
    appendNumber(out, height);
    out += "\">\n<g fill=\"none\" stroke-width=\"";
    // Stroke width counts in plan centimetres, so the paper width is divided by the scale: at
    // 1:10, 0.25 units come out as 0.25 mm.
    appendNumber(out, lineWidthMm / mmPerCm());
    out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
           "font-family=\"Liberation Sans, Arial, sans-serif\">\n";
    out += body_;
    // Closes an open group in the output only; the surface stays as it was, and drawing may go on
    // in that group.
    if (inGroup_) {
        out += "</g>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

} // namespace pellorin
