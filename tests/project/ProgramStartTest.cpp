// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/Startup.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "storage/StorageTestSupport.h"

#include <QByteArray>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;
using Lines = std::vector<std::string>;
using Kind = SettingsSource::Kind;

namespace {

// A user of their own: configuration and home folders inside a temporary folder.
class ProgramStart : public ::testing::Test {
protected:
    // Runs before each test. The old values are saved before they are replaced, so TearDown can
    // put them back; from here on the start-up code looks for settings and home below dir_, not in
    // the real user's folders.
    void SetUp() override {
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        savedHome_ = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir_.path("config")));
        qputenv("HOME", QByteArray::fromStdString(dir_.path("home")));
        // Only the home folder is made. The configuration folder stays missing on purpose: the
        // first start must create it, and the test of a given file checks that it still does not
        // exist.
        QDir().mkpath(QString::fromStdString(dir_.path("home")));
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        qputenv("HOME", savedHome_);
    }
    // The place where a start with Kind::UserFile must look, built from the XDG_CONFIG_HOME set
    // above. The tests compare settingsPath and the messages with it.
    std::string userFile() const { return dir_.path("config/pellorin/pellorin.ini"); }

    // A program started from source; the result is checked by the caller.
    std::unique_ptr<State> started(const SettingsSource& source, StartupResult& result) const {
        // The state comes back even when the start fails, so a test can look at how far the set-up
        // got.
        auto s = std::make_unique<State>();
        result = startProgram(*s, source);
        return s;
    }
    // For starts that must pass without a word: a warning fails the test here. Where a message is
    // expected, the overload above has to be used.
    std::unique_ptr<State> started(const SettingsSource& source) const {
        StartupResult result;
        auto s = started(source, result);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.messages, Lines{});
        return s;
    }

    // The test framework builds a new fixture for each test, so no test sees the files of another.
    TempFolder dir_;

private:
    QByteArray savedConfig_;
    QByteArray savedHome_;
};

// Compares the range and the position only; the step sizes are checked apart, where a test needs
// them.
void expectBars(const ScrollBarState& bar, std::int16_t minimum, std::int16_t maximum,
                std::int16_t value) {
    EXPECT_EQ(bar.minimum, minimum);
    EXPECT_EQ(bar.maximum, maximum);
    EXPECT_EQ(bar.value, value);
}

// Everything the settings and the start-up sequence set, the settings path aside.
void expectSameStart(const State& a, const State& b) {
    // The document is compared as a whole, the view below field by field, so a new view field is
    // not covered until it is added here.
    EXPECT_EQ(a.document, b.document);
    EXPECT_EQ(a.session.selection, b.session.selection);
    const ViewState& av = a.session.view;
    const ViewState& bv = b.session.view;
    EXPECT_EQ(av.viewLeft, bv.viewLeft);
    EXPECT_EQ(av.viewTop, bv.viewTop);
    EXPECT_EQ(av.viewRight, bv.viewRight);
    EXPECT_EQ(av.viewBottom, bv.viewBottom);
    EXPECT_EQ(av.viewMaxWidth, bv.viewMaxWidth);
    EXPECT_EQ(av.gridType, bv.gridType);
    EXPECT_EQ(av.gridStep, bv.gridStep);
    EXPECT_EQ(av.unitMode, bv.unitMode);
    EXPECT_EQ(av.unitFactor, bv.unitFactor);
    EXPECT_EQ(av.currencyText, bv.currencyText);
    for (const auto& [abar, bbar] : {std::pair{av.hMov, bv.hMov}, std::pair{av.vMov, bv.vMov}}) {
        expectBars(abar, bbar.minimum, bbar.maximum, bbar.value);
        EXPECT_EQ(abar.smallChange, bbar.smallChange);
        EXPECT_EQ(abar.largeChange, bbar.largeChange);
    }
    // The working folder has to agree. The settings path is left out because a user file records
    // its path and a given file leaves it empty.
    EXPECT_EQ(a.session.paths.workingDir, b.session.paths.workingDir);
    EXPECT_EQ(colorLines(a.colors), colorLines(b.colors));
    // Of the loose track sections only the number is compared; the stock itself is compared in
    // full below.
    EXPECT_EQ(looseTrackSections(a.catalogue, a.stock).size(),
              looseTrackSections(b.catalogue, b.stock).size());
    EXPECT_EQ(a.stock, b.stock);
}

} // namespace

// The first half starts with no settings file at all, the second with a file that holds only the
// grid.
TEST_F(ProgramStart, FirstStartCreatesTheUserFileAndSetsUpTheProgram) {
    QDir().mkpath(QString::fromStdString(dir_.path("home/Documents")));
    // The source needs no path, as this kind finds the user's file by itself. The short form of
    // started also checks that creating the file gives no message.
    auto s = started({Kind::UserFile, {}});
    EXPECT_EQ(s->catalogue.find("N10111"), 38);
    EXPECT_GT(s->catalogue.systems.size(), 2U); // the shipped files are read
    EXPECT_EQ(s->session.paths.settingsPath, userFile());
    EXPECT_EQ(s->session.paths.workingDir, dir_.path("home/Documents/"));
    // The file must hold the built-in text byte for byte, with the working folder just found
    // filled in.
    EXPECT_EQ(readBytes(userFile()), builtInSettingsText(dir_.path("home/Documents/")));
    // The bars from the built-in maximum width of 1000 and the 320 cm window.
    expectBars(s->session.view.hMov, -500, 500, 0);
    expectBars(s->session.view.vMov, -500, 500, 0);
    // The large step is the full window width of 320 and the small one a twentieth of it, 320 / 20
    // = 16.
    EXPECT_EQ(s->session.view.hMov.smallChange, 16);
    EXPECT_EQ(s->session.view.hMov.largeChange, 320);
    EXPECT_TRUE(s->document.empty());
    // The second and third track start at mirrored places around x = 0. The check for a positive
    // value is needed as well, since two zeros would pass this one.
    EXPECT_EQ(s->document.startX[1], -s->document.startX[2]);
    EXPECT_GT(s->document.startX[1], 0.0F);
    EXPECT_EQ(s->session.selection, Selection{});
    EXPECT_EQ(s->session.caption(), "Pellorin - new project");

    // A later start reads the user's file as it is, and writes nothing; what
    // it lacks keeps the built-in value.
    writeBytes(userFile(), "[Grid]\r\nType=2\r\nStep=3\r\n");
    // The file lacks most sections, which gives one message, so the result is taken here instead
    // of being checked for silence.
    StartupResult result;
    auto again = started({Kind::UserFile, {}}, result);
    EXPECT_EQ(result.messages.size(), 1U);
    EXPECT_EQ(again->session.view.gridStep, 3);
    // The file names no working folder, so the Documents folder is found again as on the first
    // start.
    EXPECT_EQ(again->session.paths.workingDir, dir_.path("home/Documents/"));
    EXPECT_EQ(readBytes(userFile()), "[Grid]\r\nType=2\r\nStep=3\r\n");
}

// SetUp makes the home folder without Documents in it, so the search falls back to home itself,
// with a slash at its end.
TEST_F(ProgramStart, WithoutADocumentsFolderTheHomeFolderIsUsed) {
    EXPECT_EQ(started({Kind::UserFile, {}})->session.paths.workingDir, dir_.path("home/"));
}

TEST_F(ProgramStart, AUserFileThatCannotBeMadeOrReadGivesTheBuiltInValuesAndOneMessage) {
    // Both cases end their message with this sentence; only the part before it differs.
    const std::string startsBuiltIn = ". Pellorin starts with its built-in settings.";
    {
        SCOPED_TRACE("a folder where the file should be");
        // Makes a folder with the name of the settings file, so the path exists but cannot be read
        // as a file.
        QDir().mkpath(QString::fromStdString(userFile()));
        StartupResult result;
        auto s = started({Kind::UserFile, {}}, result);
        // A user file that fails still counts as a good start, with a message. A file given by
        // name that fails does not, as a later test shows.
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.messages,
                  Lines{"Could not read " + userFile() + ": Is a directory" + startsBuiltIn});
        EXPECT_EQ(s->session.paths.settingsPath, userFile());
        EXPECT_TRUE(s->session.paths.settingsRefused);
        // With settingsRefused set, storing the folder reports success although nothing can be
        // written at this path.
        EXPECT_TRUE(storeWorkingDir(s->session.paths).ok()); // no second message
        EXPECT_EQ(s->session.view.gridStep, 10);
        EXPECT_EQ(s->session.paths.workingDir, dir_.path("home/"));
        expectBars(s->session.view.hMov, -500, 500, 0);
        // The next case needs a plain file under the name of this folder, so the folder has to go
        // first.
        QDir(QString::fromStdString(dir_.path("config"))).removeRecursively();
    }
    {
        SCOPED_TRACE("a file where the folder should be");
        // With a file in the place of the configuration folder, the program's own folder cannot be
        // made below it, so saving fails instead of reading.
        writeBytes(dir_.path("config"), "a file, not a folder");
        StartupResult result;
        auto s = started({Kind::UserFile, {}}, result);
        EXPECT_TRUE(result.ok);
        // Stops here if there is no message, because the next lines read the first one.
        ASSERT_EQ(result.messages.size(), 1U);
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // beginning of the message. The system's reason in the middle is left open.
        EXPECT_EQ(result.messages[0].rfind("Could not save " + userFile() + ": ", 0), 0U)
            << result.messages[0];
        EXPECT_TRUE(result.messages[0].ends_with(startsBuiltIn));
        EXPECT_EQ(s->session.view.gridStep, 10);
        EXPECT_TRUE(s->document.empty());
    }
}

TEST_F(ProgramStart, AUserFileThatIsNotSettingsIsLeftAloneAndTheBuiltInValuesUsed) {
    QDir().mkpath(QString::fromStdString(dir_.path("config/pellorin")));
    // The length is given because the text holds zero bytes, which would end it early: 2 bytes of
    // mark and 8 characters of 2 bytes make 18.
    const std::string utf16("\xFF\xFE[\0C\0o\0l\0o\0r\0s\0]\0", 18);
    // An empty file, text in another encoding and plain binary bytes are all refused with the same
    // message.
    for (const std::string& bytes : {std::string(), utf16, std::string("\x01\x02\0\xFF", 4)}) {
        writeBytes(userFile(), bytes);
        StartupResult result;
        auto s = started({Kind::UserFile, {}}, result);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.messages,
                  Lines{userFile() + " could not be read as a settings file. Pellorin starts "
                                     "with its built-in settings."});
        EXPECT_NE(s->colors.colorBackground, s->colors.colorRail); // not all black
        EXPECT_EQ(s->session.view.gridStep, 10);
        EXPECT_TRUE(s->session.paths.settingsRefused);
        // Recording the folder after a load leaves the file as it was.
        EXPECT_TRUE(storeWorkingDir(s->session.paths).ok());
        EXPECT_EQ(readBytes(userFile()), bytes);
    }
}

TEST_F(ProgramStart, AGivenFileOrTheBuiltInValuesAreReadWithoutWriting) {
    // Kept to the end of the test, as the values a given file lacks are compared with those of
    // this start.
    auto builtIn = started({Kind::BuiltIn, {}});
    EXPECT_EQ(builtIn->session.view.gridStep, 10);
    EXPECT_EQ(builtIn->session.paths.settingsPath, "");
    expectBars(builtIn->session.view.hMov, -500, 500, 0);

    const std::string file = dir_.path("mine.ini");
    writeBytes(file, "[Grid]\r\nType=2\r\nStep=7\r\n[Colors]\r\nBackground=1\r\n");
    StartupResult result;
    // In the warning expected below, true goes with a section the file lacks altogether and false
    // with one that is there but incomplete, here the colours with Background alone. The grid has
    // both its entries and is not named.
    auto s = started({Kind::File, file}, result);
    EXPECT_TRUE(result.ok);
    // Warnings pass through; what the file lacks has the built-in values, not zero.
    EXPECT_EQ(result.messages, Lines{settingsIncompleteMessage(file, {{"[Working Directory]", true},
                                                                      {"[Settings]", true},
                                                                      {"[Units]", true},
                                                                      {"[Room]", true},
                                                                      {"[My Loose Track]", true},
                                                                      {"[Best Prices]", true},
                                                                      {"[Colors]", false}})});
    EXPECT_EQ(s->session.view.gridStep, 7);
    EXPECT_EQ(s->colors.colorBackground, 1);
    // The colour section is there but has no entry for the rail, so a single missing entry gets
    // its built-in value too, not only a missing section.
    EXPECT_EQ(s->colors.colorRail, builtIn->colors.colorRail);
    EXPECT_EQ(s->colors.colorActive, builtIn->colors.colorActive);
    EXPECT_EQ(s->session.view.currencyText, builtIn->session.view.currencyText);
    EXPECT_EQ(s->session.view.width(), builtIn->session.view.width());
    EXPECT_EQ(s->session.view.unitFactor, 1.0F);
    // A file given by name is read but not recorded as the settings path.
    EXPECT_EQ(s->session.paths.settingsPath, "");
    EXPECT_EQ(s->session.selection, Selection{});
    EXPECT_EQ(readBytes(file), "[Grid]\r\nType=2\r\nStep=7\r\n[Colors]\r\nBackground=1\r\n");
    // Nothing was created in the user's configuration folder by either start, which holds only
    // because SetUp does not make it.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir_.path("config"))));
}

// In contrast to a broken user file, this start is refused: ok is false and the message does not
// speak of built-in settings.
TEST_F(ProgramStart, AGivenFileThatCannotBeReadSetsUpOnlyTheCatalogue) {
    StartupResult result;
    auto s = started({Kind::File, dir_.path("none.ini")}, result);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages,
              Lines{"Could not read " + dir_.path("none.ini") + ": No such file or directory"});
    EXPECT_EQ(s->catalogue.find("N10111"), 38);
    // Zero instead of the built-in 10 shows that the settings step was not reached, while the
    // catalogue was already read.
    EXPECT_EQ(s->session.view.gridStep, 0);
    EXPECT_EQ(s->session.view.viewMaxWidth, 0.0F);
    expectBars(s->session.view.hMov, 0, 0, 0);
    EXPECT_EQ(s->document.startX[1], 0.0F); // no start points laid out
}

TEST_F(ProgramStart, TheWindowAndTheCommandLineStartAlikeFromTheSameSettings) {
    // The Windows file moves the window off the origin, sets a room, stock,
    // prices and colours: everything the settings reach.
    const std::string text = readBytes(dataFile("windows-written.ini"));
    writeBytes(dir_.path("given.ini"), text);
    // The folder has to exist before the file can be written into it, since no start has made it
    // yet.
    QDir().mkpath(QString::fromStdString(dir_.path("config/pellorin")));
    writeBytes(userFile(), text);
    // Both starts use the form that expects no messages, so the file must be complete as well.
    auto window = started({Kind::UserFile, {}});
    auto commandLine = started({Kind::File, dir_.path("given.ini")});
    EXPECT_EQ(window->session.paths.settingsPath, userFile());
    // Shows that the values of the file arrived. Without it two starts that both ignored the file
    // would compare equal.
    EXPECT_EQ(window->document.room.roomPointCount, 4.0F);
    expectSameStart(*window, *commandLine);

    // A first start, which writes the built-in file, is a start with the built-in values.
    QDir(QString::fromStdString(dir_.path("config"))).removeRecursively();
    // Both states are temporaries that live until the comparison is over, so passing them by
    // reference is fine.
    expectSameStart(*started({Kind::UserFile, {}}), *started({Kind::BuiltIn, {}}));
}
