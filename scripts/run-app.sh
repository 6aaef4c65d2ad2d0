#!/usr/bin/env bash
# Installs what is needed, builds the standalone application MendoraEQ and starts it.
# Without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh --target MendoraEQ

app=$(find build -path "*Standalone/MendoraEQ" -type f | head -n 1)
if [[ -n "${DISPLAY:-}" ]]; then
    exec "$app"
else
    exec xvfb-run -a -s "-screen 0 1440x900x24" "$app"
fi
