#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests (GUI tests under Xvfb).
# A test that skips for want of a tool or service (it says "MENDORA-SKIP-TOOL: ...") fails the
# run: set-up installs every one of them. A skip for what the machine itself lacks, such as a
# sound card's mixer ("MENDORA-SKIP-MACHINE: ..."), stays a skip and is named at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh

cd build
log=Testing/Temporary/LastTest.log
rm -f "$log"
status=0
xvfb-run -a -s "-screen 0 1440x900x24" \
    ctest --output-on-failure --timeout 900 --parallel "$(nproc)" "$@" || status=$?

# Each test's output follows its "n/m Testing: name" line in ctest's log.
skips() { # marker
    [[ -f $log ]] || return 0
    awk -v marker="$1: " '
        /^[0-9]+\/[0-9]+ Testing: / { name = $3 }
        index($0, marker) { reason = substr($0, index($0, marker) + length(marker)); print "  " name ": " reason }
    ' "$log" | sort -u
}

machine=$(skips MENDORA-SKIP-MACHINE)
if [[ -n $machine ]]; then
    echo "Skipped for what this machine lacks:"
    echo "$machine"
fi
tools=$(skips MENDORA-SKIP-TOOL)
if [[ -n $tools ]]; then
    echo "FAILED: tests skipped for want of a tool or service that scripts/setup.sh provides:" >&2
    echo "$tools" >&2
    status=1
fi
exit "$status"
