// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ColorPalette.h"

#include "drawing/RecordingSurface.h"
#include "support/RecordedOps.h"

#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Checks the colour table's cell layout and the small preview that shows a set of colours. The
// palette test compares plain values, while the preview test draws into a RecordingSurface and
// reads the recorded operations back by kind. List sizes are asserted before an element is read,
// so a missing operation ends the test instead of indexing past the list.
TEST(ColorPalette, IndexRunsDownEachColumn) {
    struct Case {
        int index;
        int column;
        int row;
        Rgb color;
    };
    // A column holds six cells, so index = 6 * column + row: 26 is column 4, row 2, and going from
    // 5 to 6 crosses into the next column.
    const Case cases[] = {
        {0, 0, 0, rgb(255, 255, 255)}, {5, 0, 5, rgb(0, 0, 0)},      {6, 1, 0, rgb(255, 192, 192)},
        {8, 1, 2, rgb(255, 0, 0)},     {17, 2, 5, rgb(128, 64, 64)}, {26, 4, 2, rgb(0, 255, 0)},
        {38, 6, 2, rgb(0, 0, 255)},    {47, 7, 5, rgb(64, 0, 64)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paletteCell(c.index).column, c.column) << c.index;
        EXPECT_EQ(paletteCell(c.index).row, c.row) << c.index;
        EXPECT_EQ(paletteColors[static_cast<std::size_t>(c.index)], c.color) << c.index;
    }
}

TEST(ColorPreview, ClearsInTheBackgroundAndDrawsFiveLines) {
    // Six different reds, so a line drawn with a neighbouring field's colour fails.
    const Colors colors{rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0),
                        rgb(4, 0, 0), rgb(5, 0, 0), rgb(6, 0, 0)};
    RecordingSurface s;
    drawColorPreview(colors, s);
    const auto clears = test::opsOfKind(s, SurfaceOp::Kind::Clear);
    ASSERT_EQ(clears.size(), 1U);
    EXPECT_EQ(clears[0].color, colors.colorBackground);
    const auto scales = test::opsOfKind(s, SurfaceOp::Kind::Scale);
    ASSERT_EQ(scales.size(), 1U);
    EXPECT_TRUE(test::sameSegment({scales[0].x1, scales[0].y1, scales[0].x2, scales[0].y2},
                                  {0, 60, 60, 0}));
    const auto lines = test::opsOfKind(s, SurfaceOp::Kind::Line);
    ASSERT_EQ(lines.size(), 5U);
    // The order counts too: line i must be entry i.
    const struct {
        float y;
        Rgb color;
    } expected[] = {{7, colors.colorRail},
                    {17, colors.colorNonOwned},
                    {27, colors.colorOwned},
                    {37, colors.colorInactive},
                    {47, colors.colorActive}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(test::sameSegment({lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2},
                                      {5, expected[i].y, 55, expected[i].y}))
            << i;
        EXPECT_EQ(lines[i].color, expected[i].color) << i;
    }
}

} // namespace
} // namespace pellorin
