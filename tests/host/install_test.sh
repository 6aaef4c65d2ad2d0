#!/usr/bin/env bash
# Runs scripts/install.sh --no-build for a fresh home folder and checks where everything lands:
# the VST3 and LV2 bundles in ~/.vst3 and ~/.lv2, the application in ~/.local/bin and the user
# manual in the product folder under the Music folder, first ~/Music, then the folder that
# ~/.config/user-dirs.dirs names. The build must be there already (ctest runs after the build).
#   install_test.sh <source folder> <build folder>
set -u
source_dir="$1"
export MENDORA_BUILD_DIR="$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect_file() {
    if [[ -f "$1" ]]; then
        echo "ok: $1"
    else
        echo "FAILED: missing $1"
        failures=$((failures + 1))
    fi
}

run_install() {
    if ! HOME="$1" bash "$source_dir/scripts/install.sh" --no-build > "$work/install.log" 2>&1; then
        echo "FAILED: install.sh exited with an error"
        cat "$work/install.log"
        exit 1
    fi
}

manual_name=MendoraEQ_UserManual_en_Embed.html

# 1. No user-dirs file: the Music folder is ~/Music.
home="$work/home one"
mkdir -p "$home"
run_install "$home"
expect_file "$home/.vst3/MendoraEQAU.vst3/Contents/x86_64-linux/MendoraEQAU.so"
expect_file "$home/.lv2/MendoraEQAU.lv2/libMendoraEQAU.so"
expect_file "$home/.lv2/MendoraEQAU.lv2/manifest.ttl"
expect_file "$home/.lv2/MendoraEQAU.lv2/dsp.ttl"
expect_file "$home/.local/bin/MendoraEQ"
expect_file "$home/Music/velmoran/product/MENDORA_EQ/data/manual/$manual_name"
if [[ ! -x "$home/.local/bin/MendoraEQ" ]]; then
    echo "FAILED: the application is not executable"
    failures=$((failures + 1))
fi
# The manual's web view program, beside the plug-in's binary in each bundle and where the
# installed application looks for it.
for web_view in "$home/.vst3/MendoraEQAU.vst3/Contents/x86_64-linux/MendoraWebView" "$home/.lv2/MendoraEQAU.lv2/MendoraWebView" \
                "$home/.local/libexec/MendoraEQ/MendoraWebView"; do
    if [[ ! -f "$web_view" || ! -x "$web_view" ]]; then
        echo "FAILED: no web view program at $web_view"
        failures=$((failures + 1))
    fi
done
if ! cmp -s "$source_dir/resources/manual/$manual_name" "$home/Music/velmoran/product/MENDORA_EQ/data/manual/$manual_name"; then
    echo "FAILED: the installed manual differs from the shipped one"
    failures=$((failures + 1))
fi

# 2. user-dirs.dirs names an existing Music folder: the manual goes there, as the program
#    looks there; a line naming a missing folder is passed over.
home="$work/home two"
mkdir -p "$home/.config" "$home/Audio files"
cat > "$home/.config/user-dirs.dirs" << 'DIRS'
# written by xdg-user-dirs-update
XDG_DESKTOP_DIR="$HOME/Desktop"
XDG_MUSIC_DIR="$HOME/Not there"
  XDG_MUSIC_DIR="$HOME/Audio files"
DIRS
run_install "$home"
expect_file "$home/Audio files/velmoran/product/MENDORA_EQ/data/manual/$manual_name"
expect_file "$home/.local/bin/MendoraEQ"
if [[ -e "$home/Music" || -e "$home/Not there" ]]; then
    echo "FAILED: the manual went to a folder the program does not read"
    failures=$((failures + 1))
fi

if ((failures)); then
    exit 1
fi
echo "install layout ok"
