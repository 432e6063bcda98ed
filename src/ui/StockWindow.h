#pragma once

#include "layout/State.h"
#include "ui/Dialogs.h"

#include <QDialog>
#include <array>

class QLineEdit;

namespace pellorin {
class Project;
}

namespace pellorin::ui {

inline constexpr int stockBoxCount = 28;

// One row of the Loose Track dialog: its frame, part number, description and
// the stock group its boxes stand for.
struct StockRowInfo {
    int frame;
    const char* label;
    const char* description;
    const char* tag;
};
const std::array<StockRowInfo, stockBoxCount>& stockRows();

// frmStock, "Loose Track": the number owned and the price of every stock
// group, saved to the settings file. It does not block the main window; it
// holds no data of its own beyond the texts being edited.
class StockWindow : public QDialog {
    Q_OBJECT
public:
    StockWindow(Project& project, Dialogs& dialogs, QWidget* parent = nullptr);

    void cmdSaveTrackStock_Click();

private:
    Project& project_;
    Dialogs& dialogs_;
    std::array<QLineEdit*, stockBoxCount> txtDsp_{};
    std::array<QLineEdit*, stockBoxCount> txtPrc_{};
};

} // namespace pellorin::ui
