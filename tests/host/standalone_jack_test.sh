#!/usr/bin/env bash
# Runs the built MendoraEQ program twice against a JACK server with the dummy driver under a
# temporary HOME: the first run must process, show its editor at its default size and, on an
# orderly quit, write its state files; the second must restore the stored window position,
# device settings and processor state. A screenshot of the window goes to the artefacts folder
# given as the second argument. Exits 77 (skipped) when jackd is missing. Needs a display (the
# test suite runs in xvfb-run).
set -u
app="$1"
artefacts="${2:-}"

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/support/jack_dummy_server.sh"
jack_private_shm "$0" "$@"

require_jack_tools_and_display jackd jack_lsp
source "$here/support/standalone_session.sh"

start_jack_dummy_server || report_no_jack_server

# Starts the program, waits until its JACK ports are connected, lets it process, and quits
# it with SIGTERM, which the program handles as an orderly quit.
run_once() {
    local run="$1"
    "$app" > "$work/app-$run.log" 2>&1 &
    app_pid=$!

    local limit; limit=$(deadline_in 30)
    until jack_ports -c | grep -q "^   MendoraEQ:in_1"; do
        kill -0 "$app_pid" 2> /dev/null || fail "run $run: MendoraEQ exited during start-up"
        before "$limit" || fail "run $run: MendoraEQ did not connect its JACK ports within 30 s; the ports:
$(jack_ports -c)"
        sleep 0.1
    done

    sleep 1
    kill -0 "$app_pid" 2> /dev/null || fail "run $run: MendoraEQ exited while processing"
    [ "$run" = 1 ] && check_window

    # Closing its JACK client can take the server's client time-out twice over.
    kill -TERM "$app_pid"
    limit=$(deadline_in 60)
    while kill -0 "$app_pid" 2> /dev/null; do
        before "$limit" || fail "run $run: MendoraEQ did not quit within 60 s of SIGTERM"
        sleep 0.1
    done
    wait "$app_pid"
    local status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "run $run: MendoraEQ exited with status $status"
}

# The window line of the running program: test programs on the same display show windows
# with the same name, so the window must carry the program's process id; the program's own
# hidden helper window has the name too, so the window must be shown.
own_window_line() {
    local line id
    while read -r line; do
        id=$(awk '{print $1}' <<< "$line")
        timeout 10 xprop -id "$id" _NET_WM_PID 2> /dev/null | grep -q "= $app_pid\$" \
            && timeout 10 xwininfo -id "$id" 2> /dev/null | grep -q "Map State: IsViewable" \
            && { echo "$line"; return; }
    done < <(timeout 10 xwininfo -root -tree 2> /dev/null | grep '"MendoraEQ": (')
}

# The program's top-level window must be on screen, large enough for the 960 x 780 editor.
check_window() {
    command -v xwininfo > /dev/null && command -v xprop > /dev/null \
        || { echo "note: xwininfo or xprop is missing, the window is not checked"; return; }
    local line="" id size limit
    limit=$(deadline_in 30)
    while line=$(own_window_line); [ -z "$line" ]; do
        before "$limit" || fail "no MendoraEQ window of process $app_pid was on the screen within 30 s"
        sleep 0.1
    done
    id=$(awk '{print $1}' <<< "$line")
    size=$(grep -o '[0-9]\+x[0-9]\+[+-]' <<< "$line" | head -n 1 | tr -d '+-')
    [ "${size%x*}" -ge 960 ] && [ "${size#*x}" -ge 780 ] || fail "the MendoraEQ window is $size, too small for its editor"
    if [ -n "$artefacts" ] && command -v import > /dev/null; then
        mkdir -p "$artefacts"
        timeout 20 import -window "$id" "$artefacts/standalone_main_window.png" 2> /dev/null \
            || echo "note: the window could not be captured"
    fi
}

attribute() { # file attribute
    sed -n "s/.* $2=\"\([^\"]*\)\".*/\1/p" "$1" | head -n 1
}

# First start: no state at all. The default devices open; no explicit device settings exist,
# so no device state file is written.
run_once 1
[ -d "$state" ] || fail "the state folder was not created"
[ -f "$state/plugin_state.bin" ] || fail "plugin_state.bin was not written"
[ -f "$state/window_state.xml" ] || fail "window_state.xml was not written"
[ -e "$state/audio_device_state.xml" ] && fail "audio_device_state.xml was written without explicit device settings"
grep -q "<WindowState windowX=\"-\?[0-9]*\" windowY=\"-\?[0-9]*\"/>" "$state/window_state.xml" \
    || fail "window_state.xml does not hold the window position: $(cat "$state/window_state.xml")"
head -c 40 "$state/window_state.xml" | grep -q $'^<?xml version="1.0" encoding="UTF-8"?>\r$' \
    || fail "window_state.xml is not in the default XML text format"

# Second start: a stored position, explicit JACK settings with the input un-muted, and the
# processor state of the first run.
# Change one stored parameter in the processor state (same length, so the blob's size field
# stays right); the second run must come back with it.
cp "$state/plugin_state.bin" "$work/plugin_state.first"
changed_param=$(LC_ALL=C grep -a -o 'id="[^"]*" value="0\.0"' "$state/plugin_state.bin" | head -n 1)
if [ -n "$changed_param" ]; then
    changed_to="${changed_param%value=\"0.0\"}value=\"1.0\""
    LC_ALL=C sed -i "s/$changed_param/$changed_to/" "$state/plugin_state.bin"
    cmp -s "$state/plugin_state.bin" "$work/plugin_state.first" && fail "could not change the stored processor state"
    cp "$state/plugin_state.bin" "$work/plugin_state.first"
fi
printf '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<WindowState windowX="40" windowY="30" lastStateFile="/tmp/x.state"/>\r\n' \
    > "$state/window_state.xml"
printf '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system" shouldMuteInput="no"/>\r\n' \
    > "$state/audio_device_state.xml"
run_once 2

[ "$(attribute "$state/window_state.xml" windowX)" = "40" ] && [ "$(attribute "$state/window_state.xml" windowY)" = "30" ] \
    || fail "the stored window position was not restored: $(cat "$state/window_state.xml")"
[ "$(attribute "$state/window_state.xml" lastStateFile)" = "/tmp/x.state" ] \
    || fail "lastStateFile was lost: $(cat "$state/window_state.xml")"
# The first restore of a state adds its one-shot revision marks, so compare what was stored.
if [ -n "$changed_param" ]; then
    LC_ALL=C grep -a -q "$changed_to" "$state/plugin_state.bin" \
        || fail "the changed stored parameter did not come back: $changed_to"
fi
LC_ALL=C grep -a -q "forced_state_defaults_revision" "$state/plugin_state.bin" \
    || fail "the restored processor state was not saved again"
if [ -n "$changed_param" ]; then
    LC_ALL=C grep -a -q "$changed_to" "$state/plugin_state.bin" \
        || fail "the changed parameter ($changed_to) was not restored"
fi
[ -f "$state/audio_device_state.xml" ] || fail "audio_device_state.xml was not written"
grep -q "<DEVICESETUP" "$state/audio_device_state.xml" || fail "audio_device_state.xml has no DEVICESETUP root"
head -c 40 "$state/audio_device_state.xml" | grep -q $'^<?xml version="1.0" encoding="UTF-8"?>\r$' \
    || fail "audio_device_state.xml is not in the default XML text format"
[ "$(attribute "$state/audio_device_state.xml" deviceType)" = "JACK" ] \
    || fail "the device type was not kept: $(cat "$state/audio_device_state.xml")"
[ "$(attribute "$state/audio_device_state.xml" audioOutputDeviceName)" = "system" ] \
    || fail "the output device was not kept: $(cat "$state/audio_device_state.xml")"
[ "$(attribute "$state/audio_device_state.xml" shouldMuteInput)" = "0" ] \
    || fail "the input mute was not restored and stored: $(cat "$state/audio_device_state.xml")"
leftovers=$(ls -A "$state" | grep -v -x -e plugin_state.bin -e window_state.xml -e audio_device_state.xml)
[ -z "$leftovers" ] || fail "files other than the state files were left in the state folder: $leftovers"

echo "PASSED: MendoraEQ processed on JACK, stored its state on quit and restored it on the next start"
exit 0
