// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/PieceButtonPanel.h"

#include "numbers/NumberText.h"
#include "ui/widgets/PieceButton.h"
#include "ui/widgets/Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

namespace pellorin::ui {
namespace {

// Lays out the piece buttons in one set of group boxes per track system. The constructor only
// works out each button's place, in twips, and keeps it in planned_; build() turns a system's plan
// into widgets, at once for core systems and otherwise when showSystem first asks for it. The
// enabled state, the stock and the tooltips are kept in the panel as well as set on the buttons,
// so that dressButton can give a button made later what the others already show.
constexpr int frameGap = 105;       // twips between frames, side by side and row under row
constexpr int edgeMargin = 120;     // twips from a frame's edge to its buttons
constexpr int standardButton = 735; // a frame is as wide as its columns of these
constexpr int labelTop = 240;
constexpr int labelHeight = 240;

bool hasLabels(const PanelFrame& f) {
    return std::any_of(f.columns.begin(), f.columns.end(),
                       [](const PanelColumn& c) { return !c.label.empty(); });
}

// One labelled column moves the first row of the whole frame down, from 240 to 480 twips, so that
// the rows stay level across columns.
int firstRowTop(const PanelFrame& f) {
    return hasLabels(f) ? labelTop + labelHeight : labelTop;
}

// A column's own left counts unless it is negative. Otherwise columns stand a fixed step apart:
// with a step of 800, column 2 begins at 120 + 1600 = 1720. A column outside the list is placed by
// the step too.
int columnLeft(const PanelFrame& f, int column) {
    if (column >= 0 && column < static_cast<int>(f.columns.size()) &&
        f.columns[static_cast<std::size_t>(column)].left >= 0) {
        return f.columns[static_cast<std::size_t>(column)].left;
    }
    return edgeMargin + f.columnStep * column;
}

// A negative width means that it is worked out. Three columns with a step of 800 and buttons of
// 735 give 120 + 1600 + 735 + 120 = 2575 twips. A frame without columns is as wide as one with a
// single column.
QSize sizeOfFrame(const PanelFrame& f) {
    const int columns = std::max<int>(1, static_cast<int>(f.columns.size()));
    const int width = f.width >= 0 ? f.width
                                   : edgeMargin + f.columnStep * (columns - 1) +
                                         std::max(standardButton, f.buttonWidth) + edgeMargin;
    const int height = firstRowTop(f) + f.rowStep * (f.rows - 1) + f.buttonHeight + edgeMargin;
    return {width, height};
}

// The caption of a disabled button: still plainly readable on its face,
// only softer than an enabled one.
QColor disabledCaption(const QColor& face, const QColor& text) {
    // The text moves three tenths of the way to the face: a channel of 0 on a face of 240 becomes
    // 72.
    constexpr double soften = 0.3;
    auto mix = [](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * soften)); };
    return QColor(mix(text.red(), face.red()), mix(text.green(), face.green()),
                  mix(text.blue(), face.blue()));
}

QString lengthText(float cm, const ViewState& view) {
    // A factor of zero or less cannot be divided by, so the length is then shown undivided. With a
    // factor of 2.54, a length of 25.4 gives "10.0".
    const float factor = view.unitFactor > 0.0F ? view.unitFactor : 1.0F;
    return QString::fromStdString(fixedDecimals(static_cast<double>(cm / factor), 1));
}

} // namespace

// Row 0 is the upper row, and any other row number means the one below it. The left edge adds up
// the earlier frames of the same row only: after a first frame 975 wide, the next begins at 975 +
// 105 = 1080. The frame must be a valid index into the panel's frames.
QRect PieceButtonPanel::frameTwips(const SystemInfo& system, std::size_t frame) {
    // The upper row of frames first, each frame after the one beside it.
    int upperHeight = 0;
    for (const PanelFrame& f : system.panel.frames) {
        if (f.row == 0) {
            upperHeight = std::max(upperHeight, sizeOfFrame(f).height());
        }
    }
    int left = 0;
    const PanelFrame& wanted = system.panel.frames[frame];
    for (std::size_t k = 0; k < frame; ++k) {
        const PanelFrame& f = system.panel.frames[k];
        if (f.row == wanted.row) {
            left += sizeOfFrame(f).width() + frameGap;
        }
    }
    // The lower row clears the tallest upper frame, whichever one stands above it. Without upper
    // frames it still begins one gap down.
    const int top = wanted.row == 0 ? 0 : upperHeight + frameGap;
    const QSize size = sizeOfFrame(wanted);
    return {left, top, size.width(), size.height()};
}

PieceButtonPanel::PieceButtonPanel(const PieceTable& table, QWidget* parent)
    : QWidget(parent), systems_(table.systems) {
    setObjectName(QStringLiteral("pieceButtons"));
    for (int i = 0; i < table.pieceCount; ++i) {
        const PieceRecord& row = table.entry(i);
        const SystemInfo* system = table.system(row.system);
        const PieceCaptions& c = row.captions;
        // build() uses the frame number as an index without a check, so a piece whose frame is not
        // in the panel must be dropped here.
        if (system == nullptr || !row.hasButton() || c.buttonFrame < 0 ||
            c.buttonFrame >= static_cast<int>(system->panel.frames.size())) {
            continue;
        }
        const auto frame = static_cast<std::size_t>(c.buttonFrame);
        const PanelFrame& f = system->panel.frames[frame];
        // A piece's own left goes before its column's; a negative one means that it has none.
        const int left = c.buttonLeft >= 0 ? c.buttonLeft : columnLeft(f, c.buttonColumn);
        planned_[system->id].push_back(
            {i, QString::fromStdString(row.code), QString::fromStdString(c.button), frame,
             QRect(left, firstRowTop(f) + f.rowStep * c.buttonRow, f.buttonWidth, f.buttonHeight)});
    }
    // Only after the loop above: build() uses up a system's plan, and a button planned later would
    // not be made.
    for (const SystemInfo& system : systems_) {
        if (system.core) {
            build(system.id);
        }
    }
}

// Does nothing the second time, so it can be called before each showing. An unknown id returns
// before frames_ gets an entry for it.
void PieceButtonPanel::build(SystemId id) {
    if (frames_.contains(id)) {
        return;
    }
    const auto info = std::find_if(systems_.begin(), systems_.end(),
                                   [id](const SystemInfo& s) { return s.id == id; });
    if (info == systems_.end()) {
        return;
    }
    const SystemInfo& system = *info;
    // Frames made after the window's are dressed as those were.
    QStyle* frameStyle = nullptr;
    for (const auto& [other, made] : frames_) {
        if (!made.empty()) {
            frameStyle = made.front()->style();
            break;
        }
    }
    std::vector<QGroupBox*>& frames = frames_[id];
    for (std::size_t k = 0; k < system.panel.frames.size(); ++k) {
        const PanelFrame& f = system.panel.frames[k];
        auto* box = new QGroupBox(QString::fromStdString(f.title), this);
        box->setObjectName(QString::fromStdString(f.name.empty() ? f.id : f.name));
        // setStyle does not take ownership: the box shares the style of the earlier frame. The
        // first system built finds no earlier frame and keeps the default.
        if (frameStyle != nullptr) {
            box->setStyle(frameStyle);
        }
        const QRect place = frameTwips(system, k);
        box->setGeometry(twipRect(place.x(), place.y(), place.width(), place.height()));
        if (!system.panel.colour.empty()) {
            box->setAutoFillBackground(true);
            QPalette p = box->palette();
            p.setColor(QPalette::Window, QColor(QString::fromStdString(system.panel.colour)));
            box->setPalette(p);
        }
        for (std::size_t c = 0; c < f.columns.size(); ++c) {
            const PanelColumn& column = f.columns[c];
            if (column.label.empty()) {
                continue;
            }
            auto* label = new QLabel(QString::fromStdString(column.label), box);
            label->setGeometry(twipRect(columnLeft(f, static_cast<int>(c)), labelTop,
                                        column.width >= 0 ? column.width : f.buttonWidth,
                                        labelHeight));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        // Hidden explicitly, or Qt would show the boxes of all core systems together with the
        // panel.
        box->setVisible(false);
        frames.push_back(box);
    }
    // Taking the plan out leaves an empty entry, which is erased after the loop. planned.frame
    // fits as an index because the boxes were added in the order of the system's frames.
    for (const PlannedButton& planned : std::exchange(planned_[id], {})) {
        auto* button = new PieceButton(planned.index, planned.code, frames[planned.frame]);
        button->setText(planned.caption);
        const QRect& t = planned.twips;
        button->setGeometry(twipRect(t.x(), t.y(), t.width(), t.height()));
        connect(button, &PieceButton::mouseDown, this, &PieceButtonPanel::mouseDown);
        connect(button, &PieceButton::mouseUp, this, &PieceButtonPanel::mouseUp);
        buttons_[planned.index] = button;
        all_.push_back(button);
        // Last, so that a button made long after the start gets the current state, colours and
        // tooltip at once.
        dressButton(button);
    }
    planned_.erase(id);
}

// Null for a piece without a button, and also while the piece's system has not been built.
PieceButton* PieceButtonPanel::button(int index) const {
    const auto it = buttons_.find(index);
    return it == buttons_.end() ? nullptr : it->second;
}

// Frames of other systems are hidden and kept, so returning to a system costs no rebuilding. For
// an unknown id every frame ends up hidden.
void PieceButtonPanel::showSystem(SystemId system) {
    build(system);
    for (const auto& [id, frames] : frames_) {
        for (QGroupBox* f : frames) {
            f->setVisible(id == system);
        }
    }
}

// Remembered as well as applied, for the buttons that build() has still to make.
void PieceButtonPanel::setButtonsEnabled(bool enabled) {
    enabled_ = enabled;
    for (PieceButton* b : all_) {
        b->setEnabled(enabled);
    }
}

// The face, state and tooltip the panel was last told of.
void PieceButtonPanel::dressButton(PieceButton* b) const {
    b->setEnabled(enabled_);
    // Until the stock has been told, the buttons keep the palette they were made with.
    if (!withStock_.empty()) {
        const QPalette system = QApplication::palette();
        const auto i = static_cast<std::size_t>(b->index());
        // A piece beyond the end of the list counts as out of stock.
        const bool stocked = i < withStock_.size() && withStock_[i];
        QPalette p = b->palette();
        // The colours come from the application's palette, since the button's own may hold those
        // of an earlier call. The disabled caption is mixed with the face just chosen, because it
        // has to be readable on that one.
        const QColor face = system.color(stocked ? QPalette::Button : QPalette::Dark);
        p.setColor(QPalette::Button, face);
        p.setColor(QPalette::Disabled, QPalette::ButtonText,
                   disabledCaption(face, system.color(QPalette::Active, QPalette::ButtonText)));
        b->setPalette(p);
    }
    if (const auto tip = toolTips_.find(b->index()); tip != toolTips_.end()) {
        b->setToolTip(tip->second);
        b->setAccessibleDescription(tip->second);
    }
}

void PieceButtonPanel::setStockColours(const std::vector<bool>& withStock) {
    withStock_ = withStock;
    for (PieceButton* b : all_) {
        dressButton(b);
    }
}

void PieceButtonPanel::updateToolTips(const PieceTable& table, const ViewState& view) {
    // Only the unit's name follows unitMode. The numbers are divided by unitFactor, so the two
    // must describe the same unit.
    const QString unit = view.unitMode != 0 ? QStringLiteral(" in") : QStringLiteral(" cm");
    toolTips_.clear();
    for (int i = 0; i < table.pieceCount; ++i) {
        const PieceRecord& r = table.entry(i);
        if (!r.hasButton()) {
            continue;
        }
        // One arg call with all five texts fills the places in a single pass, so a "%2" within a
        // caption or description is left as it is.
        toolTips_[i] = QStringLiteral("%1: %2\nLanes %3 and %4%5")
                           .arg(QString::fromStdString(r.captions.button),
                                QString::fromStdString(r.description),
                                lengthText(r.laneLength1, view), lengthText(r.laneLength2, view),
                                unit);
    }
    // Buttons that exist get the new text now. The others find it in toolTips_ when they are
    // built.
    for (PieceButton* b : all_) {
        if (const auto tip = toolTips_.find(b->index()); tip != toolTips_.end()) {
            b->setToolTip(tip->second);
            b->setAccessibleDescription(tip->second);
        }
    }
}

} // namespace pellorin::ui
