// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/ClosePanel.h"

#include "closure/ClosingPreview.h"
#include "project/Project.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pellorin::ui {
namespace {

// Average characters: a suggestion's line whole.
constexpr int panelWidth = 48;

} // namespace

// Only builds and connects the widgets. No search runs here; until the first showEvent, track_ is
// -1 and current() returns null.
ClosePanel::ClosePanel(Project& project, QWidget* parent)
    : SidePanel(QStringLiteral("Close Track"), QStringLiteral("frmCloseTrack"), panelWidth, parent),
      project_(project), summary_(new QLabel(this)), list_(new QListWidget(this)),
      longer_(new QCheckBox(QStringLiteral("Try up to 6 pieces (slower)"), this)),
      add_(new QPushButton(QStringLiteral("Add"), this)) {
    auto* content = new QWidget(this);
    setWidget(content);
    summary_->setObjectName(QStringLiteral("lblCloseSummary"));
    summary_->setWordWrap(true);
    list_->setObjectName(QStringLiteral("lstSuggestions"));
    longer_->setObjectName(QStringLiteral("chkLonger"));
    add_->setObjectName(QStringLiteral("cmdAdd"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(add_, QDialogButtonBox::ActionRole);
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    // The widgets were created as children of the panel; adding them to this layout moves them
    // under content, which is what the dock shows.
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addWidget(longer_);
    layout->addWidget(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, &ClosePanel::chosen);
    connect(longer_, &QCheckBox::toggled, this, &ClosePanel::search);
    connect(add_, &QPushButton::clicked, this, &ClosePanel::cmdAdd_Click);
    connect(close, &QPushButton::clicked, this, &QDockWidget::close);
    // A hidden panel skips the search, and showEvent makes up for it. Stock counts because
    // closeTrack takes it, and settings because the lines are written in the display unit.
    connect(&project_, &Project::changed, this, [this](Changes what) {
        if (isVisible() &&
            (what & (Change::Document | Change::Selection | Change::Settings | Change::Stock))) {
            search();
        }
    });
}

void ClosePanel::search() {
    const State& state = project_.state();
    const Selection& s = state.session.selection;
    // Read before the list is cleared, so that the same row can be chosen again afterwards.
    const int wasChosen = list_->currentRow();
    const ViewState& view = state.session.view;
    const LengthUnit unit{view.unitFactor, view.unitMode != 0 ? "in" : "cm"};
    // Emptied first, so that no suggestions of the previous track remain when no single track is
    // editable.
    closure_ = {};
    track_ = s.editable() ? s.activeTrack : -1;
    if (track_ >= 0) {
        closure_ = closeTrack(state.catalogue, state.stock, state.document, state.colors, track_,
                              longer_->isChecked() ? mostClosingPieces : defaultClosingPieces);
        summary_->setText(QString::fromStdString(closureSummary(closure_, unit)));
    } else {
        summary_->setText(QStringLiteral("Choose a track to close."));
    }
    {
        // Clearing and refilling would otherwise call chosen() for a half-filled list. The block
        // ends with this scope, and the button and the preview are then updated once below.
        const QSignalBlocker block(list_);
        list_->clear();
        for (const ClosingSuggestion& suggestion : closure_.suggestions) {
            list_->addItem(QString::fromStdString(suggestionText(suggestion, unit)));
        }
        if (list_->count() > 0) {
            // Keeps the row within the new list: row 4 of a list that now has three becomes 2, and
            // -1 for no row becomes 0. The test for an empty list is needed, since clamp requires
            // an upper bound no lower than 0.
            list_->setCurrentRow(std::clamp(wasChosen, 0, list_->count() - 1));
        }
    }
    add_->setEnabled(current() != nullptr);
    emit previewChanged();
}

void ClosePanel::chosen(int) {
    add_->setEnabled(current() != nullptr);
    emit previewChanged();
}

void ClosePanel::cmdAdd_Click() {
    if (const ClosingSuggestion* s = current()) {
        // A copy, because adding the pieces changes the project; the search that follows replaces
        // closure_ and the suggestion that s points to.
        const std::vector<std::string> codes = s->codes;
        project_.addPieces(codes);
    }
}

// The pointer leads into closure_ and is good only until the next search(). It is null without a
// searched track or a selected row.
const ClosingSuggestion* ClosePanel::current() const {
    const int row = list_->currentRow();
    if (track_ < 0 || row < 0 || row >= static_cast<int>(closure_.suggestions.size())) {
        return nullptr;
    }
    return &closure_.suggestions[static_cast<std::size_t>(row)];
}

void ClosePanel::drawPreview(Surface& surface) const {
    if (!isVisible()) {
        return;
    }
    if (const ClosingSuggestion* s = current()) {
        const State& state = project_.state();
        drawClosingPreview(state.catalogue, state.document, state.colors, track_, s->codes,
                           surface);
    }
}

void ClosePanel::showEvent(QShowEvent* event) {
    SidePanel::showEvent(event);
    // Catches up with changes of the project that were ignored while the panel was hidden.
    search();
}

void ClosePanel::hideEvent(QHideEvent* event) {
    SidePanel::hideEvent(event);
    // Makes the plan redraw without the dashed pieces, as drawPreview() draws nothing for a hidden
    // panel.
    emit previewChanged();
}

} // namespace pellorin::ui
