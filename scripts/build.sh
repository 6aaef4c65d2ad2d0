#!/usr/bin/env bash
# Configures and builds MendoraEQ into build/ (incremental; ccache keeps a second build cheap).
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build-configure.log 2>&1 || {
    cat build-configure.log >&2
    echo "MendoraEQ build: CMake configuration failed (see above)" >&2
    exit 1
}
cmake --build build --parallel "$jobs" "$@"
