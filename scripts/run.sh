#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Pellorin and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
configure_and_build "$PELLORIN_ROOT/build" -DPELLORIN_TESTS=OFF -DPELLORIN_BENCHMARKS=OFF \
    -DPELLORIN_SANITIZE=OFF
exec "$PELLORIN_ROOT/build/src/app/pellorin" "$@"
