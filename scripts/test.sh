#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests (GUI tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh

cd build
xvfb-run -a -s "-screen 0 1440x900x24" \
    ctest --output-on-failure --timeout 900 --parallel "$(nproc)" "$@"
