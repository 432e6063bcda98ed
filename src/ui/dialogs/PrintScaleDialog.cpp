/*
 * Builds a small dialog of two radio buttons and a check box, runs it modally from ask, and reads
 * the buttons into a PaperChoice only once it was accepted.
 */
#include "ui/dialogs/PrintScaleDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pellorin::ui {

PrintScaleDialog::PrintScaleDialog(const QString& title, QWidget* parent)
    : QDialog(parent), optFit_(new QRadioButton(QStringLiteral("Fit to page"), this)),
      optFullSize_(new QRadioButton(QStringLiteral("Full size 1:1"), this)),
      chkScreenColours_(new QCheckBox(QStringLiteral("Screen colours"), this)) {
    setObjectName(QStringLiteral("frmPrintScale"));
    setWindowTitle(title);
    optFit_->setObjectName(QStringLiteral("optFit"));
    optFullSize_->setObjectName(QStringLiteral("optFullSize"));
    chkScreenColours_->setObjectName(QStringLiteral("chkScreenColours"));
    // Radio buttons with the same parent exclude each other, so checking one clears the other.
    // This sets the starting choice, and it is why choice() needs to read optFullSize_ alone.
    optFit_->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optFit_);
    layout->addWidget(optFullSize_);
    layout->addWidget(chkScreenColours_);
    layout->addWidget(buttons);
}

PaperChoice PrintScaleDialog::choice() const {
    return {optFullSize_->isChecked(), chkScreenColours_->isChecked()};
}

std::optional<PaperChoice> PrintScaleDialog::ask(const QString& title, QWidget* parent) {
    // The dialog lives on the stack and owns its widgets, so the choice is copied out before it
    // goes.
    PrintScaleDialog dialog(title, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choice();
}

} // namespace pellorin::ui
