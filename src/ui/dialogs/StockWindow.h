#pragma once

#include "layout/State.h"
#include "ui/dialogs/Dialogs.h"

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;

namespace pellorin {
class Project;
}

namespace pellorin::ui {

// One row of the Loose Track dialog: its frame, part number, description and
// the stock group its boxes stand for.
struct StockRowInfo {
    int frame;
    std::string label;
    std::string description;
    std::string tag;
};
// The rows from top to bottom: one per catalogue row with a Loose Track
// caption, in their stock order.
std::vector<StockRowInfo> stockRows(const PieceTable& catalogue);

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
    std::vector<StockRowInfo> rows_;
    std::vector<QLineEdit*> txtDsp_;
    std::vector<QLineEdit*> txtPrc_;
};

} // namespace pellorin::ui
