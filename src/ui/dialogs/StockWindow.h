// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bom/StockEntry.h"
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

// One row of the Loose Track dialog: its system and the box of the system
// it stands in, part number, description and the stock group its boxes
// stand for.
struct StockRowInfo {
    SystemId system;
    int frame;
    std::string label;
    std::string description;
    std::string tag;
};
// The rows from top to bottom: one per catalogue row with a Loose Track
// caption, in their stock order.
std::vector<StockRowInfo> stockRows(const PieceTable& catalogue);

// frmStock, "Loose Track": the number owned and the price of every stock
// group, a page per track system, saved to the settings file. It does not block the main window; it
// holds no data of its own beyond the texts being edited. OK stores nothing,
// but with edits in the boxes it first asks whether to save them.
class StockWindow : public QDialog {
    Q_OBJECT
public:
    StockWindow(Project& project, Dialogs& dialogs, QWidget* parent = nullptr);

    // False when the boxes were refused or the settings file not written:
    // the dialog then stays open with its message.
    bool cmdSaveTrackStock_Click();

    // OK, Escape and the close box: with unsaved edits, asks Save, Discard
    // or Cancel first.
    void reject() override;
    // That question alone, for Quit to ask before anything closes: Discard
    // when there are no edits to keep.
    Answer askAboutEdits();

    static constexpr const char* unsavedQuestion =
        "The loose track has changes that are not saved. Save them?";

private:
    std::vector<StockBoxTexts> typed() const;
    bool edited() const;

    Project& project_;
    Dialogs& dialogs_;
    std::vector<StockRowInfo> rows_;
    std::vector<QLineEdit*> txtDsp_;
    std::vector<QLineEdit*> txtPrc_;
    std::vector<StockBoxTexts> opened_; // the boxes as the dialog filled them
};

} // namespace pellorin::ui
