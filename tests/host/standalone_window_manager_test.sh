#!/usr/bin/env bash
# Runs the window-manager tests of the GUI test program (the standalone window and the pop-out
# analyser windows) on a display of its own with openbox on it, so the windows get real frames
# without disturbing the shared test display. Exits 77 (skipped) when Xvfb, openbox, xprop or
# xdotool is missing.
set -u
tests="$1"

for tool in Xvfb openbox xprop xdotool; do
    if ! command -v "$tool" > /dev/null; then
        echo "MENDORA-SKIP-TOOL: $tool is not installed (apt-get install xvfb openbox x11-utils xdotool)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=""; wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null && wait "$wm_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself and writes it to the file once it is up.
Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# Now and then openbox could not open a display just announced: wait until a client can
# connect, and start the window manager again if it gave up.
for _ in $(seq 1 50); do
    xprop -root > /dev/null 2>&1 && break
    sleep 0.1
done
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }
for attempt in 1 2 3; do
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    # Up once it has taken the root window's window-manager selection.
    for _ in $(seq 1 100); do
        wm_up && break
        kill -0 "$wm_pid" 2> /dev/null || break
        sleep 0.1
    done
    wm_up && break
    echo "openbox did not start on $DISPLAY (attempt $attempt):"; cat "$work/openbox.log"
    kill "$wm_pid" 2> /dev/null; wait "$wm_pid" 2> /dev/null; wm_pid=""
    sleep 0.5
done
wm_up || { echo "FAILED: openbox did not start; the server's log:"; cat "$work/xvfb.log"; exit 1; }

MENDORA_WINDOW_MANAGER_UP=1 "$tests" --gtest_filter='StandaloneUnderWindowManager.*:PopOutWindowsUnderWindowManager.*' > "$work/test.log" 2>&1
status=$?
cat "$work/test.log"
grep -q "\[  SKIPPED \]" "$work/test.log" && { echo "FAILED: the test skipped with a window manager running"; exit 1; }
exit "$status"
