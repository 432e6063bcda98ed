// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/QtDialogs.h"

#include "ui/ModalDriver.h"
#include "ui/PrivateUser.h"
#include "ui/dialogs/TrackFileQuestions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace pellorin;
using namespace pellorin::ui;

namespace {

// Runs act on the file dialog once it is shown on the screen. A message box
// that opens on top of it is recorded and dismissed, and a dialog still open
// long after act (or after a message box) is cancelled, so that a fault fails
// the test instead of hanging it. Nothing here depends on how fast the
// machine is: act waits for the dialog, and the deadline is generous.
class DialogDriver {
public:
    // The timer ticks only while an event loop runs, which here is the loop of the blocking dialog
    // call. The connection captures this and ends with timer_, a member, so no poll reaches a
    // destroyed driver.
    explicit DialogDriver(std::function<void(QFileDialog&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    QStringList boxes; // the texts of message boxes that appeared

private:
    // Counted from the moment act runs, not from the opening of the dialog, so a slow start uses
    // up none of it.
    static constexpr qint64 deadlineMs = 30000;

    // A message box on top of the file dialog is the active modal widget, so it is dealt with
    // first. Once it is dismissed, a later poll finds the file dialog again, sees that boxes is
    // not empty and cancels it.
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (act_) {
                // Being visible is not enough: the window system reports exposure later. Returning
                // here keeps act_ for the next poll, 10 ms on.
                if (!dialog->isVisible() || !dialog->windowHandle() ||
                    !dialog->windowHandle()->isExposed()) {
                    return;
                }
                // act_ being empty is the mark that act has run, and it is set before the call so
                // that act can run only once. A moved-from std::function has an unspecified state,
                // hence the explicit nullptr.
                auto act = std::move(act_);
                act_ = nullptr;
                acted_.start();
                act(*dialog);
            } else if (!boxes.isEmpty() || (acted_.isValid() && acted_.elapsed() > deadlineMs)) {
                dialog->reject();
            }
        }
    }

    std::function<void(QFileDialog&)> act_;
    QElapsedTimer acted_;
    QTimer timer_;
};

// Types name into the dialog's name field. QFileDialog::selectFile leaves the
// field alone while it has the focus, which depends on when the window
// manager activates the dialog; the field itself takes the text either way.
void typeName(QFileDialog& dialog, const QString& name) {
    // Found by the object name inside Qt's own dialog, so a native dialog would not have it. A
    // failed QVERIFY returns from this helper only; the calling act goes on.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
}

// The dialog's own buttons, pressed from its event loop.
void press(QFileDialog& dialog, const char* slot) {
    // Queued, so that the slot runs after act and poll have returned rather than closing the
    // dialog underneath them.
    QMetaObject::invokeMethod(&dialog, slot, Qt::QueuedConnection);
}

QString withSlash(const QString& dir) {
    return dir.endsWith('/') ? dir : dir + '/';
}

} // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void saveFormAddsTheExtensionAndLeavesOverwritingToTheProgram() {
        const test::PrivateUser user; // the dialog keeps its history in the config folder
        QTemporaryDir dir;
        // The file must exist for the second case: otherwise the absence of an overwrite question
        // would prove nothing.
        QFile existing(dir.filePath(QStringLiteral("old.trk")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QtDialogs dialogs;
        const FileRequest request{FileDialogKind::Save, trackFilter, dir.path().toStdString() + "/",
                                  "", saveCircuitTitle};
        struct Case {
            const char* typed;
            const char* returned;
        };
        for (const Case& c : {Case{"oval", "oval.trk"}, Case{"old.trk", "old.trk"}}) {
            QString folder;
            QString title;
            DialogDriver driver([&](QFileDialog& d) {
                folder = withSlash(d.directory().absolutePath());
                title = d.windowTitle();
                typeName(d, QString::fromUtf8(c.typed));
                press(d, "accept");
            });
            const auto path = dialogs.chooseFile(request);
            QCOMPARE(folder, withSlash(dir.path()));
            QCOMPARE(title, QStringLiteral("Save Circuit"));
            QVERIFY(path);
            QCOMPARE(QString::fromStdString(*path), dir.filePath(QString::fromUtf8(c.returned)));
            QCOMPARE(driver.boxes, QStringList()); // no question of the dialog's own
        }
    }

    void aQuestionWithCancelAnswersEachButtonAndEscapeCancels() {
        struct Case {
            const char* name;
            std::optional<QMessageBox::StandardButton> pressed; // nothing: Escape
            Answer answer;
        };
        const Case cases[] = {
            {"yes", QMessageBox::Yes, Answer::Yes},
            {"no", QMessageBox::No, Answer::No},
            {"cancel", QMessageBox::Cancel, Answer::Cancel},
            {"escape", std::nullopt, Answer::Cancel},
        };
        for (const Case& c : cases) {
            QStringList buttons;
            const test::WhenModal<QMessageBox> driver([&](QMessageBox& box) {
                for (const QAbstractButton* b : box.buttons()) {
                    buttons << QString(b->text()).remove('&');
                }
                if (c.pressed) {
                    box.button(*c.pressed)->click();
                } else {
                    QTest::keyClick(&box, Qt::Key_Escape);
                }
            });
            QtDialogs dialogs;
            const Answer answer =
                dialogs.message("Pellorin", "Discard unsaved data?", MessageIcon::Question,
                                MessageButtons::YesNoCancel);
            QVERIFY2(answer == c.answer, c.name);
            // Also shows that the driver's act ran, since the list would be empty without it.
            QCOMPARE(buttons.size(), 3);
        }
    }

    void openFormStartsAtHomeWhenTheFolderIsGone() {
        test::PrivateUser user;
        QtDialogs dialogs;
        // The folder "gone/" is never created, while PrivateUser has made the home folder and
        // pointed HOME at it.
        const FileRequest request{FileDialogKind::Open, trackFilter, user.files() + "gone/", "",
                                  loadCircuitTitle};
        QString folder;
        // Both start with the opposite of the expected value, so the checks cannot pass if act
        // never runs.
        QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        DialogDriver driver([&](QFileDialog& d) {
            folder = withSlash(d.directory().absolutePath());
            mode = d.acceptMode();
            fileMode = d.fileMode();
            press(d, "reject");
        });
        QVERIFY(!dialogs.chooseFile(request));
        QCOMPARE(folder, withSlash(user.home()));
        QCOMPARE(mode, QFileDialog::AcceptOpen);
        QCOMPARE(fileMode, QFileDialog::ExistingFile);
    }

    void theSaveQuestionAnswersWithTheButtonPressed() {
        struct Case {
            QMessageBox::StandardButton pressed; // NoButton: Escape
            Answer answer;
        };
        const Case cases[] = {{QMessageBox::Save, Answer::Save},
                              {QMessageBox::Discard, Answer::Discard},
                              {QMessageBox::Cancel, Answer::Cancel},
                              {QMessageBox::NoButton, Answer::Cancel}};
        for (const Case& c : cases) {
            QStringList captions;
            QTimer timer;
            QObject::connect(&timer, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) {
                    return;
                }
                // Stopped before the button is pressed, so that a further tick cannot add the
                // captions a second time.
                timer.stop();
                for (QAbstractButton* b : box->buttons()) {
                    captions << b->text().remove(QLatin1Char('&'));
                }
                if (c.pressed == QMessageBox::NoButton) {
                    box->reject();
                } else {
                    box->button(c.pressed)->click();
                }
            });
            timer.start(10);
            QtDialogs dialogs;
            QCOMPARE(dialogs.message(programName, "Save?", MessageIcon::Question,
                                     MessageButtons::SaveDiscardCancel),
                     c.answer);
            // Button order differs between platforms, so the captions are compared in alphabetical
            // order.
            captions.sort();
            QCOMPARE(captions, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Discard"),
                                            QStringLiteral("Save")}));
        }
    }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
