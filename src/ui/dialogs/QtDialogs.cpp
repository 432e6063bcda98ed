// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/QtDialogs.h"

#include "ui/dialogs/FileFilter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace pellorin::ui {
namespace {

// Carries out the program's questions with Qt's modal dialogs and translates between its own enums
// and strings and Qt's. Each call builds its dialog on the stack, runs it, and copies the result
// out before the dialog and its widgets are destroyed. A cancelled file or value dialog gives
// nullopt, while a message box gives an answer however it is closed.
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The sets offered here and the cases in message() belong together: a new button needs an entry in
// both, or its click ends in the default answer.
QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::SaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

// A path that names a plain file counts as missing too, and leads to the home folder.
QString dialogFolder(const std::string& folder) {
    const QString dir = QString::fromStdString(folder);
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) {
        return dir;
    }
    return QDir::homePath() + QLatin1Char('/');
}

Answer QtDialogs::message(const std::string& title, const std::string& text, MessageIcon icon,
                          MessageButtons buttons) {
    QMessageBox box(qtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    qtButtons(buttons), QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    // The Cancel button has no case of its own and lands here as well; the three sets that contain
    // it all end in Answer::Cancel.
    default:
        // Escape or the close box: the safe answer of each pair.
        return buttons == MessageButtons::YesNo ? Answer::No
               : buttons == MessageButtons::Ok  ? Answer::Ok
                                                : Answer::Cancel;
    }
}

std::optional<std::string> QtDialogs::chooseFile(const FileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       dialogFolder(request.folder));
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) {
        // The first filter is selected to match the suffix set first below.
        dialog.selectNameFilter(filters.first());
    }
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet, which saving a new file needs; loading
        // uses ExistingFile.
        dialog.setFileMode(QFileDialog::AnyFile);
        // The program asks its own question before replacing a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A name typed without extension gets the chosen filter's, so that
        // the file shows up again when loading.
        const QStringList suffixes = defaultSuffixes(request.filter);
        // value() gives an empty string where the filter holds no pair, while first() must not be
        // called on an empty list.
        dialog.setDefaultSuffix(suffixes.value(0));
        // The filter's position among the name filters picks its suffix, since both lists come
        // from the same request in the same order. A filter that is not found gives -1, for which
        // value() returns an empty string. The lists are copied into the lambda; the dialog is
        // held by reference and is also the connection's context.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filters, suffixes](const QString& filter) {
                             dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter)));
                         });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.name.empty()) {
        dialog.selectFile(QString::fromStdString(request.name));
    }
    // The second test protects the call to first() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::vector<std::string>> QtDialogs::askValues(const ValuesRequest& request) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromStdString(request.title));
    auto* form = new QFormLayout(&dialog);
    std::vector<QLineEdit*> fields;
    // The labels decide how many fields there are: a label without a value starts blank, and a
    // value without a label is ignored.
    for (std::size_t i = 0; i < request.labels.size(); ++i) {
        auto* field = new QLineEdit(
            i < request.values.size() ? QString::fromStdString(request.values[i]) : QString(),
            &dialog);
        form->addRow(QString::fromStdString(request.labels[i]), field);
        fields.push_back(field);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    // One text for each label, in label order and unchecked. readHeightValues relies on this when
    // it expects the four fields of heightRequest.
    for (const QLineEdit* field : fields) {
        texts.push_back(field->text().toStdString());
    }
    return texts;
}

} // namespace pellorin::ui
