#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Pellorin twice and runs the whole test
# suite in each: with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-test, and as a packager builds it (Release, the processor-specific
# clones of the raster painters included) in build-release-test. Then a
# short run of the fuzzers.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
for build in test release-test; do
    dir="$PELLORIN_ROOT/build-$build"
    if [ "$build" = test ]; then
        # Line tables are all a sanitizer's report needs; full debug
        # information would take a third of the build's time.
        configure_and_build "$dir" -DPELLORIN_SANITIZE=ON -DPELLORIN_TESTS=ON \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    else
        configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Release -DPELLORIN_TESTS=ON \
            -DPELLORIN_BENCHMARKS=OFF
    fi
    echo "Tests in build-$build"
    # The locale tests fail here instead of skipping when the locale is missing.
    (cd "$dir" && PELLORIN_REQUIRE_GERMAN_LOCALE=1 ctest --output-on-failure --parallel "$(nproc)" "$@")
done
"$PELLORIN_ROOT/scripts/fuzz.sh" --smoke
