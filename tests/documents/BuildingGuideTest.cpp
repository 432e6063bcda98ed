// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/BuildingGuide.h"

#include "documents/GuideText.h"
#include "documents/PiecePictureCache.h"
#include "documents/PiecePictures.h"
#include "support/GuiApplication.h"
#include "support/TestState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace pellorin {
namespace {

// Checks what writeBuildingGuide and exportBitmap leave in a working folder: a GIF for each
// catalogue piece, track.gif, guide.html and track.bmp. The fixture gives each test a new
// temporary folder, a State whose workingDir points there and a small plan picture. The tests run
// a writer, then read the files back or compare the error text. Failures are provoked by putting a
// folder, a link or an unusable path where the writer wants to go. Counting colours decides
// whether a piece picture must survive the GIF exactly or only nearly.
int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

// Pixels whose colour differs by more than a few steps.
int pixelsOff(const QImage& a, const QImage& b) {
    // Pictures of different sizes give one more than the pixels of a, a number no real count can
    // reach, and no pixel is read outside b.
    if (a.size() != b.size()) {
        return a.width() * a.height() + 1;
    }
    int off = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The sum over the three channels is compared with 24 before the addition to off.
            // Differences of 8, 8 and 8 make 24 and do not count; 9, 8 and 8 make 25 and do.
            off += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                               std::abs(qBlue(p) - qBlue(q)) >
                           24
                       ? 1
                       : 0;
        }
    }
    return off;
}

class BuildingGuide : public testing::Test {
protected:
    // Runs once before the first test of the suite, because Qt needs a GUI application object
    // before text can be painted into pictures.
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a path
        // that was never created.
        ASSERT_TRUE(dir.isValid());
        state->session.paths.workingDir = folder();
        // The stem of this name, "oval", is the title the guide is expected to carry.
        state->session.filePath = folder() + "oval.trk";
        state->session.view.setWindowFromCentre(20.0F, 10.0F, 400.0F);
        // The centre is set apart from the window. The first test draws its expected pieces around
        // the same 20, 10, so the two places must change together.
        state->session.view.viewCentreX = 20.0F;
        state->session.view.viewCentreY = 10.0F;
        state->session.numbersShown = true;
        test::addPieces(*state, {"C160", "C151R", "N10110", "N10102"});
        plan.fill(qRgb(10, 20, 30));
        // One pixel of another colour, off the middle, makes a shifted or mirrored plan differ
        // from this one; a plain fill would hide that.
        plan.setPixel(5, 6, qRgb(200, 100, 0));
    }

    // Ends in a slash because file names are appended to it directly, here and in the paths the
    // tests expect back.
    std::string folder() const { return dir.path().toStdString() + "/"; }
    QString file(const std::string& name) const { return QString::fromStdString(folder() + name); }
    bool exists(const std::string& name) const { return QFileInfo::exists(file(name)); }
    QImage read(const std::string& name) const {
        // QImage equality also compares the pixel format, so the decoded picture is brought to the
        // format of plan first.
        return QImageReader(file(name)).read().convertToFormat(QImage::Format_RGB32);
    }
    // Lists the codes in catalogue order, which the test of a failed picture takes as the order of
    // writing.
    std::vector<std::string> codes() const {
        std::vector<std::string> c;
        for (int j = 0; j < state->catalogue.pieceCount; ++j) {
            c.push_back(state->catalogue.entry(j).code);
        }
        return c;
    }

    // googletest builds a new fixture object for each test, so the folder, state and plan changed
    // by one test do not reach the next. The folder is deleted with the object.
    QTemporaryDir dir;
    std::unique_ptr<State> state = test::makeState();
    QImage plan{337, 337, QImage::Format_RGB32};
};

TEST_F(BuildingGuide, WritesEveryPiecePictureThePlanAndTheGuide) {
    const DocumentResult written = writeBuildingGuide(*state, QImage(), plan);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(written.path, folder() + "guide.html");

    // Draws the same pieces independently of the writer, with the centre from SetUp and the same
    // null background.
    PiecePictures expected(state->catalogue, 20.0F, 10.0F, QImage());
    for (const std::string& code : codes()) {
        QImageReader reader(file(code + ".gif"));
        EXPECT_EQ(reader.format(), "gif") << code;
        const QImage drawn = expected.draw(code);
        const QImage gif = reader.read().convertToFormat(QImage::Format_RGB32);
        // A GIF colour table holds 256 entries, so up to that many colours must come back
        // unchanged.
        if (colourCount(drawn) <= 256) {
            EXPECT_EQ(gif, drawn) << code;
        } else {
            // The big curves' antialiasing brings more shades than a GIF holds.
            EXPECT_LT(pixelsOff(gif, drawn), drawn.width() * drawn.height() / 50) << code;
        }
    }
    // The plan has only two colours, so nothing may be lost and equality is exact.
    EXPECT_EQ(read("track.gif"), plan);

    QFile guide(file("guide.html"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    EXPECT_EQ(guide.readAll().toStdString(),
              guideText(guideLines("oval", state->document, state->catalogue)));
    EXPECT_FALSE(exists("track.bmp"));
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
              static_cast<int>(codes().size()) + 2);
}

TEST_F(BuildingGuide, PiecePicturesFollowTheViewCentreButNotTheUsersColoursOrWindow) {
    ASSERT_TRUE(writeBuildingGuide(*state, QImage(), plan).ok());
    const QImage first = read("C160.gif");
    state->colors = test::makeState()->colors;
    state->colors.colorBackground = rgb(0, 255, 0);
    // The centre stays at 20, 10 while the extent drops from 400 to 80, so only the window differs
    // and the picture must not.
    state->session.view.setWindowFromCentre(20.0F, 10.0F, 80.0F);
    ASSERT_TRUE(writeBuildingGuide(*state, QImage(), plan).ok());
    EXPECT_EQ(read("C160.gif"), first);
}

TEST_F(BuildingGuide, AFailedPictureEndsTheRunAndLeavesTheStateAlone) {
    // A folder in the way of one piece picture.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("C160.gif")));
    // A full copy taken before the run, so the comparisons below see the old values even if the
    // run changes the state.
    const State before = *state;
    const DocumentResult written = writeBuildingGuide(*state, QImage(), plan);
    ASSERT_FALSE(written.ok());
    const std::string prefix = "Could not write " + folder() + "C160.gif: ";
    // Only the start of the message is fixed; the reason after it comes from the failed write and
    // is not spelled out here.
    EXPECT_EQ(written.error.substr(0, prefix.size()), prefix) << written.error;
    EXPECT_EQ(written.error.back(), '.');

    bool reached = false;
    for (const std::string& code : codes()) {
        // Pieces before C160 in the catalogue must have their pictures and those after it must
        // not. C160 itself is skipped, since the folder of that name would count as existing.
        if (code == "C160") {
            reached = true;
            continue;
        }
        EXPECT_EQ(exists(code + ".gif"), !reached) << code;
    }
    // The plan picture and the guide come after the pieces, so a failed piece must leave neither.
    EXPECT_FALSE(exists("track.gif"));
    EXPECT_FALSE(exists("guide.html"));

    EXPECT_EQ(state->document, before.document);
    EXPECT_EQ(state->colors.colorBackground, before.colors.colorBackground);
    EXPECT_EQ(state->colors.colorActive, before.colors.colorActive);
    EXPECT_EQ(state->colors.colorRail, before.colors.colorRail);
    EXPECT_EQ(state->session.numbersShown, before.session.numbersShown);
    EXPECT_EQ(state->session.view.viewLeft, before.session.view.viewLeft);
    EXPECT_EQ(state->session.view.viewTop, before.session.view.viewTop);
    EXPECT_EQ(state->session.view.viewRight, before.session.view.viewRight);
    EXPECT_EQ(state->session.view.viewBottom, before.session.view.viewBottom);
}

TEST_F(BuildingGuide, AFailedPlanPictureLeavesThePiecesAndNoGuide) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("track.gif")));
    const DocumentResult written = writeBuildingGuide(*state, QImage(), plan);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error.find("Could not write " + folder() + "track.gif: "), std::string::npos);
    // N10111 is not among the pieces SetUp lays, so this also shows that pictures are made for the
    // catalogue and not just for the track.
    EXPECT_TRUE(exists("N10111.gif"));
    EXPECT_FALSE(exists("guide.html"));
}

TEST_F(BuildingGuide, AWorkingFolderThatCannotBeWrittenIsReportedBeforeAnything) {
    // An ordinary file that the second case names as if it were a folder.
    QFile plain(file("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        std::string folder;
        std::string reason;
    };
    for (const Case& c :
         {Case{folder() + "missing/", "it does not exist"},
          Case{folder() + "plain/", "it is not a folder"}, Case{"", "no folder is set"}}) {
        state->session.paths.workingDir = c.folder;
        const DocumentResult written = writeBuildingGuide(*state, QImage(), plan);
        // The folder is quoted as given. For the empty one the message therefore has two spaces:
        // "The working folder  cannot be written: no folder is set."
        EXPECT_EQ(written.error,
                  "The working folder " + c.folder + " cannot be written: " + c.reason + ".");
        // The bitmap export must refuse the same folders in the same words.
        EXPECT_EQ(exportBitmap(c.folder, plan).error, written.error);
    }
    // The one entry is the file "plain" made above. Folders are counted too, so creating "missing"
    // would fail here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(),
              1);
}

TEST_F(BuildingGuide, AReadOnlyWorkingFolderIsRefused) {
    // Permission bits do not stop the superuser, so the write would succeed and the test would
    // fail for no fault of the writer.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const DocumentResult written = writeBuildingGuide(*state, QImage(), plan);
    // Write permission returns before the checks, so the temporary folder can be cleaned up
    // whatever their outcome.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the text.
    EXPECT_EQ(written.error.rfind("The working folder " + folder() + " cannot be written: ", 0), 0U)
        << written.error;
    EXPECT_FALSE(exists("C151R.gif"));
}

TEST_F(BuildingGuide, BitmapExportWritesThePlanAsShownAndReplacesTheOldOne) {
    ASSERT_TRUE(writeBuildingGuide(*state, QImage(), plan).ok());
    const QImage gif = read("track.gif");
    // The second round finds the track.bmp of the first in place, so it passes only if the old
    // picture is replaced.
    for (const QRgb fill : {qRgb(1, 2, 3), qRgb(250, 240, 230)}) {
        plan.fill(fill);
        const DocumentResult written = exportBitmap(folder(), plan);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_EQ(written.path, folder() + "track.bmp");
        QImageReader reader(file("track.bmp"));
        EXPECT_EQ(reader.format(), "bmp");
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), plan);
    }
    // The plan has been refilled since the guide was written, so an export that also rewrote
    // track.gif would show here.
    EXPECT_EQ(read("track.gif"), gif);
}

TEST_F(BuildingGuide, AFailedBitmapExportIsReported) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("track.bmp")));
    const DocumentResult written = exportBitmap(folder(), plan);
    EXPECT_EQ(written.error.rfind("Could not write " + folder() + "track.bmp: ", 0), 0U)
        << written.error;
}

// The links an unpacked archive may bring into the working folder, at every
// name the guide and the bitmap export write.
TEST_F(BuildingGuide, ALinkAtAnyNameItWritesIsRefusedAndLeftAlone) {
    QTemporaryDir elsewhere;
    const std::string notes = elsewhere.path().toStdString() + "/notes.txt";
    QFile note(QString::fromStdString(notes));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("notes");
    note.close();
    // Nothing exists at this path. Writing through a link to it would create the file, which the
    // last check rules out.
    const std::string missing = elsewhere.path().toStdString() + "/missing";

    std::vector<std::string> names = buildingGuideFiles(*state);
    ASSERT_EQ(names.size(), codes().size() + 2);
    names.emplace_back("track.bmp");
    // One cache serves all the guide runs, so pictures kept from an earlier run must not bypass
    // the refusal.
    PiecePictureCache cache;
    for (const std::string& name : names) {
        for (const std::string& target : {notes, missing}) {
            const std::string link = folder() + name;
            // symlink fails if the name is taken, so this also requires that the earlier, refused
            // runs wrote nothing under a name still to be tried.
            ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
            const DocumentResult written = name == "track.bmp"
                                               ? exportBitmap(folder(), plan)
                                               : writeBuildingGuide(*state, QImage(), plan, &cache);
            EXPECT_EQ(written.error, "Could not write " + link + ": it is a symbolic link to " +
                                         target + ", which Pellorin does not follow.")
                << name;
            EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink()) << name;
            // Removes the link and not its target, freeing the name for the next target.
            ASSERT_EQ(::unlink(link.c_str()), 0);
        }
    }
    QFile kept(QString::fromStdString(notes));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "notes");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missing)));
}

// The window keeps the piece pictures from one guide to the next; what it
// writes is what a guide from scratch writes, also after the inputs changed.
TEST_F(BuildingGuide, KeptPiecePicturesWriteTheSameFilesAsFreshOnes) {
    QTemporaryDir fresh;
    // Maps each guide file name to its bytes, so comparing two folders compares contents exactly
    // and a mismatch in any file counts.
    const auto filesOf = [this](const std::string& folder) {
        std::map<std::string, QByteArray> bytes;
        for (const std::string& name : buildingGuideFiles(*state)) {
            QFile f(QString::fromStdString(folder + name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
            bytes[name] = f.readAll();
        }
        return bytes;
    };
    QImage background(40, 30, QImage::Format_RGB32);
    background.fill(qRgb(0, 90, 200));
    PiecePictureCache cache;
    struct Step {
        const char* name;
        float centreX;
        QImage background;
    };
    for (const Step& step :
         {Step{"first", 20.0F, QImage()}, Step{"again", 20.0F, QImage()},
          Step{"new centre", -35.5F, QImage()}, Step{"background", -35.5F, background}}) {
        state->session.view.viewCentreX = step.centreX;
        state->session.paths.workingDir = folder();
        ASSERT_TRUE(writeBuildingGuide(*state, step.background, plan, &cache).ok());
        // The second run uses the same state without a cache and in another folder, giving the
        // reference to compare with.
        state->session.paths.workingDir = fresh.path().toStdString() + "/";
        ASSERT_TRUE(writeBuildingGuide(*state, step.background, plan).ok());
        EXPECT_EQ(filesOf(folder()), filesOf(fresh.path().toStdString() + "/")) << step.name;
    }
    // The background changed in place is a new background.
    background.fill(qRgb(200, 0, 0));
    // The size and the variable are the same as in the last step and only the pixels differ, so a
    // cache going by size alone would hand out the blue pictures.
    state->session.paths.workingDir = folder();
    ASSERT_TRUE(writeBuildingGuide(*state, background, plan, &cache).ok());
    state->session.paths.workingDir = fresh.path().toStdString() + "/";
    ASSERT_TRUE(writeBuildingGuide(*state, background, plan).ok());
    EXPECT_EQ(filesOf(folder()), filesOf(fresh.path().toStdString() + "/"));
}

} // namespace
} // namespace pellorin
