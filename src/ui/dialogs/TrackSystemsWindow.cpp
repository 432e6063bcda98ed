// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/TrackSystemsWindow.h"

#include "numbers/NumberText.h"
#include "project/Project.h"
#include "storage/SettingsFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pellorin::ui {
namespace {

// Lists the track-system files of the library with their origin, state and problems, and lets the
// user pick which geometry draws each system that has variants. The constructor fills the combo
// boxes and the list; each list item carries its index into the library's files, which showFile()
// uses to write the details below. chosen() reduces the boxes to the choices that differ from a
// system's own geometry. On OK that result is compared with the project's, and a change is written
// to the settings file before the project gets it.
QString originText(SystemOrigin origin) {
    switch (origin) {
    case SystemOrigin::BuiltIn:
        return QStringLiteral("built in");
    case SystemOrigin::Installed:
        return QStringLiteral("installed");
    case SystemOrigin::User:
        return QStringLiteral("your own");
    }
    return {};
}

// The order of the tests matters: a file in use is named so first. Of the others, one with a
// definition gave way to another file, and one without a definition could not be taken in.
QString stateText(const SystemFileEntry& f) {
    if (f.used) {
        return QStringLiteral("in use");
    }
    return f.definition ? QStringLiteral("replaced by a file of the same name")
                        : QStringLiteral("left out");
}

} // namespace

TrackSystemsWindow::TrackSystemsWindow(Project& project, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), project_(project), dialogs_(dialogs), files_(new QTreeWidget(this)),
      details_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmTrackSystems"));
    setWindowTitle(QStringLiteral("Track Systems"));
    const State& state = project_.state();
    // May be null. The dialog then still opens, with the note in place of the combo boxes and an
    // empty file list.
    const SystemLibrary* library = state.systems.get();

    auto* geometry = new QGroupBox(QStringLiteral("Geometry that draws the plan"), this);
    auto* form = new QFormLayout(geometry);
    if (library != nullptr) {
        for (const std::string& system : library->systemNames()) {
            const std::vector<std::string> variants = library->variantsOf(system);
            // With only its own geometry a system offers no choice, so it gets no box and no entry
            // in variants_. If this holds for every system, the note below fills the empty group.
            if (variants.empty()) {
                continue;
            }
            auto* box = new QComboBox(geometry);
            box->setObjectName(QStringLiteral("cboVariant_") + QString::fromStdString(system));
            // The item's data holds the bare system name while its text adds " (its own)".
            // chosen() reads the data and recognises the own geometry by it. Being added first,
            // this item is also the one selected when no choice is stored.
            box->addItem(QString::fromStdString(system) + QStringLiteral(" (its own)"),
                         QString::fromStdString(system));
            for (const std::string& v : variants) {
                box->addItem(QString::fromStdString(v), QString::fromStdString(v));
            }
            const auto choice = state.variants.find(system);
            if (choice != state.variants.end()) {
                // findData gives -1 when the stored variant is no longer among the items, and the
                // maximum turns that into 0, the system's own geometry. OK then sees a difference
                // from the stored choices and saves, even if the user touched nothing.
                box->setCurrentIndex(
                    std::max(0, box->findData(QString::fromStdString(choice->second))));
            }
            form->addRow(QString::fromStdString(system), box);
            variants_[system] = box;
        }
    }
    if (variants_.empty()) {
        form->addRow(new QLabel(QStringLiteral("No system has a second geometry."), geometry));
    }

    files_->setObjectName(QStringLiteral("lstFiles"));
    files_->setRootIsDecorated(false);
    files_->setHeaderLabels({QStringLiteral("System"), QStringLiteral("Geometry of"),
                             QStringLiteral("From"), QStringLiteral("State"),
                             QStringLiteral("Problems"), QStringLiteral("File")});
    if (library != nullptr) {
        for (std::size_t k = 0; k < library->files().size(); ++k) {
            const SystemFileEntry& f = library->files()[k];
            // Null for a file that yielded no definition; its name and geometry columns stay
            // empty, but it is still listed with its problems.
            const SystemDefinition* d = f.definition ? &*f.definition : nullptr;
            auto* item = new QTreeWidgetItem(files_);
            item->setText(0, d != nullptr ? QString::fromStdString(d->info.name) : QString());
            item->setText(1, d != nullptr ? QString::fromStdString(d->variantOf) : QString());
            item->setText(2, originText(f.origin));
            item->setText(3, stateText(f));
            item->setText(4, QString::fromStdString(
                                 numberText(static_cast<std::int32_t>(f.problems.size()))));
            item->setText(5, QString::fromStdString(f.label));
            // The position in library->files(), by which showFile() finds the entry again. It
            // holds only while that list keeps its order.
            item->setData(0, Qt::UserRole, static_cast<int>(k));
        }
    }
    files_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(files_, &QTreeWidget::currentItemChanged, this, &TrackSystemsWindow::showFile);
    details_->setObjectName(QStringLiteral("txtDetails"));
    details_->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TrackSystemsWindow::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(geometry);
    layout->addWidget(new QLabel(QStringLiteral("Files found:"), this));
    // The list and the details share the spare height two to three.
    layout->addWidget(files_, 2);
    layout->addWidget(details_, 3);
    layout->addWidget(buttons);
    resize(760, 560);
    if (files_->topLevelItemCount() > 0) {
        // Raises currentItemChanged, so the details show the first file as soon as the dialog
        // opens. This works only because the signal was connected further up.
        files_->setCurrentItem(files_->topLevelItem(0));
    }
}

// The file's problems, then every figure it gives with where it comes from.
void TrackSystemsWindow::showFile() {
    const QTreeWidgetItem* item = files_->currentItem();
    const SystemLibrary* library = project_.state().systems.get();
    // Without a selected item or a library there is no entry to look up, so text from an earlier
    // selection is removed.
    if (item == nullptr || library == nullptr) {
        details_->clear();
        return;
    }
    const SystemFileEntry& f =
        library->files()[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())];
    QString text;
    if (f.problems.empty()) {
        text += QStringLiteral("No problems found.\n");
    }
    for (const SystemProblem& p : f.problems) {
        // Fatal problems stand without a prefix; the others are marked as warnings.
        text += QString::fromStdString((p.fatal ? "" : "Warning: ") + p.text()) + '\n';
    }
    if (f.definition) {
        text += QStringLiteral("\nFigures (cm, degrees) and where they come from:\n");
        for (const NotedFigure& n : notedFigures(*f.definition)) {
            // A figure that belongs to a piece is shown as piece, space, name; one without a piece
            // by its name alone. The source follows after a colon only when there is one.
            const std::string what = n.piece.empty() ? n.name : n.piece + " " + n.name;
            text += QString::fromStdString(what + " = " + plainNumber(n.value) + ", " +
                                           std::string(figureStatusName(n.note.status)) +
                                           (n.note.source.empty() ? "" : ": " + n.note.source)) +
                    '\n';
        }
    }
    details_->setPlainText(text);
}

// Holds only departures from the systems' own geometry: with systems A and B, and only B set to
// its variant B2, the result is the single entry B to B2. Going back to the own geometry therefore
// removes an entry instead of storing one.
VariantChoices TrackSystemsWindow::chosen() const {
    VariantChoices choices;
    for (const auto& [system, box] : variants_) {
        const std::string v = box->currentData().toString().toStdString();
        if (v != system) {
            choices[system] = v;
        }
    }
    return choices;
}

void TrackSystemsWindow::cmdOK_Click() {
    const VariantChoices choices = chosen();
    const State& state = project_.state();
    // Equal choices touch neither the settings file nor the project; OK then just closes the
    // dialog.
    if (choices != state.variants) {
        // The file comes first: if it cannot be written, the project keeps its variants and the
        // dialog stays open with the boxes as the user set them.
        if (const FileResult saved = saveTrackSystems(state.session.paths.settingsPath, choices);
            !saved.ok()) {
            dialogs_.message(programName, saved.message, MessageIcon::Exclamation,
                             MessageButtons::Ok);
            return;
        }
        project_.setVariants(choices);
    }
    accept();
}

} // namespace pellorin::ui
