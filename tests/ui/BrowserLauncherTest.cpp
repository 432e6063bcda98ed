// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/BrowserLauncher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace pellorin::ui;

// Fake browsers: small scripts that end as a real handler might.
class BrowserLauncherTest : public QObject {
    Q_OBJECT
private slots:
    // Each row's expectation is the outcome under a watch limit of 1: "sleep 3" outlasts it and
    // counts as opened, while the two scripts that fail at once are reported as failures. The last
    // row leaves an empty file.
    void theProgramIsJudgedByHowItEnds_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("opened");
        QTest::newRow("ends well") << "exit 0" << true;
        QTest::newRow("ends with an error") << "exit 1" << false;
        QTest::newRow("is killed") << "kill -9 $$" << false;
        QTest::newRow("still runs when the watch ends") << "sleep 3" << true;
        QTest::newRow("not a program") << "" << false;
    }

    void theProgramIsJudgedByHowItEnds() {
        QFETCH(QString, script);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("browser"));
        const QString seen = dir.filePath(QStringLiteral("seen"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty file is not executable: it stands for a program that is not there.
        if (!script.isEmpty()) {
            // The script first records its argument without a newline, then runs the row's command
            // last, so that command decides how the process ends.
            file.write(QStringLiteral("#!/bin/sh\nprintf %s \"$1\" > '%1'\n%2\n")
                           .arg(seen, script)
                           .toUtf8());
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        file.close();

        QObject context;
        std::optional<bool> outcome;
        const QUrl url = browserUrl(dir.filePath(QStringLiteral("-guide.html")));
        startBrowser(
            program, url, &context, [&](bool ok) { outcome = ok; }, 1);
        // The optional keeps "not called yet" apart from a reported false.
        QVERIFY(!outcome); // never before the event loop runs
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 5000);
        QCOMPARE(*outcome, opened);
        if (!script.isEmpty()) {
            QFile argument(seen);
            QVERIFY(argument.open(QIODevice::ReadOnly));
            // The program must receive the URL's whole text as its first argument.
            QCOMPARE(QString::fromUtf8(argument.readAll()), url.toString());
        }
    }

    void noOutcomeAfterItsContextIsGone() {
        bool called = false;
        {
            QObject context;
            // The URL text serves as sleep's argument, so the process runs for 5 seconds and
            // outlives the context, which dies at the closing brace.
            startBrowser(
                QStringLiteral("/bin/sleep"), QUrl(QStringLiteral("5")), &context,
                [&](bool) { called = true; }, 1);
        }
        // Long enough for the watch to end while the flag captured by reference still exists.
        QTest::qWait(1500);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(BrowserLauncherTest)
#include "BrowserLauncherTest.moc"
