// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/PrintScaleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pellorin::ui {

namespace {

// Lets the user choose how a plan is printed, and hands the choice back as a value. ask() runs the
// dialog and reads choice() only after OK; the constructor sets the widgets from the starting
// choice. The paper controls exist only when that choice brings a paper, and choice() returns a
// paper only in that case.
struct PaperName {
    PaperSize size;
    const char* caption;
};
constexpr PaperName papers[] = {
    {PaperSize::A4, "A4"}, {PaperSize::A3, "A3"}, {PaperSize::Letter, "Letter"}};

} // namespace

// The two radio buttons share this dialog as parent, so Qt lets only one of them be checked at a
// time.
PrintScaleDialog::PrintScaleDialog(const QString& title, const PaperChoice& start, QWidget* parent)
    : QDialog(parent), optFit_(new QRadioButton(QStringLiteral("Fit to page"), this)),
      optFullSize_(new QRadioButton(QStringLiteral("Full size 1:1"), this)),
      chkScreenColours_(new QCheckBox(QStringLiteral("Screen colours"), this)),
      chkTileRoom_(new QCheckBox(QStringLiteral("Pages for the whole room"), this)) {
    setObjectName(QStringLiteral("frmPrintScale"));
    setWindowTitle(title);
    optFit_->setObjectName(QStringLiteral("optFit"));
    optFullSize_->setObjectName(QStringLiteral("optFullSize"));
    chkScreenColours_->setObjectName(QStringLiteral("chkScreenColours"));
    chkTileRoom_->setObjectName(QStringLiteral("chkTileRoom"));
    chkTileRoom_->setToolTip(
        QStringLiteral("Full size covers the pieces; this covers the room outline too."));
    (start.fullSize ? optFullSize_ : optFit_)->setChecked(true);
    chkScreenColours_->setChecked(start.screenColours);
    chkTileRoom_->setChecked(start.tileRoom);
    // Set by hand because the connection below is made after the first choice, and a start with
    // "Fit to page" would send no signal anyway.
    chkTileRoom_->setEnabled(start.fullSize);
    connect(optFullSize_, &QRadioButton::toggled, chkTileRoom_, &QCheckBox::setEnabled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // Without a paper both pointers stay null, which is what choice() tests.
    if (start.paper) {
        cboPaper_ = new QComboBox(this);
        cboPaper_->setObjectName(QStringLiteral("cboPaper"));
        for (const PaperName& p : papers) {
            // The enum value travels as the item's data, so the order of the table can change
            // without changing what choice() returns.
            cboPaper_->addItem(QString::fromLatin1(p.caption), static_cast<int>(p.size));
        }
        // A size that has no row in papers would give -1 here and leave nothing selected, so a new
        // PaperSize needs a row there too.
        cboPaper_->setCurrentIndex(cboPaper_->findData(static_cast<int>(start.paper->size)));
        chkLandscape_ = new QCheckBox(QStringLiteral("Landscape"), this);
        chkLandscape_->setObjectName(QStringLiteral("chkLandscape"));
        chkLandscape_->setChecked(start.paper->landscape);
        auto* paper = new QFormLayout;
        paper->addRow(QStringLiteral("Paper:"), cboPaper_);
        paper->addRow(QString(), chkLandscape_);
        layout->addLayout(paper);
    }
    layout->addWidget(optFit_);
    layout->addWidget(optFullSize_);
    // Under the choice it belongs to.
    auto* roomRow = new QHBoxLayout;
    roomRow->addSpacing(20);
    roomRow->addWidget(chkTileRoom_);
    layout->addLayout(roomRow);
    layout->addWidget(chkScreenColours_);
    layout->addWidget(buttons);
}

PaperChoice PrintScaleDialog::choice() const {
    // The values follow the field order of PaperChoice. The room box keeps its tick while it is
    // disabled, hence the second test: tick it at full size, switch to "Fit to page", and tileRoom
    // is false.
    PaperChoice c{optFullSize_->isChecked(), chkScreenColours_->isChecked(),
                  optFullSize_->isChecked() && chkTileRoom_->isChecked(), std::nullopt};
    // The combo box and the landscape box are created together, so one test covers both.
    if (cboPaper_ != nullptr) {
        c.paper = Paper{static_cast<PaperSize>(cboPaper_->currentData().toInt()),
                        chkLandscape_->isChecked()};
    }
    return c;
}

std::optional<PaperChoice> PrintScaleDialog::ask(const QString& title, const PaperChoice& start,
                                                 QWidget* parent) {
    PrintScaleDialog dialog(title, start, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

} // namespace pellorin::ui
