// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PaperLayout.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace pellorin::ui {

// How the plan goes on paper: fitted to one page or at full size over as
// many pages as the pieces need (or the room with them), and in ink or in
// the screen's colours.
struct PaperChoice {
    bool fullSize = false;
    bool screenColours = false;
    bool tileRoom = false;
    // The paper of a PDF file; a printer has its own page setup.
    std::optional<Paper> paper = std::nullopt;
};

// Asks for a PaperChoice before printing or writing a PDF, starting from
// the one given; with its paper, the paper size and orientation too.
class PrintScaleDialog : public QDialog {
    Q_OBJECT
public:
    PrintScaleDialog(const QString& title, const PaperChoice& start, QWidget* parent = nullptr);

    PaperChoice choice() const;

    // Shows the dialog; nothing when it is cancelled.
    static std::optional<PaperChoice> ask(const QString& title, const PaperChoice& start,
                                          QWidget* parent);

private:
    QRadioButton* optFit_;
    QRadioButton* optFullSize_;
    QCheckBox* chkScreenColours_;
    QCheckBox* chkTileRoom_;
    QComboBox* cboPaper_ = nullptr;
    QCheckBox* chkLandscape_ = nullptr;
};

} // namespace pellorin::ui
