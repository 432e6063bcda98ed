/*
 * Looks up pairs of a piece code and the code before it in one catalogue, and checks which way a
 * converter runs, which system follows it and which system it gives when selected.
 */
#include "drawing/TrackSystem.h"

#include "support/TestState.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace pellorin {
namespace {

TEST(TrackSystem, ConverterDirectionAndTheSystemOnEitherSide) {
    constexpr auto S = TrackSystem::Scalextric;
    constexpr auto N = TrackSystem::Ninco;
    const auto state = test::makeState();
    const PieceTable& t = state->catalogue;
    struct Case {
        const char* code;
        const char* previous;
        bool leadsBack;
        std::optional<TrackSystem> after;
        std::optional<TrackSystem> selected;
    };
    // The previous code is judged without its own predecessor, so N10110 after N10110 counts as
    // coming from N and leads back to S, as after N10102. Codes match by case, so n10110 gives no
    // system.
    for (const Case& c : {
             Case{"N10110", "N10102", true, S, N},
             Case{"N10110", "N10110", true, S, N},
             Case{"N10110", "C160", false, N, S},
             // At the start, or after an unknown code, it opens into Ninco.
             Case{"N10110", "", false, N, N},
             Case{"N10110", "X1", false, N, N},
             Case{"C160", "N10102", false, S, S},
             Case{"N10102", "C160", false, N, N},
             Case{"n10110", "N10102", false, std::nullopt, std::nullopt},
             Case{"", "", false, std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(std::string(c.code) + " after '" + c.previous + "'");
        EXPECT_EQ(converterLeadsBack(t, c.code, c.previous), c.leadsBack);
        EXPECT_EQ(systemAfter(t, c.code, c.previous), c.after);
        EXPECT_EQ(systemOfSelected(t, c.code, c.previous), c.selected);
    }
}

} // namespace
} // namespace pellorin
