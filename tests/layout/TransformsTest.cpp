#include "layout/Transforms.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

TEST(Transforms, MirrorAndInvertUndoThemselves) {
    auto s = makeState();
    addPieces(*s, {"C151L", "C160", "C153R"});

    EXPECT_TRUE(mirrorTrack(s->document, s->session.selection));
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C151R", "C160", "C153L"}));
    mirrorTrack(s->document, s->session.selection);
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C151L", "C160", "C153R"}));

    s->document.code(0, 0) = "C160";
    s->document.code(0, 1) = "C151L";
    EXPECT_TRUE(invertTrack(s->document, s->session.selection));
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C153L", "C151R", "C160"}));
    EXPECT_EQ(s->session.selection.trackCursor[0], 2); // same index, now another element
    invertTrack(s->document, s->session.selection);
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C160", "C151L", "C153R"}));
}

TEST(Transforms, NothingChangesWhileAllIsSelected) {
    auto s = makeState();
    addPieces(*s, {"C151L", "C160"});
    selectAll(s->session.selection);
    EXPECT_FALSE(mirrorTrack(s->document, s->session.selection));
    EXPECT_FALSE(invertTrack(s->document, s->session.selection));
    EXPECT_FALSE(modifyTrack(s->document, s->session.selection, ModifyEntry::C8010));
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C151L", "C160"}));
}

TEST(Transforms, ModifyTrackReplacesTheCurrentElement) {
    struct Case {
        const char* before;
        ModifyEntry entry;
        const char* after;
    };
    const Case cases[] = {
        {"C8010R", ModifyEntry::C151, "C151R"},    {"C8010L", ModifyEntry::C151, "C151L"},
        {"C151R", ModifyEntry::C8010, "C8010R"},   {"C151L", ModifyEntry::C8010, "C8010L"},
        {"C160", ModifyEntry::C8006, "C8006"},     {"C159", ModifyEntry::C277, "C277"},
        {"N10102", ModifyEntry::N10111, "N10111"}, {"C160", ModifyEntry::C160, "C160"},
    };
    for (const Case& c : cases) {
        auto s = makeState();
        addPieces(*s, {"C157", c.before});
        EXPECT_TRUE(modifyTrack(s->document, s->session.selection, c.entry));
        EXPECT_EQ(s->document.code(0, 1), c.after) << c.before;
        EXPECT_EQ(s->document.code(0, 0), "C157");
    }
}

TEST(Transforms, ModifyTrackWithoutCurrentElementDoesNothing) {
    auto s = makeState();
    addPieces(*s, {"C160"});
    deleteElement(s->document, s->session.selection);
    EXPECT_FALSE(modifyTrack(s->document, s->session.selection, ModifyEntry::C164));
    EXPECT_EQ(s->document.trackLast[0], -1);
}

TEST(Transforms, ModifyTrackAvailabilityTable) {
    using E = ModifyEntry;
    auto enabled = [](std::string_view code) {
        std::vector<E> on;
        const auto a = modifyTrackAvailability(code);
        for (int i = 0; i < modifyEntryCount; ++i) {
            if (a[static_cast<std::size_t>(i)]) {
                on.push_back(static_cast<E>(i));
            }
        }
        return on;
    };
    const std::vector<E> straights{E::C160,  E::C164,  E::C248, E::C8005,
                                   E::C8006, E::C8007, E::C8009};
    for (const char* code : {"C160", "C164", "C248", "C8005", "C8006", "C8007", "C8009"}) {
        EXPECT_EQ(enabled(code), straights) << code;
    }
    for (const char* code : {"C159", "C277", "C367"}) {
        EXPECT_EQ(enabled(code), (std::vector<E>{E::C159, E::C277, E::C367})) << code;
    }
    for (const char* code : {"C151L", "C151R", "C8010L", "C8010R"}) {
        EXPECT_EQ(enabled(code), (std::vector<E>{E::C151, E::C8010})) << code;
    }
    EXPECT_EQ(enabled("N10111"), (std::vector<E>{E::N10102, E::N10111}));
    for (const char* code : {"C157", "C151", "N10105L", "", "c160"}) {
        EXPECT_TRUE(enabled(code).empty()) << code;
    }
    EXPECT_STREQ(modifyEntries()[static_cast<int>(E::C8009)].caption,
                 "C8009 - straight chicane extension");
}

TEST(Transforms, TrackSystemMenuCaptionNamesTheOtherSystem) {
    EXPECT_EQ(trackSystemMenuCaption(false), "Use Ninco Track");
    EXPECT_EQ(trackSystemMenuCaption(true), "Use Scalextric Track");
}
