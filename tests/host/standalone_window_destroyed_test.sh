#!/usr/bin/env bash
# The MendoraEQ program's window destroyed by another client (XDestroyWindow, as xdotool's
# windowclose, a broken window manager or a tool does) must end the program as its close button
# does: it must not run on with nothing left to quit it with, and it writes its state on the way
# out. A knob value is typed in and the window destroyed at once, before the value has settled
# long enough to be written while running, so only the orderly end can have written it.
# Exits 77 (skipped) when jackd or xdotool is missing. Needs a display (xvfb-run).
set -u
app="$1"

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/jack_dummy_server.sh"
jack_private_shm "$0" "$@"

require_jack_tools_and_display jackd jack_lsp xdotool
source "$here/support/standalone_session.sh"

start_jack_dummy_server || report_no_jack_server

"$app" > "$work/app.log" 2>&1 &
app_pid=$!
limit=$(deadline_in 30)
until jack_ports -c | grep -q "^   MendoraEQ:in_1"; do
    kill -0 "$app_pid" 2> /dev/null || fail "MendoraEQ exited during start-up"
    before "$limit" || fail "MendoraEQ did not connect its JACK ports within 30 s"
    sleep 0.1
done

# The shown top-level window; looked up until it stays: the program replaces its first window
# while it starts.
own_window() {
    xdotool search --pid "$app_pid" --onlyvisible --name '^MendoraEQ$' 2> /dev/null | head -n 1
}
limit=$(deadline_in 30)
window=""
until [ -n "$window" ] && sleep 1 && [ "$(own_window)" = "$window" ]; do
    before "$limit" || fail "no MendoraEQ window stayed shown within 30 s"
    window=$(own_window)
    sleep 0.2
done

# The GAIN knob's value box, from the window's top-left corner (the 960 x 780 editor below
# the Options strip).
xdotool mousemove --window "$window" 368 247 click 1 sleep 0.3 type -- "-3"
xdotool key Return
xdotool windowclose "$window" 2> "$work/xdotool.log" || fail "xdotool could not destroy the window $window"

limit=$(deadline_in 30)
while kill -0 "$app_pid" 2> /dev/null; do
    before "$limit" || fail "MendoraEQ kept running for 30 s after its window was destroyed"
    sleep 0.1
done
wait "$app_pid"; status=$?; app_pid=""
[ "$status" -eq 0 ] || fail "MendoraEQ ended with status $status after its window was destroyed"

[ -f "$state/window_state.xml" ] || fail "window_state.xml was not written on the way out"
LC_ALL=C grep -a -q 'id="postdsp_gain_db" value="-3.0"' "$state/plugin_state.bin" 2> /dev/null \
    || fail "the typed GAIN was not written on the way out"

echo "PASSED: MendoraEQ ended cleanly, with its state written, when its window was destroyed"
exit 0
