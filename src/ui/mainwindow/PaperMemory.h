// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PaperLayout.h"

#include <QPageSize>
#include <QString>
#include <optional>

namespace pellorin::ui {

// The paper last used for printing and for Export PDF, for the rest of the
// run and for the next one, in the file that keeps the recent circuits
// (the settings file's layout is fixed). A file that cannot be written only
// loses the next run's memory.
class PaperMemory {
public:
    struct PrintPaper {
        QPageSize size;
        bool landscape = false;
    };

    explicit PaperMemory(QString path);

    const std::optional<PrintPaper>& print() const { return print_; }
    void setPrint(const PrintPaper& paper);
    const Paper& exportPaper() const { return export_; }
    void setExportPaper(const Paper& paper);

private:
    void write() const;

    QString path_;
    std::optional<PrintPaper> print_;
    Paper export_;
};

// "a4", "a3", "letter": the names the command line takes too.
const char* paperSizeName(PaperSize size);

} // namespace pellorin::ui
