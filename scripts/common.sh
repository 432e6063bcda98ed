# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs what is missing and configures a build tree.
set -euo pipefail

PELLORIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PELLORIN_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-svg-dev libgif-dev libpng-dev libtomlplusplus-dev libdxflib-dev fonts-liberation2
    xdg-utils
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    librsvg2-bin desktop-file-utils dpkg-dev shared-mime-info poppler-utils appstream
    locales
    xtrkcad xvfb xauth xdotool openbox python3-ezdxf
)

install_missing_packages() {
    local missing=()
    for pkg in "${PELLORIN_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    if [ ${#missing[@]} -ne 0 ]; then
        echo "Installing: ${missing[*]}"
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null
    fi
    install_german_locale "${sudo[@]}"
}

# The number tests check that a decimal-comma locale reaches neither the files
# nor the windows. Debian's locale-gen rebuilds its archive from
# /etc/locale.gen alone, so the locale is listed there rather than only made
# with localedef, which the next locale-gen (or an upgrade of locales) undoes.
install_german_locale() {
    # grep without -q reads all of the list, so pipefail sees no broken pipe.
    if locale -a 2>/dev/null | grep -ix 'de_DE\.utf-\?8' >/dev/null; then
        return
    fi
    echo "Generating the de_DE.UTF-8 locale"
    if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
        if ! grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen; then
            if grep -qx '# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
                "$@" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
            else
                echo 'de_DE.UTF-8 UTF-8' | "$@" tee -a /etc/locale.gen >/dev/null
            fi
        fi
        "$@" locale-gen >/dev/null
    else
        "$@" localedef -i de_DE -f UTF-8 de_DE.UTF-8
    fi
}

# configure_and_build BUILD_DIR [extra cmake arguments...]
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$PELLORIN_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
