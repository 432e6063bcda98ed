// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PictureFile.h"

#include "documents/PictureMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace pellorin {
namespace {

// Pictures are written into a temporary folder with writePicture and read back through Qt, so the
// tests judge what a decoder finds in the file. The format is settled apart from the writing:
// pictureFormatOf derives it from a path, while writePicture takes it as an argument. The tests
// parameterised by FormatCase run once each for BMP, PNG and GIF on the small corners() picture.
// The memory test touches no disk: it compares the text pictureMemoryProblem gives for a size and
// a byte limit, where an empty text means the picture fits.
TEST(PictureFile, TheExtensionNamesTheFormatInAnyCase) {
    struct Case {
        const char* path;
        std::optional<PictureFormat> format;
    };
    // The last dot of the file name decides: "a.b.Gif" is a GIF and "plan.gif.txt" is nothing
    // known. A dot in a folder name does not count, nor does a bare "gif" without a dot.
    const Case cases[] = {
        {"plan.bmp", PictureFormat::Bmp},
        {"/out/PLAN.PNG", PictureFormat::Png},
        {"a.b.Gif", PictureFormat::Gif},
        {"plan.jpg", std::nullopt},
        {"plan", std::nullopt},
        {"gif", std::nullopt},
        {"pictures.gif/plan", std::nullopt},
        {"plan.gif.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureFormatOf(c.path), c.format) << c.path;
    }
}

// A picture with a colour in every corner, so that a flipped or shifted
// picture shows.
QImage corners() {
    // Five colours in all, so even a GIF palette of 256 holds the picture without loss. The
    // unequal sides make swapped axes show as a wrong size.
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(4, 0, qRgb(0, 255, 0));
    image.setPixel(0, 2, qRgb(0, 0, 255));
    image.setPixel(4, 2, qRgb(10, 20, 30));
    return image;
}

TEST(PictureFile, PngLevelsChangeTheSizeNotThePixels) {
    // Stripes of many colours, which zlib packs better the harder it tries.
    QImage image(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, ((x + y) / 5) % 256));
        }
    }
    QTemporaryDir dir;
    // Starting from the largest value lets level 0 pass the size comparison without a special
    // case.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (const int level : {0, 1, 9}) {
        const QString path = dir.filePath(QStringLiteral("level%1.png").arg(level));
        ASSERT_TRUE(writePicture(path.toStdString(), image, PictureFormat::Png, level).ok());
        // The reader picks its own pixel format, so the picture is brought back to RGB32 before
        // comparing.
        EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), image) << level;
        const qint64 size = QFileInfo(path).size();
        // Strictly smaller: a level that never reached the encoder would give equal sizes and fail
        // here.
        EXPECT_LT(size, previous) << level;
        previous = size;
    }
}

// The name becomes the suffix of the test name, so it must be unique and hold only letters, digits
// and underscores.
struct FormatCase {
    const char* name;
    PictureFormat format;
    const char* qtFormat; // what Qt's reader sees in the file
};

class PictureFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, WritesThePictureInItsFormat) {
    const FormatCase& c = GetParam();
    QTemporaryDir dir;
    // The format comes from the caller, not from the file name.
    const QString path = dir.filePath("picture.out");
    ASSERT_TRUE(writePicture(path.toStdString(), corners(), c.format).ok());
    QImageReader reader(path);
    // Must come before read(): once the only image has been read, format() has nothing left to
    // look at and comes back empty.
    EXPECT_EQ(reader.format(), QByteArray(c.qtFormat));
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(read, corners());
}

TEST_P(PictureFormats, FailureLeavesNoFileAndKeepsAnOldOne) {
    const FormatCase& c = GetParam();
    QTemporaryDir dir;
    const std::string missing = dir.filePath("no/folder/picture").toStdString();
    const FileResult written = writePicture(missing, corners(), c.format);
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the reason after the colon open.
    EXPECT_EQ(written.message.rfind("Could not save " + missing + ": ", 0), 0U) << written.message;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));

    const QString old = dir.filePath("old");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    // The target exists and can be written, so here the null picture itself is the cause of the
    // failure.
    const FileResult empty = writePicture(old.toStdString(), QImage(), c.format);
    EXPECT_EQ(empty.message.rfind("Could not save " + old.toStdString() + ": ", 0), 0U)
        << empty.message;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left
}

INSTANTIATE_TEST_SUITE_P(All, PictureFormats,
                         testing::Values(FormatCase{"Bmp", PictureFormat::Bmp, "bmp"},
                                         FormatCase{"Png", PictureFormat::Png, "png"},
                                         FormatCase{"Gif", PictureFormat::Gif, "gif"}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PictureMemory, APictureThatCannotBeHeldIsNamedBySize) {
    constexpr std::size_t megabyte = 1024 * 1024;
    struct Case {
        QSize size;
        std::size_t limit;
        bool fits;
    };
    // At four bytes a pixel 4096 x 4096 takes 64 megabytes, yet 100 must be refused and 200
    // accepted, so the check asks for more than one copy of the pixels. 337 x 337 takes 454,276
    // bytes and must fit in one megabyte, which caps the demand at about 2.3 times the pixels.
    for (const Case& c :
         {Case{QSize(4096, 4096), 200 * megabyte, true},
          Case{QSize(4096, 4096), 100 * megabyte, false}, Case{QSize(337, 337), megabyte, true},
          Case{QSize(1, 1), 0, false},
          // More bytes than an address holds.
          Case{QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
               std::numeric_limits<std::size_t>::max(), false}}) {
        // With both sides at 2^31 - 1, one copy already comes within 2^34 bytes of 2^64. A demand
        // beyond that must not wrap round to a small number, since the largest possible limit
        // would then let it through.
        const std::string problem = pictureMemoryProblem(c.size, c.limit);
        EXPECT_EQ(problem, c.fits ? std::string()
                                  : "not enough memory for a " + std::to_string(c.size.width()) +
                                        " x " + std::to_string(c.size.height()) + " picture")
            << c.size.width() << " at " << c.limit;
    }
}

} // namespace
} // namespace pellorin
