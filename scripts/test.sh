#!/usr/bin/env bash
# Installs what is missing, builds Pellorin with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
configure_and_build "$PELLORIN_ROOT/build-test" -DPELLORIN_SANITIZE=ON -DPELLORIN_TESTS=ON
cd "$PELLORIN_ROOT/build-test"
# The locale tests fail here instead of skipping when the locale is missing.
export PELLORIN_REQUIRE_GERMAN_LOCALE=1
ctest --output-on-failure --parallel "$(nproc)" "$@"
"$PELLORIN_ROOT/scripts/fuzz.sh" --smoke
