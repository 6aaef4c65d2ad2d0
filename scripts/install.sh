#!/usr/bin/env bash
# Builds MendoraEQ where needed and installs it for the current user, through CMake's install
# rules (cmake/MendoraInstall.cmake):
#   the VST3 plug-in       ~/.vst3/MendoraEQAU.vst3
#   the LV2 plug-in        ~/.lv2/MendoraEQAU.lv2
#   the application        ~/.local/bin/MendoraEQ
#   the user manual        <Music>/velmoran/product/MENDORA_EQ/data/manual/
# <Music> is the folder the program itself uses: XDG_MUSIC_DIR from ~/.config/user-dirs.dirs
# when that names an existing folder, else ~/Music.
#
#   scripts/install.sh [build options]   e.g. --parallel 3, passed on to scripts/build.sh
#   scripts/install.sh --no-build        installs what the build folder already holds
# MENDORA_BUILD_DIR names another build folder for --no-build (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
build=1
if [[ "${1:-}" == "--no-build" ]]; then
    build=0
    build_dir=${MENDORA_BUILD_DIR:-build}
    shift
fi

if ((build)); then
    bash scripts/setup.sh
    bash scripts/build.sh --target MendoraEQAU_VST3 MendoraEQAU_LV2 MendoraEQAU_Standalone "$@"
elif [[ ! -f "$build_dir/cmake_install.cmake" ]]; then
    echo "MendoraEQ install: $build_dir holds no build; run scripts/install.sh without --no-build" >&2
    exit 1
fi

# The user's Music folder, found the way the program finds it (JUCE's userMusicDirectory):
# the first XDG_MUSIC_DIR line of ~/.config/user-dirs.dirs that names an existing folder.
music_folder() {
    local line dir
    if [[ -r "$HOME/.config/user-dirs.dirs" ]]; then
        while IFS= read -r line || [[ -n "$line" ]]; do
            line="${line#"${line%%[![:space:]]*}"}"
            [[ "$line" == XDG_MUSIC_DIR* ]] || continue
            dir="${line#*=}"
            dir="${dir//\$HOME/$HOME}"
            dir="${dir#"${dir%%[![:space:]]*}"}"
            dir="${dir%"${dir##*[![:space:]]}"}"
            if [[ "$dir" == \"*\" || "$dir" == \'*\' ]]; then
                dir="${dir:1:${#dir}-2}"
            fi
            if [[ -d "$dir" ]]; then
                printf '%s\n' "$dir"
                return
            fi
        done < "$HOME/.config/user-dirs.dirs"
    fi
    printf '%s\n' "$HOME/Music"
}

product_folder="$(music_folder)/velmoran/product/MENDORA_EQ"

install_part() {
    local component=$1 prefix=$2
    cmake --install "$build_dir" --component "$component" --prefix "$prefix" > /dev/null || {
        echo "MendoraEQ install: could not install the $component into $prefix" >&2
        exit 1
    }
}

install_part vst3 "$HOME/.vst3"
install_part lv2 "$HOME/.lv2"
install_part application "$HOME/.local"
install_part manual "$product_folder"

echo "MendoraEQ installed:"
echo "  VST3 plug-in  $HOME/.vst3/MendoraEQAU.vst3"
echo "  LV2 plug-in   $HOME/.lv2/MendoraEQAU.lv2"
echo "  application   $HOME/.local/bin/MendoraEQ"
echo "  user manual   $product_folder/data/manual"
