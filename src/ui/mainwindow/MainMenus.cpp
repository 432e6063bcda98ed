// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainMenus.h"

#include "ui/mainwindow/ExportCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <cctype>

namespace pellorin::ui {
namespace {

// Builds the menu bar once and afterwards only changes captions, ticks and enabled states. The two
// helpers create menus and entries with an object name; the constructor strings them together in
// display order and keeps the actions in members, to which the window connects its commands.
// Export, Track System and Modify Track are filled from lists, each entry kept beside the data its
// command needs. The show and set methods are then called whenever the history, system or
// selection changes.
QMenu* menu(QWidget* parent, const char* name, const char* caption) {
    auto* m = new QMenu(QString::fromUtf8(caption), parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

// The menu owns the action. An empty key sequence leaves the entry without a shortcut.
QAction* entry(QMenu* m, const char* name, const char* caption, bool enabled = true,
               const QKeySequence& shortcut = {}) {
    QAction* a = m->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    a->setShortcut(shortcut);
    return a;
}

} // namespace

// Entries appear in the order they are added. A submenu gets its place from addMenu, not from its
// creation, so each is added at the point where it should stand. Only the reference to the
// catalogue is kept, and setModifyEnabled reads it later.
MainMenus::MainMenus(QMenuBar* bar, const PieceTable& catalogue) : catalogue_(catalogue) {
    QMenu* circuit = menu(bar, "mnuCircuit", "&Circuit");
    mnuCircuitLoad = entry(circuit, "mnuCircuitLoad", "&Load", true, QKeySequence::Open);
    mnuCircuitSave = entry(circuit, "mnuCircuitSave", "&Save", true, QKeySequence::Save);
    // Not every platform theme has a key for Save As: this one is the common one.
    mnuCircuitSaveAs = entry(circuit, "mnuCircuitSaveAs", "Save &As...", true,
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    mnuRecent = menu(circuit, "mnuRecent", "Recent &Circuits");
    circuit->addMenu(mnuRecent);
    mnuImport = entry(circuit, "mnuImport", "I&mport...");
    mnuWMF = entry(circuit, "mnuWMF", "&Export bitmap");
    mnuExport = menu(circuit, "mnuExport", "E&xport");
    // The groups are taken by non-const reference so that each list can be moved into its entry
    // below.
    for (std::vector<const ExportFormat*>& formats : exportMenuGroups()) {
        std::string name(formats.front()->name());
        // A format named "bmp" gives "mnuExportBmp". The cast is needed because toupper is
        // undefined for a negative char.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        name = "mnuExport" + name;
        const std::string text(formats.front()->menuText());
        // The name and text were copied out beforehand, since the list of formats is moved away in
        // this statement.
        exportEntries.push_back({std::move(formats), entry(mnuExport, name.c_str(), text.c_str())});
    }
    circuit->addMenu(mnuExport);
    mnuPrint = entry(circuit, "mnuPrint", "&Print...", true, QKeySequence::Print);
    circuit->addSeparator();
    mnuReport = entry(circuit, "mnuReport", "Create &Instructions");
    mnuStats = entry(circuit, "mnuStats", "Sta&tistics");
    mnuElevation = entry(circuit, "mnuElevation", "Ele&vation...");
    mnuSuggest = entry(circuit, "mnuSuggest", "Su&ggest Circuits...");
    circuit->addSeparator();
    mnuCircuitReinit = entry(circuit, "mnuCircuitReinit", "&Reinitialize", true, QKeySequence::New);
    mnuQuit = entry(circuit, "mnuQuit", "&Quit", true, QKeySequence(Qt::CTRL | Qt::Key_Q));
    bar->addMenu(circuit);

    QMenu* edit = menu(bar, "mnuEdit", "&Edit");
    // Made without the helper because showHistory replaces the text whenever the history changes.
    mnuUndo = new QAction(QStringLiteral("Undo"), edit);
    mnuUndo->setObjectName(QStringLiteral("mnuUndo"));
    mnuUndo->setShortcut(QKeySequence::Undo);
    mnuRedo = new QAction(QStringLiteral("Redo"), edit);
    mnuRedo->setObjectName(QStringLiteral("mnuRedo"));
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(mnuUndo);
    edit->addAction(mnuRedo);
    edit->addSeparator();
    // The caption is only a start: showSystem names the system the entry leads to, or hides it.
    mnuScalextricNinco = entry(edit, "mnuScalextricNinco", "Use Ninco Track");
    // One entry per system, the one whose buttons are shown ticked.
    mnuSystem = menu(edit, "mnuSystem", "Track S&ystem");
    // An action group is exclusive by default, so ticking one system clears the tick of the
    // others.
    auto* systems = new QActionGroup(mnuSystem);
    for (const SystemInfo& system : catalogue.systems) {
        const std::string name = "mnuSystem" + std::to_string(system.id);
        QAction* a = entry(mnuSystem, name.c_str(), system.name.c_str());
        a->setCheckable(true);
        // The id travels with the action: showSystem compares it to find the entry to tick, and
        // the window reads it back to switch systems.
        a->setData(static_cast<int>(system.id));
        systems->addAction(a);
        systemEntries.push_back(a);
    }
    edit->addMenu(mnuSystem);
    mnuMirror = entry(edit, "mnuMirror", "&Mirror");
    mnuInvert = entry(edit, "mnuInvert", "&Invert");
    // Starts disabled; the window enables it once a single track with at least one element is
    // chosen.
    mnuHeight = entry(edit, "mnuHeight", "&Height...", false, QKeySequence(Qt::CTRL | Qt::Key_H));
    QMenu* modTrack = menu(edit, "mnuModTrack", "Modify &Track");
    // One group of entries per size class, a separator between groups.
    int sizeClass = -1;
    for (const int target : modifyTargets(catalogue)) {
        const PieceRecord& row = catalogue.entry(target);
        // The start value -1 keeps a separator from standing above the first entry. Size classes
        // 0, 0, 1 give one separator, before the third entry. The targets must come grouped by
        // class, or a class would be split.
        if (sizeClass >= 0 && row.sizeClass != sizeClass) {
            modTrack->addSeparator();
        }
        sizeClass = row.sizeClass;
        const std::string name = "mnu" + row.stockCode;
        modify.push_back(
            {target, entry(modTrack, name.c_str(), row.captions.modifyEntry.c_str(), false)});
    }
    edit->addMenu(modTrack);
    mnuModTrack = modTrack;
    mnuCloseTrack =
        entry(edit, "mnuCloseTrack", "Close Track...", false, QKeySequence(Qt::CTRL | Qt::Key_L));
    edit->addSeparator();
    mnuZoomToFit = entry(edit, "mnuZoomToFit", "Zoom to Fit", true, QKeySequence(Qt::Key_F));
    bar->addMenu(edit);

    QMenu* settings = menu(bar, "mnuTrack", "&Settings");
    QMenu* background = menu(settings, "mnuBackground", "&Background Image");
    mnuBackgroundSelect = entry(background, "mnuBackgroundSelect", "Select &File");
    mnuBackgroundClear = entry(background, "mnuBackgroundClear", "&Clear");
    mnuBackgroundFit = entry(background, "mnuBackgroundFit", "Fit to &Plan...", false);
    settings->addMenu(background);
    mnuTrackStock = entry(settings, "mnuTrackStock", "&Loose Track");
    mnuDrawArea = entry(settings, "mnuDrawArea", "&Draw Area");
    mnuColors = entry(settings, "mnuColors", "C&olor Settings");
    mnuDriving = entry(settings, "mnuDriving", "Dri&ving...");
    mnuTrackSystems = entry(settings, "mnuTrackSystems", "Track S&ystems...");
    bar->addMenu(settings);

    QMenu* help = menu(bar, "mnuHelp", "&Help");
    mnuManual = entry(help, "mnuManual", "&Manual", true, QKeySequence::HelpContents);
    mnuAbout = entry(help, "mnuAbout", "&About");
    bar->addMenu(help);
}

// An empty step leaves the bare word; a step "Delete" makes "Undo Delete".
void MainMenus::showHistory(const QString& undoText, bool canUndo, const QString& redoText,
                            bool canRedo) {
    const auto named = [](const char* what, const QString& step) {
        return step.isEmpty() ? QLatin1String(what) : QLatin1String(what) + ' ' + step;
    };
    mnuUndo->setText(named("Undo", undoText));
    mnuUndo->setEnabled(canUndo);
    mnuRedo->setText(named("Redo", redoText));
    mnuRedo->setEnabled(canRedo);
}

// Each entry is asked anew, so those left enabled by the code selected before are switched off
// here.
void MainMenus::setModifyEnabled(std::string_view code) {
    for (const ModifyAction& m : modify) {
        m.action->setEnabled(modifyAvailable(catalogue_, code, m.target));
    }
}

// setChecked does not emit triggered, to which the window connects the switch, so ticking here
// does not run the command again. An unknown toggled system gives null and hides the classic
// entry.
void MainMenus::showSystem(const PieceTable& catalogue, SystemId shown, SystemId toggled) {
    for (QAction* a : systemEntries) {
        a->setChecked(a->data().toInt() == shown);
    }
    const SystemInfo* other = catalogue.system(toggled);
    mnuScalextricNinco->setVisible(other != nullptr);
    if (other != nullptr) {
        mnuScalextricNinco->setText(trackSystemMenuCaption(*other));
    }
}

// The panel's title is preferred, and the system's name stands in when the title is empty.
QString trackSystemMenuCaption(const SystemInfo& system) {
    return QStringLiteral("Use %1 Track")
        .arg(QString::fromStdString(system.panel.title.empty() ? system.name : system.panel.title));
}

} // namespace pellorin::ui
