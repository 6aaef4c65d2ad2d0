#!/usr/bin/env bash
# How much of one core the standalone MendoraEQ takes in each of a set of situations: at rest,
# analysers on the graphs page, pop-out windows, minimised, animated backgrounds, covered.
#
# The program is the measuring build of the standalone (mendora_measured_standalone): the
# shipped program's application and a scenario runner. Every situation runs in a fresh program with an empty home folder, on a private X server
# (Xvfb with openbox) and a private JACK dummy server (48 kHz, 512 frames) on which
# jack_simple_client plays a sine into the program's inputs. The program walks the
# situation's scenario (its "--scenario <file>" switch, see tools/measured_standalone/ScenarioScript.h),
# then, after a settle time, the script reads the process's CPU time from /proc over the
# measuring time and prints it as % of one core, for the whole process and for its message
# thread (the one that paints).
#
#   bench/editor-cpu.sh                        the whole table
#   bench/editor-cpu.sh --only rest,four       some situations (--list names them)
#   bench/editor-cpu.sh --shots /tmp/shots     plus a screenshot of each situation
#   bench/editor-cpu.sh --perf /tmp/prof       plus a "perf record -g" profile of each
#   bench/editor-cpu.sh --threads              plus each thread's share, by the thread's name
#
# Needs: the built measuring program (bash scripts/build.sh --target mendora_measured_standalone), Xvfb, openbox, xprop,
# jackd, jack_simple_client, jack_lsp and jack_connect; ImageMagick's import for --shots; perf
# for --perf; python3 (with the system's libX11) to rest the pointer in a corner.
set -euo pipefail

usage()
{
    cat <<'EOF'
Usage: bench/editor-cpu.sh [options]
  --app PATH         the measuring standalone program (default: the one built under build/)
  --only A,B,...     only these situations (see --list)
  --seconds N        measuring time per situation, in seconds (default 20)
  --settle N         time between reaching a situation and measuring, in seconds (default 5)
  --shots DIR        saves a screenshot of each situation as DIR/<situation>.png
  --perf DIR         records a profile of each situation as DIR/<situation>.perf.data
  --keep DIR         keeps each run's log and scenario in DIR
  --threads          also prints the share and the wake-ups per second of each thread that
                     used at least 0.1 % of a core
  --list             prints the situations and exits
EOF
}

# name | goal (% of one core) | what it is
situations=(
    "rest|3|default view at rest, no curve, input muted"
    "graphs-spectrum|-|graphs page, FFT, sine playing"
    "graphs-vectorscope|-|graphs page, VECTOR, sine playing"
    "graphs-spectrogram|-|graphs page, SPECTRO, sine playing"
    "graphs-polar-sample|-|graphs page, P.SAMPLE, sine playing"
    "graphs-polar-level|-|graphs page, P.LEVEL, sine playing"
    "graphs-waveform|-|graphs page, WAVEFORM, sine playing"
    "four|20|graphs page, four analysers, sine playing"
    "five-tiles-three-windows|35|five tiles and three pop-out windows, sine playing"
    "two-windows|-|default view and two pop-out windows, sine playing"
    "minimised|1|main window and both pop-outs minimised, sine playing"
    "background-orbs|5|default view, animated background Orbs"
    "background-aurora|5|default view, animated background Aurora"
    "background-matrix|5|default view, animated background Matrix"
    "background-bokeh|5|default view, animated background Bokeh"
    "presets|-|preset page over the default view, input muted"
    "covered|1|preset page over four analysers, sine playing (goal: the hidden part)"
)

# The scenario of a situation (the steps are listed in tools/measured_standalone/ScenarioScript.h).
scenario_for()
{
    echo "size 1600 900"
    echo "audio JACK"
    case "$1" in
        rest)
            echo "input off" ;;
        graphs-spectrum | graphs-vectorscope | graphs-spectrogram | graphs-polar-sample | graphs-polar-level | graphs-waveform)
            local kind=${1#graphs-}
            printf 'input on\npage graphs\nclear-graphs\ngraph %s\n' "${kind/-/_}" ;;
        four)
            printf 'input on\npage graphs\nclear-graphs\n'
            printf 'graph %s\n' spectrum vectorscope spectrogram polar_sample ;;
        five-tiles-three-windows)
            printf 'input on\npage graphs\nclear-graphs\n'
            printf 'graph %s\n' spectrum vectorscope spectrogram polar_sample waveform
            printf 'window %s\n' polar_level metering loudness ;;
        two-windows)
            printf 'input on\npage eq\nwindow spectrum\nwindow vectorscope\n' ;;
        minimised)
            printf 'input on\npage eq\nwindow spectrum\nwindow vectorscope\nwait 1000\nminimise\n' ;;
        background-*)
            local style=${1#background-}
            printf 'input off\npage eq\nbackground %s\n' "$style" ;;
        presets)
            printf 'input off\npage eq\npresets\n' ;;
        covered)
            printf 'input on\npage graphs\nclear-graphs\n'
            printf 'graph %s\n' spectrum vectorscope spectrogram polar_sample
            printf 'presets\n' ;;
        *)
            echo "editor-cpu: unknown situation \"$1\"" >&2
            return 1 ;;
    esac
    echo "ready"
}

app=""
only=""
seconds=20
settle=5
shots=""
perf_dir=""
keep=""
threads=""

while [[ $# -gt 0 ]]; do
    case "$1" in
        --app) app=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --settle) settle=$2; shift 2 ;;
        --shots) shots=$2; shift 2 ;;
        --perf) perf_dir=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        --threads) threads=yes; shift ;;
        --list)
            for row in "${situations[@]}"; do
                IFS='|' read -r name goal what <<<"$row"
                printf '%-26s %s\n' "$name" "$what"
            done
            exit 0 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "editor-cpu: unknown option \"$1\"" >&2; usage >&2; exit 2 ;;
    esac
done

for number in "$seconds" "$settle"; do
    if ! [[ "$number" =~ ^[0-9]+$ ]] || [[ "$number" -lt 1 ]]; then
        echo "editor-cpu: --seconds and --settle take a whole number of seconds, at least 1" >&2
        exit 2
    fi
done

cd "$(dirname "$0")/.."

if [[ -z "$app" ]]; then
    app=$(find build -name mendora_measured_standalone -type f -perm -u+x 2>/dev/null | head -n 1 || true)
fi
if [[ -z "$app" || ! -x "$app" ]]; then
    echo "editor-cpu: no measuring program found; build it (bash scripts/build.sh --target mendora_measured_standalone) or pass --app" >&2
    exit 2
fi
app=$(realpath "$app")

needed=(Xvfb openbox jackd jack_simple_client jack_lsp jack_connect xwininfo xprop)
[[ -n "$shots" ]] && needed+=(import)
[[ -n "$perf_dir" ]] && needed+=(perf)
for tool in "${needed[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "editor-cpu: \"$tool\" is missing" >&2
        exit 2
    fi
done

for dir in "$shots" "$perf_dir" "$keep"; do
    [[ -n "$dir" ]] && mkdir -p "$dir"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/editor-cpu.XXXXXX")
started_pids=()

cleanup()
{
    local pid
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        pid=${started_pids[i]}
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

wait_for()
{
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A display number no other X server holds; Xvfb itself settles a race with another script.
display=""
for number in $(seq 90 199); do
    [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
    Xvfb ":$number" -screen 0 2560x1440x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if wait_for 50 xwininfo -root -display ":$number"; then
        started_pids+=("$xvfb_pid")
        display=":$number"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
done
if [[ -z "$display" ]]; then
    echo "editor-cpu: no free X display could be started" >&2
    exit 1
fi
export DISPLAY=$display

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started_pids+=("$!")
# Until the window manager runs, nothing minimises a window and the program may miss the
# window manager's atoms (it reads them once, at its start).
if ! wait_for 100 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
    echo "editor-cpu: openbox did not start" >&2
    exit 1
fi

# The pointer rests in the screen's corner, away from the program's windows: left over a
# control it would open that control's tooltip (a window of its own) and its hover look.
rest_pointer()
{
    command -v python3 >/dev/null || return 0
    python3 - <<'EOF' >/dev/null 2>&1 || true
import ctypes
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 + [ctypes.c_int] * 2
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if display:
    x11.XWarpPointer(display, 0, x11.XDefaultRootWindow(display), 0, 0, 0, 0, 0, 0)
    x11.XCloseDisplay(display)
EOF
}
rest_pointer

export JACK_DEFAULT_SERVER="mendora-cpu-$$"
export JACK_NO_AUDIO_RESERVATION=1
jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
started_pids+=("$!")
if ! wait_for 100 jack_lsp; then
    echo "editor-cpu: the JACK dummy server did not start:" >&2
    cat "$work/jackd.log" >&2
    exit 1
fi

# A sine of 240 Hz left and 720 Hz right at -14 dBFS.
jack_simple_client >"$work/sine.log" 2>&1 &
started_pids+=("$!")
if ! wait_for 100 bash -c 'jack_lsp | grep -q "^jack_simple_client:output2$"'; then
    echo "editor-cpu: the sine client did not start" >&2
    exit 1
fi

ticks_per_second=$(getconf CLK_TCK)

# utime + stime, in clock ticks, of a /proc stat file (the name field may hold spaces).
cpu_ticks()
{
    local line
    line=$(cat "$1" 2>/dev/null) || return 1
    line=${line##*) }
    awk '{ print $12 + $13 }' <<<"$line"
}

now() { date +%s.%N; }

# One line per thread of a process: its id, its CPU time in clock ticks, how often it went to
# sleep of its own accord (each of which a wake-up follows) and its name.
thread_ticks()
{
    local stat line name id sleeps
    for stat in /proc/"$1"/task/*/stat; do
        line=$(cat "$stat" 2>/dev/null) || continue
        id=${stat%/stat}
        id=${id##*/}
        name=${line#*(}
        name=${name%%) *}
        line=${line##*) }
        sleeps=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "${stat%stat}status" 2>/dev/null)
        awk -v id="$id" -v name="${name// /_}" -v sleeps="${sleeps:-0}" '{ print id, $12 + $13, sleeps, name }' <<<"$line"
    done
}

measure()
{
    local name=$1 goal=$2
    local home="$work/home-$name" scenario="$work/$name.scenario" log="$work/$name.log"
    mkdir -p "$home"
    scenario_for "$name" >"$scenario"

    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
        "$app" --scenario "$scenario" >"$log" 2>&1 &
    local pid=$!

    local reached=""
    for _ in $(seq 900); do
        if grep -q "^scenario ready" "$log"; then
            reached=yes
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z "$reached" ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        printf '%-26s %s\n' "$name" "did not reach its situation:"
        sed 's/^/    /' "$log" | tail -n 5
        [[ -n "$keep" ]] && cp "$scenario" "$log" "$keep/"
        return 0
    fi

    # The sine goes into the program's inputs; the mute decides whether it is heard.
    for channel in 1 2; do
        jack_connect "jack_simple_client:output$channel" "MendoraEQ:in_$channel" >/dev/null 2>&1 || true
    done

    sleep "$settle"

    local perf_pid=""
    if [[ -n "$perf_dir" ]]; then
        perf record -g -p "$pid" -o "$perf_dir/$name.perf.data" -- sleep "$seconds" >"$work/$name.perf.log" 2>&1 &
        perf_pid=$!
    fi

    local t0 p0 m0 t1 p1 m1
    [[ -n "$threads" ]] && thread_ticks "$pid" >"$work/$name.threads0"
    t0=$(now); p0=$(cpu_ticks "/proc/$pid/stat"); m0=$(cpu_ticks "/proc/$pid/task/$pid/stat")
    sleep "$seconds"
    t1=$(now); p1=$(cpu_ticks "/proc/$pid/stat"); m1=$(cpu_ticks "/proc/$pid/task/$pid/stat")
    [[ -n "$threads" ]] && thread_ticks "$pid" >"$work/$name.threads1"

    if [[ -n "$perf_pid" ]]; then
        wait "$perf_pid" 2>/dev/null || true
    fi
    if [[ -n "$shots" ]]; then
        import -display "$DISPLAY" -window root "$shots/$name.png" 2>/dev/null || true
    fi

    kill "$pid" 2>/dev/null || true
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    awk -v name="$name" -v goal="$goal" -v tps="$ticks_per_second" -v t0="$t0" -v t1="$t1" \
        -v p0="$p0" -v p1="$p1" -v m0="$m0" -v m1="$m1" 'BEGIN {
            wall = t1 - t0
            process = 100 * (p1 - p0) / tps / wall
            message = 100 * (m1 - m0) / tps / wall
            printf "%-26s %9.1f %9.1f %6s\n", name, process, message, goal
        }'
    sed -n 's/^scenario situation: /    reached: /p' "$log"
    if [[ -n "$threads" ]]; then
        awk -v tps="$ticks_per_second" -v wall="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" '
            NR == FNR { before[$1] = $2; sleeps[$1] = $3; next }
            { share = 100 * ($2 - before[$1]) / tps / wall
              if (share >= 0.1) printf "    thread %-7s %-18s %6.1f %% %7.0f wake-ups/s\n", $1, $4, share, ($3 - sleeps[$1]) / wall }' \
            "$work/$name.threads0" "$work/$name.threads1" | sort -k4 -g -r
    fi
    [[ -n "$keep" ]] && cp "$scenario" "$log" "$keep/"
    return 0
}

echo "MendoraEQ editor CPU, % of one core over ${seconds} s after ${settle} s (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-26s %9s %9s %6s\n' "situation" "process" "message" "goal"
for row in "${situations[@]}"; do
    IFS='|' read -r name goal what <<<"$row"
    if [[ -n "$only" && ",$only," != *",$name,"* ]]; then
        continue
    fi
    measure "$name" "$goal"
done
