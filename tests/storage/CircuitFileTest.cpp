// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/CircuitFile.h"

#include "support/TestState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// A circuit file of two elements on track 1, the second raised.
std::string sample() {
    auto s = makeState();
    addPieces(*s, {"C160", "C8210"});
    s->document.setHeight(0, 1, 4.5F);
    return circuitFileText(s->document, s->session.view);
}

// The sample with its JSON changed.
std::string edited(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(sample())).object();
    edit(o);
    return QJsonDocument(o).toJson().toStdString();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct DamagedCase {
    const char* name;
    std::string text;
    const char* error;
};

class DamagedCircuitFile : public ::testing::TestWithParam<DamagedCase> {};

} // namespace

TEST(CircuitFile, ASampleReadsBack) {
    const TrackFileParse p = parseCircuitFile(sample(), "c.pellorin");
    ASSERT_TRUE(p.data) << p.error;
    EXPECT_EQ(p.data->tracks[0].codes, (std::vector<std::string>{"C160", "C8210"}));
    EXPECT_EQ(p.data->tracks[0].heights, (std::vector<float>{0.0F, 4.5F}));
    EXPECT_TRUE(isCircuitFileText("\n  {"));
    EXPECT_FALSE(isCircuitFileText("[Settings]\r\n"));
    EXPECT_TRUE(isCircuitFilePath("/a/b.Pellorin"));
    EXPECT_FALSE(isCircuitFilePath("/a/pellorin"));
    EXPECT_FALSE(isCircuitFilePath("/a/b.trk"));
}

// Every damage is refused in one line that names the file and what is wrong.
TEST_P(DamagedCircuitFile, IsRefusedInOneLine) {
    const TrackFileParse p = parseCircuitFile(GetParam().text, "c.pellorin");
    EXPECT_FALSE(p.data);
    EXPECT_EQ(p.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    CircuitFile, DamagedCircuitFile,
    ::testing::Values(
        DamagedCase{"CutShort", sample().substr(0, 120), "c.pellorin, line 8: unterminated object"},
        DamagedCase{"NotACircuit", "{\"format\": \"something else\"}",
                    "c.pellorin: not a Pellorin circuit file"},
        DamagedCase{"ALaterVersion", replaced(sample(), "\"version\": 1", "\"version\": 2"),
                    "c.pellorin: written by a later Pellorin (version 2); this one reads "
                    "version 1"},
        DamagedCase{"AnUnknownMember",
                    replaced(sample(), "\"code\": \"C160\"", "\"code\": \"C160\", \"colour\": 3"),
                    "c.pellorin: Track 1, element 0: no member \"colour\" in this version"},
        DamagedCase{"AHeightAboveTheRange",
                    replaced(sample(), "\"height\": 4.5", "\"height\": 1000.5"),
                    "c.pellorin: Track 1, element 1: 1000.5 is not a height from 0 to 1000 cm"},
        DamagedCase{"ANegativeHeight", replaced(sample(), "\"height\": 4.5", "\"height\": -1"),
                    "c.pellorin: Track 1, element 1: -1 is not a height from 0 to 1000 cm"},
        DamagedCase{"AHeightThatIsNoNumber",
                    replaced(sample(), "\"height\": 4.5", "\"height\": \"high\""),
                    "c.pellorin: Track 1, element 1: \"height\" is not a number"},
        DamagedCase{"ACodeMissing", replaced(sample(), "\"code\": \"C160\",", ""),
                    "c.pellorin: Track 1, element 0: \"code\" is missing"},
        DamagedCase{"ACrossingLaidTwice",
                    replaced(replaced(sample(), "\"code\": \"C160\"",
                                      "\"code\": \"C160\", \"crossing\": 3"),
                             "\"code\": \"C8210\"", "\"code\": \"C8210\", \"crossing\": 3"),
                    "c.pellorin: Track 1, element 1: crossing 3 is laid twice"},
        DamagedCase{"APassThatIsACrossing",
                    replaced(sample(), "\"code\": \"C160\"",
                             "\"code\": \"C160\", \"crossing\": 3, \"passes\": 4"),
                    "c.pellorin: Track 1, element 0: an element is a crossing or passes over "
                    "one, not both"},
        DamagedCase{"TwoTracks", edited([](QJsonObject& o) {
                        QJsonArray tracks = o["tracks"].toArray();
                        tracks.removeLast();
                        o["tracks"] = tracks;
                    }),
                    "c.pellorin: \"tracks\" does not hold three tracks"},
        DamagedCase{"AScrollValueOutOfRange", edited([](QJsonObject& o) {
                        QJsonObject view = o["view"].toObject();
                        QJsonObject bar = view["horizontalBar"].toObject();
                        bar["minimum"] = -40000;
                        view["horizontalBar"] = bar;
                        o["view"] = view;
                    }),
                    "c.pellorin: view, horizontalBar: \"minimum\" is not a whole number from "
                    "-32768 to 32767"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(CircuitFile, MoreThanATrackHoldsIsRefused) {
    const std::string text = edited([](QJsonObject& o) {
        QJsonArray tracks = o["tracks"].toArray();
        QJsonObject first = tracks[0].toObject();
        QJsonArray elements;
        for (int i = 0; i <= maxElements; ++i) {
            elements.append(QJsonObject{{"code", "C160"}});
        }
        first["elements"] = elements;
        tracks[0] = first;
        o["tracks"] = tracks;
    });
    const TrackFileParse p = parseCircuitFile(text, "c.pellorin");
    EXPECT_EQ(p.error, "c.pellorin: Track 1: \"elements\" has more than 501 entries");
}
