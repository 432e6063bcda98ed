// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/RecordingSurface.h"

namespace pellorin {

namespace {
// Turns each surface call into one SurfaceOp and appends it to a list in call order. An override
// starts from a fresh record of its kind, fills in the fields that call uses and passes it to add,
// which alone appends and keeps the limit. Unused fields hold their defaults, so a reader must
// look at the kind first.
SurfaceOp op(SurfaceOp::Kind kind) {
    SurfaceOp o;
    o.kind = kind;
    return o;
}
} // namespace

// Dropping starts at the limit and lasts until reset, so the list is an unbroken beginning of the
// calls: with a limit of 2, the third call only sets the flag.
void RecordingSurface::add(const SurfaceOp& o) {
    if (ops_.size() >= maxOps_) {
        overflowed_ = true;
        return;
    }
    ops_.push_back(o);
}

void RecordingSurface::setBackgroundColor(Rgb color) {
    // Kept outside the list so that clear knows the colour even when this record is dropped.
    background_ = color;
    SurfaceOp o = op(SurfaceOp::Kind::BackgroundColor);
    o.color = color;
    add(o);
}

void RecordingSurface::setTextColor(Rgb color) {
    SurfaceOp o = op(SurfaceOp::Kind::TextColor);
    o.color = color;
    add(o);
}

void RecordingSurface::setFontSize(float points) {
    SurfaceOp o = op(SurfaceOp::Kind::FontSize);
    o.size = points;
    add(o);
}

void RecordingSurface::setBackgroundPicture(const QImage& picture) {
    SurfaceOp o = op(SurfaceOp::Kind::BackgroundPicture);
    // Only the presence of a picture is recorded; a null image, which removes it, gives false.
    o.hasPicture = !picture.isNull();
    add(o);
}

void RecordingSurface::clear() {
    SurfaceOp o = op(SurfaceOp::Kind::Clear);
    o.color = background_;
    add(o);
}

void RecordingSurface::scale(float x1, float y1, float x2, float y2) {
    SurfaceOp o = op(SurfaceOp::Kind::Scale);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    add(o);
}

void RecordingSurface::line(float x1, float y1, float x2, float y2, Rgb color) {
    SurfaceOp o = op(SurfaceOp::Kind::Line);
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.color = color;
    add(o);
}

void RecordingSurface::circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                              std::optional<float> aspect) {
    SurfaceOp o = op(SurfaceOp::Kind::Circle);
    o.x1 = x;
    o.y1 = y;
    o.r = r;
    o.color = color;
    o.angles = angles;
    o.aspect = aspect;
    add(o);
}

void RecordingSurface::point(float x, float y) {
    SurfaceOp o = op(SurfaceOp::Kind::Point);
    o.x1 = x;
    o.y1 = y;
    add(o);
}

void RecordingSurface::text(const std::string& text) {
    SurfaceOp o = op(SurfaceOp::Kind::Text);
    o.text = text;
    add(o);
}

} // namespace pellorin
