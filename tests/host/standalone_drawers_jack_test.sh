#!/usr/bin/env bash
# Runs the standalone program's drawer test of the GUI test program against a dummy JACK
# server: the test builds the standalone window on JACK, feeds it a tone and un-mutes the input
# from the audio settings drawer. Exits 77 (skipped) when jackd is missing. Needs a display.
set -u
tests="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/jack_dummy_server.sh"
jack_private_shm "$0" "$@"

require_jack_tools_and_display jackd jack_lsp jack_connect jack_simple_client

work=$(mktemp -d)
jack_pid=""
cleanup() {
    [ -n "$jack_pid" ] && stop_process "$jack_pid" 10
    rm -rf "$work"
}
trap cleanup EXIT

start_jack_dummy_server || report_no_jack_server

MENDORA_JACK_SERVER_UP=1 "$tests" --gtest_filter='StandaloneOnJack.*' > "$work/test.log" 2>&1
status=$?
cat "$work/test.log"
grep -q "\[  SKIPPED \]" "$work/test.log" && { echo "FAILED: the test skipped with a server running"; exit 1; }
[ "$status" -eq 0 ] || { echo "--- jackd"; cat "$work/jackd.log"; exit 1; }
exit 0
