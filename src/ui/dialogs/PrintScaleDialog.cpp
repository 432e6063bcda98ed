#include "ui/dialogs/PrintScaleDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pellorin::ui {

PrintScaleDialog::PrintScaleDialog(const QString& title, QWidget* parent)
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
    optFit_->setChecked(true);
    chkTileRoom_->setEnabled(false);
    connect(optFullSize_, &QRadioButton::toggled, chkTileRoom_, &QCheckBox::setEnabled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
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
    return {optFullSize_->isChecked(), chkScreenColours_->isChecked(),
            optFullSize_->isChecked() && chkTileRoom_->isChecked()};
}

std::optional<PaperChoice> PrintScaleDialog::ask(const QString& title, QWidget* parent) {
    PrintScaleDialog dialog(title, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

} // namespace pellorin::ui
