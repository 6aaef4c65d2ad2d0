#!/usr/bin/env bash
# An unclean end (SIGKILL, as when the display goes away) must not lose the work of the
# session: the MendoraEQ program writes its state files once a change has settled. A first
# run has its window moved and a knob value typed in, and is killed a few seconds later; the
# next run must open where the window was, with the typed value.
# Exits 77 (skipped) when jackd or xdotool is missing. Needs a display (xvfb-run).
set -u
app="$1"

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/jack_dummy_server.sh"
jack_private_shm "$0" "$@"

require_jack_tools_and_display jackd jack_lsp xdotool
source "$here/support/standalone_session.sh"

start_jack_dummy_server || report_no_jack_server

start_app() { # run
    "$app" > "$work/app-$1.log" 2>&1 &
    app_pid=$!
    local limit; limit=$(deadline_in 30)
    until jack_ports -c | grep -q "^   MendoraEQ:in_1"; do
        kill -0 "$app_pid" 2> /dev/null || fail "run $1: MendoraEQ exited during start-up"
        before "$limit" || fail "run $1: MendoraEQ did not connect its JACK ports within 30 s"
        sleep 0.1
    done
}

# The shown top-level window of the running program.
own_window() {
    local id
    for id in $(xdotool search --pid "$app_pid" --onlyvisible --name '^MendoraEQ$' 2> /dev/null); do
        echo "$id"; return
    done
}

attribute() { # file attribute
    sed -n "s/.* $2=\"\([^\"]*\)\".*/\1/p" "$1" | head -n 1
}

# The GAIN knob's value box, from the window's top-left corner (the 960 x 780 editor below
# the Options strip).
gain_box_x=368; gain_box_y=247

# First run, from no state at all: the window is moved and GAIN is typed in, then the program
# is killed a while later without any chance to write on the way out. The window is looked up
# again for each try: the program replaces its first window while it starts.
start_app 1
limit=$(deadline_in 30)
until window=$(own_window) && [ -n "$window" ] && xdotool windowmove "$window" 137 91 2> "$work/xdotool.log"; do
    before "$limit" || fail "run 1: the MendoraEQ window could not be moved within 30 s"
    sleep 0.5
done
sleep 0.5
xdotool mousemove --window "$window" "$gain_box_x" "$gain_box_y" click 1 sleep 0.3 type -- "-3"
xdotool key Return
sleep 6
kill -0 "$app_pid" 2> /dev/null || fail "run 1: MendoraEQ exited while running"
kill -KILL "$app_pid"
wait "$app_pid" 2> /dev/null; app_pid=""

[ -f "$state/window_state.xml" ] || fail "window_state.xml was not written while the program ran"
[ "$(attribute "$state/window_state.xml" windowX)" = "137" ] && [ "$(attribute "$state/window_state.xml" windowY)" = "91" ] \
    || fail "the moved window position was not written: $(cat "$state/window_state.xml")"
[ -f "$state/plugin_state.bin" ] || fail "plugin_state.bin was not written while the program ran"
LC_ALL=C grep -a -q 'id="postdsp_gain_db" value="-3.0"' "$state/plugin_state.bin" \
    || fail "the typed GAIN was not written: $(LC_ALL=C grep -a -o 'id="postdsp_gain_db" value="[^"]*"' "$state/plugin_state.bin")"

# Second run: it starts where the first was moved to, with its GAIN. The window is looked up
# again for each reading, as in run 1.
start_app 2
position=""
limit=$(deadline_in 30)
until [ "$position" = "137,91" ]; do
    before "$limit" || fail "run 2 did not open where run 1 was moved to: ${position:-no window}"
    sleep 0.5
    window=$(own_window)
    [ -n "$window" ] && position=$(xdotool getwindowgeometry "$window" 2> /dev/null | sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p')
done
kill -TERM "$app_pid"
limit=$(deadline_in 60)
while kill -0 "$app_pid" 2> /dev/null; do
    before "$limit" || fail "run 2: MendoraEQ did not quit within 60 s of SIGTERM"
    sleep 0.1
done
wait "$app_pid"; app_pid=""
LC_ALL=C grep -a -q 'id="postdsp_gain_db" value="-3.0"' "$state/plugin_state.bin" \
    || fail "run 2 did not come back with the GAIN of run 1"
leftovers=$(ls -A "$state" | grep -v -x -e plugin_state.bin -e window_state.xml -e audio_device_state.xml)
[ -z "$leftovers" ] || fail "files other than the state files were left in the state folder: $leftovers"

echo "PASSED: MendoraEQ wrote its changed state while running, so a kill lost nothing"
exit 0
