# Shared by run.sh and test.sh: installs what is missing and configures a build tree.
set -euo pipefail

PELLORIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PELLORIN_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-svg-dev libgif-dev libpng-dev fonts-liberation2 xdg-utils
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    librsvg2-bin desktop-file-utils dpkg-dev shared-mime-info poppler-utils
    locales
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
    # The number tests check that a comma-decimal locale does not reach the files.
    if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
        echo "Generating the de_DE.UTF-8 locale"
        "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
    fi
}

# configure_and_build BUILD_DIR [extra cmake arguments...]
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$PELLORIN_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
