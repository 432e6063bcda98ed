// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/ShoppingList.h"

#include "storage/ShoppingListFile.h"
#include "support/TestState.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

void own(State& s, const char* code, int count, float price) {
    setOwned(s, code, count);
    setPrice(s, code, price);
}

// Passing false leaves owned pieces out of the counts, so the list holds what is still to be
// bought for all tracks together.
std::vector<std::string> listFor(const State& s) {
    return shoppingListLines(s.catalogue, s.stock,
                             detailList(s.catalogue, s.stock, s.document, completeCircuit, false),
                             s.session.view.currencyText);
}

// "Total" and its 34 spaces take the same 39 columns as the spaces here, so the sum starts under
// the first dash.
const std::string rule = std::string(39, ' ') + "-----";

} // namespace

// Two C160 are owned and two are laid, so none is missing: the priced piece gets no line and adds
// nothing to the total.
TEST(ShoppingList, NothingMissingGivesTheFrameOnly) {
    auto s = makeState();
    own(*s, "C160", 2, 4.0F);
    s->session.view.currencyText = "£";
    addPieces(*s, {"C160", "C160"});
    const std::vector<std::string> expected{"SHOPPING LIST", "-------------", "", rule,
                                            "Total" + std::string(34, ' ') + "0£"};
    EXPECT_EQ(listFor(*s), expected);
}

// The left and right curves share one C151 line, and one of the two straights is owned: 3 x 2.5 +
// 1 x 4 + 1 x 0.3 = 11.8.
TEST(ShoppingList, LinesHaveFixedColumnsInCatalogueOrder) {
    auto s = makeState();
    own(*s, "C151L", 0, 2.5F);
    own(*s, "N10110", 0, 0.3F);
    own(*s, "C160", 1, 4.0F);
    s->session.view.currencyText = " EUR";
    addPieces(*s, {"N10110", "C151L", "C151R", "C151L", "C160", "C160"});
    const std::vector<std::string> lines = listFor(*s);
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[3], "    3 x C151  (standard curve 45°)   at 2.5");
    EXPECT_EQ(QString::fromStdString(lines[3]).size(), 43); // characters, not bytes
    EXPECT_EQ(lines[4], "    1 x C160  (standard straight)    at 4");
    // A description longer than its column is cut to 22 characters.
    EXPECT_EQ(lines[5], "    1 x N10110(Pellorin/Ninco conver at 0.3");
    EXPECT_EQ(lines[6], rule);
    EXPECT_EQ(lines[7], "Total" + std::string(34, ' ') + "11.8 EUR");
}

TEST(ShoppingList, FileIsUtf8WithCrLfAndReplacedWhole) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("shoppingList.txt")).toStdString();
    // The first text is longer than the second, so a save that wrote over the old bytes without
    // cutting the file would leave a tail behind.
    ASSERT_TRUE(saveShoppingList(path, {"SHOPPING LIST", "(45°)"}).ok());
    ASSERT_TRUE(saveShoppingList(path, {"A", "B°"}).ok());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A\r\nB\xC2\xB0\r\n"));

    // The folder "no" is not there, so the save fails, and its message must name the path.
    const std::string inMissingFolder = dir.filePath(QStringLiteral("no/such.txt")).toStdString();
    const FileResult r = saveShoppingList(inMissingFolder, {"x"});
    EXPECT_TRUE(r.message.starts_with("Could not save " + inMissingFolder + ": ")) << r.message;
}
