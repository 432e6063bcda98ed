// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/PaperMemory.h"

#include "numbers/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSizeF>
#include <utility>

namespace pellorin::ui {
namespace {

// Keeps the last print and export paper in an INI file. The constructor reads the file once, and
// each setter changes the value in memory and then has write() store everything. Reading and
// writing share these keys, so renaming one loses what earlier runs stored under it.
const QString printSizeKey = QStringLiteral("Paper/printSizeMm");
const QString printLandscapeKey = QStringLiteral("Paper/printLandscape");
const QString exportSizeKey = QStringLiteral("Paper/exportSize");
const QString exportLandscapeKey = QStringLiteral("Paper/exportLandscape");

} // namespace

// A4 is also the answer for a value outside the enum. Without a default case, compilers can warn
// when a new size is not handled.
const char* paperSizeName(PaperSize size) {
    switch (size) {
    case PaperSize::A3:
        return "a3";
    case PaperSize::Letter:
        return "letter";
    case PaperSize::A4:
        break;
    }
    return "a4";
}

PaperMemory::PaperMemory(QString path) : path_(std::move(path)) {
    if (path_.isEmpty() || !QFileInfo(path_).isFile()) {
        return;
    }
    const QSettings file(path_, QSettings::IniFormat);
    // "210x297": a size of standard paper is known again by its millimetres.
    const QStringList mm = file.value(printSizeKey).toString().split(QLatin1Char('x'));
    if (mm.size() == 2) {
        const std::optional<double> w = strictNumber(mm[0].toStdString());
        const std::optional<double> h = strictNumber(mm[1].toStdString());
        // "210x297" passes as 210 by 297 mm. "5x297" is below the limit of 10 and leaves print_
        // empty, so that printing starts with A4.
        if (w && h && *w >= 10.0 && *h >= 10.0 && *w <= 5000.0 && *h <= 5000.0) {
            print_ = PrintPaper{QPageSize(QSizeF(*w, *h), QPageSize::Millimeter),
                                file.value(printLandscapeKey).toBool()};
        }
    }
    // An unknown or absent name leaves the default size in place.
    if (const auto size = paperSizeNamed(file.value(exportSizeKey).toString().toStdString())) {
        export_.size = *size;
    }
    export_.landscape = file.value(exportLandscapeKey).toBool();
}

void PaperMemory::setPrint(const PrintPaper& paper) {
    print_ = paper;
    write();
}

void PaperMemory::setExportPaper(const Paper& paper) {
    export_ = paper;
    write();
}

void PaperMemory::write() const {
    // Only a file that is not a special one, in a folder that exists.
    const QFileInfo info(path_);
    // An empty path means memory for this run only. A folder that is not there is not created.
    if (path_.isEmpty() || (info.exists() && !info.isFile()) || !info.dir().exists()) {
        return;
    }
    QSettings file(path_, QSettings::IniFormat);
    // Before the first print there is no size to store, and the file's print keys stay as they
    // are.
    if (print_) {
        const QSizeF mm = print_->size.size(QPageSize::Millimeter);
        file.setValue(printSizeKey, QString::fromStdString(plainNumber(mm.width()) + "x" +
                                                           plainNumber(mm.height())));
        file.setValue(printLandscapeKey, print_->landscape);
    }
    file.setValue(exportSizeKey, QString::fromLatin1(paperSizeName(export_.size)));
    file.setValue(exportLandscapeKey, export_.landscape);
    file.sync();
}

} // namespace pellorin::ui
