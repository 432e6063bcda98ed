#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QRadioButton;

namespace pellorin::ui {

// How the plan goes on paper: fitted to one page or at full size over as
// many pages as the pieces need (or the room with them), and in ink or in
// the screen's colours.
struct PaperChoice {
    bool fullSize = false;
    bool screenColours = false;
    bool tileRoom = false;
};

// Asks for a PaperChoice before printing or writing a PDF.
class PrintScaleDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintScaleDialog(const QString& title, QWidget* parent = nullptr);

    PaperChoice choice() const;

    // Shows the dialog; nothing when it is cancelled.
    static std::optional<PaperChoice> ask(const QString& title, QWidget* parent);

private:
    QRadioButton* optFit_;
    QRadioButton* optFullSize_;
    QCheckBox* chkScreenColours_;
    QCheckBox* chkTileRoom_;
};

} // namespace pellorin::ui
