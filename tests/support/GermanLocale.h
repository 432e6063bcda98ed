// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace pellorin::test {

// The C library switched to a decimal-comma locale for one scope, as a Qt
// program is when the user's environment asks for German.
class GermanLocale {
public:
    GermanLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    bool active() const { return active_; }

    // scripts/test.sh generates the locale and sets this, so that there a
    // missing locale fails instead of passing unseen.
    static bool required() { return std::getenv("PELLORIN_REQUIRE_GERMAN_LOCALE") != nullptr; }

private:
    std::string saved_;
    bool active_ = false;
};

} // namespace pellorin::test

// Opens a test body under the German locale, or skips the test (fails it
// under scripts/test.sh) when the locale is not installed.
#define PELLORIN_UNDER_GERMAN_LOCALE(guard)                                                        \
    const ::pellorin::test::GermanLocale guard;                                                    \
    if (!guard.active()) {                                                                         \
        if (::pellorin::test::GermanLocale::required()) {                                          \
            FAIL() << "no de_DE.UTF-8 locale installed";                                           \
        }                                                                                          \
        GTEST_SKIP() << "no de_DE.UTF-8 locale installed (scripts/test.sh generates it)";          \
    }
