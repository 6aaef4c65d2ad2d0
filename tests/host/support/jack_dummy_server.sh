# Shared by the JACK host tests (source it): a private /dev/shm where possible, the waiting
# helpers, and a dummy JACK server at 48 kHz / 512 that the caller's cleanup stops.
# Needs: the calling script's "$0" and "$@" for the re-exec, and $work for the server's log.

# JACK keeps a registry of servers in /dev/shm that dead runs leave entries in; once it is
# full no new server starts. Run in a private /dev/shm where we can (root, mount namespaces).
jack_private_shm() { # "$0" "$@"
    if [[ -z "${MENDORA_PRIVATE_SHM:-}" && $(id -u) -eq 0 ]] && unshare -m true 2> /dev/null; then
        exec env MENDORA_PRIVATE_SHM=1 unshare -m --propagation private \
            bash -c 'mount -t tmpfs -o size=256m tmpfs /dev/shm 2> /dev/null; exec "$0" "$@"' "$@"
    fi
}

# Every wait polls for its condition against a deadline in seconds of wall time: on a busy
# machine a single jack_lsp or xwininfo call can take seconds, so counting rounds bounds
# nothing. Each outside call has its own time-out, so a wedged server cannot hang the test.
deadline_in() { echo $((SECONDS + $1)); }
before() { [ "$SECONDS" -lt "$1" ]; }
jack_ports() { timeout 10 jack_lsp "$@" 2> /dev/null; }

# Stops a process with SIGTERM, then SIGKILL when it is still there after the given seconds.
stop_process() { # pid seconds
    kill "$1" 2> /dev/null || return 0
    local limit; limit=$(deadline_in "$2")
    while kill -0 "$1" 2> /dev/null && before "$limit"; do sleep 0.1; done
    kill -KILL "$1" 2> /dev/null
    wait "$1" 2> /dev/null
}

# Starts the server into $jack_pid (empty when none started). JACK allows only a few servers
# per machine; when other test runs hold them all, wait a little for one to end. The server
# waits up to twice its client time-out for a client to activate or close; its default of half
# a second is too short for a client starved of CPU.
start_jack_dummy_server() {
    export JACK_DEFAULT_SERVER="mendora-$$"
    # Never let a JACK client start a server of its own: a half-started one stays registered.
    export JACK_NO_START_SERVER=1
    jack_pid=""
    local jack_deadline; jack_deadline=$(deadline_in 30)
    while before "$jack_deadline"; do
        jackd --no-realtime -t 10000 -d dummy -r 48000 -p 512 > "$work/jackd.log" 2>&1 &
        jack_pid=$!
        while kill -0 "$jack_pid" 2> /dev/null && before "$jack_deadline"; do
            jack_ports > /dev/null && return 0
            sleep 0.1
        done
        stop_process "$jack_pid" 10; jack_pid=""
        before "$jack_deadline" && sleep 2
    done
    return 1
}

# Exits: skipped when no server could start on a shared /dev/shm, failed on a private one.
report_no_jack_server() {
    if [ -n "${MENDORA_PRIVATE_SHM:-}" ]; then
        echo "FAILED: jackd could not start a dummy server within 30 s:"
        cat "$work/jackd.log"
        exit 1
    fi
    echo "MENDORA-SKIP-MACHINE: jackd could not start a dummy server on this machine's shared /dev/shm:"
    cat "$work/jackd.log"
    exit 77
}

# Exits 77 (skipped) when a tool is missing or there is no display.
require_jack_tools_and_display() { # tool...
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" > /dev/null; then
            echo "MENDORA-SKIP-TOOL: $tool is not installed (apt-get install jackd2)"
            exit 77
        fi
    done
    if [ -z "${DISPLAY:-}" ]; then
        echo "MENDORA-SKIP-TOOL: no display (run the suite under xvfb-run)"
        exit 77
    fi
}
