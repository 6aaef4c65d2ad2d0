#!/usr/bin/env bash
# Installs what MendoraEQ needs to build, test and run on Debian 12. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config git lld
    juce-modules-source
    libfftw3-dev
    libasound2-dev libjack-jackd2-dev
    libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev
    libcurl4-openssl-dev libgtk-3-dev libwebkit2gtk-4.0-dev libgl-dev
    lv2-dev ladspa-sdk
    fonts-noto-cjk fonts-ipafont-gothic fonts-ipaexfont-gothic fonts-vlgothic fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libebur128-dev libzita-convolver-dev libxml2-dev rapidjson-dev
    clang libfuzzer-14-dev libclang-rt-14-dev
    xvfb xauth openbox x11-utils xdotool jackd2 jalv lilv-utils
    python3-numpy python3-scipy
    nodejs
)
# The page-script checks need npm. Debian's package comes with Debian's nodejs; a node that
# brings its own npm (NodeSource's, for one) conflicts with it and is kept.
command -v npm > /dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
    if [[ $(id -u) -ne 0 ]] && ! command -v sudo > /dev/null; then
        echo "MendoraEQ set-up: these packages are missing and this user cannot install them:" >&2
        printf '  %s\n' "${missing[@]}" >&2
        exit 1
    fi
    as_root=()
    [[ $(id -u) -ne 0 ]] && as_root=(sudo)
    echo "MendoraEQ set-up: installing ${missing[*]}"
    # Through env, so that sudo keeps the setting: jackd2 would otherwise ask about realtime
    # scheduling and wait for an answer.
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"; then
        echo "MendoraEQ set-up: apt-get could not install: ${missing[*]}" >&2
        exit 1
    fi
fi

# Name the package behind each tool the build cannot do without, rather than letting CMake fail.
check() {
    local what="$1" package="$2"
    if ! eval "$what" > /dev/null 2>&1; then
        echo "MendoraEQ set-up: $package is missing or broken (apt-get install $package)" >&2
        exit 1
    fi
}
check "command -v cmake" cmake
check "command -v g++" build-essential
check "ls /usr/lib/*/cmake/JUCE-7.0.5/JUCEConfig.cmake" juce-modules-source
check "pkg-config --exists fftw3" libfftw3-dev
check "ls /usr/lib/*/cmake/GTest/GTestConfig.cmake" libgtest-dev
check "ls /usr/lib/*/cmake/benchmark/benchmarkConfig.cmake" libbenchmark-dev
check "ls /usr/include/rapidjson/reader.h" rapidjson-dev
check "command -v clang++" clang
check "ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" libclang-rt-14-dev
check "command -v xvfb-run" xvfb

check "command -v xdotool" xdotool
check "command -v node" nodejs
check "command -v npm" npm

# The page-script checks run under node with jsdom from the npm registry. Installed again only
# when the lock file changed since the last install.
js=tests/js
cd "$(dirname "$0")/.."
if [[ ! -f $js/node_modules/.package-lock.json || $js/package-lock.json -nt $js/node_modules/.package-lock.json ]]; then
    if ! npm ci --prefix "$js" --no-audit --no-fund --silent; then
        echo "MendoraEQ set-up: npm could not install the page-script checks' packages (npm ci --prefix $js)" >&2
        exit 1
    fi
fi
if ! (cd "$js" && node -e 'require("jsdom")' > /dev/null 2>&1); then
    echo "MendoraEQ set-up: node cannot load jsdom from $js/node_modules (npm ci --prefix $js)" >&2
    exit 1
fi
