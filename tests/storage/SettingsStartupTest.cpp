#include "storage/SettingsStartup.h"

#include "storage/SettingsFile.h"
#include "storage/StorageTestSupport.h"
#include "support/TestState.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <set>

using namespace pellorin;
using namespace pellorin::test;
using Lines = std::vector<std::string>;

namespace {

// A user of their own: configuration and home folders inside a temporary folder.
class SettingsStartup : public ::testing::Test {
protected:
    void SetUp() override {
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        savedHome_ = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir_.path("config")));
        qputenv("HOME", QByteArray::fromStdString(dir_.path("home")));
        QDir().mkpath(QString::fromStdString(dir_.path("home")));
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        qputenv("HOME", savedHome_);
    }
    std::string userFile() const { return dir_.path("config/pellorin/pellorin.ini"); }

    TempFolder dir_;

private:
    QByteArray savedConfig_;
    QByteArray savedHome_;
};

std::unique_ptr<State> zeroState() {
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    return s;
}

} // namespace

TEST_F(SettingsStartup, BuiltInFileHoldsEverySectionAndANewUsersValues) {
    const std::string text = builtInSettingsText("/home/ann/Documents/");
    for (std::string_view header : settingsHeaders) {
        EXPECT_NE(text.find(std::string(header) + "\r\n"), std::string::npos) << header;
    }
    auto s = zeroState();
    EXPECT_TRUE(applySettingsText(*s, text, "built-in").empty());
    EXPECT_EQ(s->paths.workingDir, "/home/ann/Documents/");
    EXPECT_FLOAT_EQ(s->view.viewLeft, -160.0F);
    EXPECT_FLOAT_EQ(s->view.viewTop, 160.0F);
    EXPECT_FLOAT_EQ(s->view.viewMaxWidth, 1000.0F);
    EXPECT_EQ(s->view.unitMode, 0);
    EXPECT_EQ(s->view.unitFactor, 1.0F);
    EXPECT_EQ(s->view.currencyText, "\u00a3");
    EXPECT_EQ(s->view.gridType, 1);
    EXPECT_EQ(s->view.gridStep, 10);
    EXPECT_EQ(s->view.roomPointCount, 0.0F);

    // Every stock group by its name, in catalogue order, at zero.
    const Lines stock = looseTrackLines(s->catalogue);
    std::string expected = "[My Loose Track]\r\n";
    for (const std::string& line : stock) {
        EXPECT_TRUE(line.ends_with("=0")) << line;
        expected += line + "\r\n";
    }
    EXPECT_NE(text.find(expected), std::string::npos);
    EXPECT_EQ(stock.size(), 28U);

    const Colors& c = s->colors;
    const Rgb all[] = {c.colorBackground, c.colorInactive, c.colorRail,
                       c.colorNonOwned,   c.colorOwned,    c.colorActive};
    EXPECT_EQ(std::set<Rgb>(std::begin(all), std::end(all)).size(), 6U);
    EXPECT_GE(redOf(c.colorBackground) + greenOf(c.colorBackground) + blueOf(c.colorBackground),
              3 * 220);
}

TEST_F(SettingsStartup, FirstStartCreatesTheUserFileWithTheDocumentsFolder) {
    QDir().mkpath(QString::fromStdString(dir_.path("home/Documents")));
    auto s = zeroState();
    EXPECT_TRUE(startupSettings(*s).empty());
    EXPECT_EQ(s->paths.settingsPath, userFile());
    EXPECT_EQ(s->paths.workingDir, dir_.path("home/Documents/"));
    EXPECT_EQ(readBytes(userFile()), builtInSettingsText(dir_.path("home/Documents/")));

    // A later start reads the user's file as it is, and writes nothing.
    writeBytes(userFile(), "[Grid]\r\nType=2\r\nStep=3\r\n");
    auto again = zeroState();
    EXPECT_TRUE(startupSettings(*again).empty());
    EXPECT_EQ(again->view.gridStep, 3);
    EXPECT_EQ(again->paths.workingDir, "");
    EXPECT_EQ(readBytes(userFile()), "[Grid]\r\nType=2\r\nStep=3\r\n");
}

TEST_F(SettingsStartup, WithoutADocumentsFolderTheHomeFolderIsUsed) {
    auto s = zeroState();
    startupSettings(*s);
    EXPECT_EQ(s->paths.workingDir, dir_.path("home/"));
}

TEST_F(SettingsStartup, UnreadableUserFileStartsWithBuiltInValuesAndSaysSoOnce) {
    QDir().mkpath(QString::fromStdString(userFile())); // a folder where the file should be
    auto s = zeroState();
    EXPECT_EQ(startupSettings(*s),
              Lines{"Could not read " + userFile() +
                    ": Is a directory. Pellorin starts with its built-in settings."});
    EXPECT_EQ(s->paths.settingsPath, userFile());
    EXPECT_EQ(s->view.gridStep, 10);
    EXPECT_EQ(s->paths.workingDir, dir_.path("home/"));
}

TEST_F(SettingsStartup, UserFileThatCannotBeCreatedIsReportedOnce) {
    writeBytes(dir_.path("config"), "a file, not a folder");
    auto s = zeroState();
    const Lines messages = startupSettings(*s);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].rfind("Could not save " + userFile() + ": ", 0), 0U) << messages[0];
    EXPECT_TRUE(messages[0].ends_with("Pellorin starts with its built-in settings."));
    EXPECT_EQ(s->view.gridStep, 10);
}

TEST_F(SettingsStartup, CommandLineToolReadsWithoutWriting) {
    auto s = zeroState();
    const CliSettings builtIn = cliSettings(*s, "");
    EXPECT_TRUE(builtIn.ok);
    EXPECT_EQ(s->view.gridStep, 10);
    EXPECT_EQ(s->paths.settingsPath, "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir_.path("config"))));

    const std::string file = dir_.path("mine.ini");
    writeBytes(file, "[Grid]\r\nType=2\r\nStep=7\r\n");
    EXPECT_TRUE(cliSettings(*s, file).ok);
    EXPECT_EQ(s->view.gridStep, 7);
    EXPECT_EQ(s->paths.settingsPath, "");

    const CliSettings missing = cliSettings(*s, dir_.path("none.ini"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.messages,
              Lines{"Could not read " + dir_.path("none.ini") + ": No such file or directory"});
    EXPECT_EQ(s->view.gridStep, 7);
}
