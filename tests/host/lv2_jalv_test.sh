#!/usr/bin/env bash
# Instantiates the built LV2 bundle in jalv on a JACK server with the dummy driver, as a real
# host would, and checks that it runs. Exits 77 (skipped) when jackd or jalv is missing.
set -u
bundle_dir="$1"

# JACK keeps a registry of servers in /dev/shm that dead runs leave entries in; once it is
# full no new server starts. Run in a private /dev/shm where we can (root, mount namespaces).
if [[ -z "${MENDORA_PRIVATE_SHM:-}" && $(id -u) -eq 0 ]] && unshare -m true 2> /dev/null; then
    exec env MENDORA_PRIVATE_SHM=1 unshare -m --propagation private \
        bash -c 'mount -t tmpfs -o size=256m tmpfs /dev/shm 2> /dev/null; exec "$0" "$@"' "$0" "$@"
fi

for tool in jackd jalv lv2ls; do
    if ! command -v "$tool" > /dev/null; then
        echo "MENDORA-SKIP-TOOL: $tool is not installed (apt-get install jackd2 jalv lilv-utils)"
        exit 77
    fi
done

uri="https://mendora.example/plugins/mendoraeq"
work=$(mktemp -d)
jalv_pid=""; jack_pid=""
# Stop the client before the server, and let each finish: a JACK server killed while its
# client is going away can die without leaving the machine-wide JACK registry, and after
# eight such leftovers no server starts on the machine at all.
cleanup() {
    exec 3>&- 2> /dev/null
    if [ -n "$jalv_pid" ]; then kill "$jalv_pid" 2> /dev/null; wait "$jalv_pid" 2> /dev/null; fi
    if [ -n "$jack_pid" ]; then kill "$jack_pid" 2> /dev/null; wait "$jack_pid" 2> /dev/null; fi
    pkill -P $$ 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export LV2_PATH="$bundle_dir"
if ! lv2ls | grep -qx "$uri"; then
    echo "FAILED: lv2ls does not list $uri from $bundle_dir"
    lv2ls
    exit 1
fi

export JACK_DEFAULT_SERVER="mendora-test-$$"
# Never let jack_lsp or jalv start a server of their own: a half-started one stays registered
# in the machine-wide JACK registry, and after eight of those no server starts at all.
export JACK_NO_START_SERVER=1
# A generous client time-out: on a loaded machine the default half second makes the server
# drop a slow client before its ports connect.
jackd --no-realtime -t 10000 -d dummy -r 48000 -p 512 > "$work/jackd.log" 2>&1 &
jack_pid=$!

# Polls "$@" until it succeeds or `seconds` of wall-clock time have passed.
wait_for() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
server_answers() { timeout 10 jack_lsp > /dev/null 2>&1; }
plugin_ports_registered() { timeout 10 jack_lsp 2> /dev/null | grep -q "MendoraEQ"; }

if ! wait_for 30 server_answers; then
    echo "FAILED: the JACK dummy server did not start within 30 s"
    cat "$work/jackd.log"
    exit 1
fi

# jalv reads commands from stdin; a FIFO held open by this script keeps it running until we
# stop it, and closes with the script.
mkfifo "$work/jalv-input"
jalv "$uri" < "$work/jalv-input" > "$work/jalv.log" 2>&1 &
jalv_pid=$!
exec 3> "$work/jalv-input"
wait_for 30 plugin_ports_registered

if ! plugin_ports_registered; then
    echo "FAILED: jalv did not register the plug-in's JACK ports"
    cat "$work/jalv.log"
    exit 1
fi

sleep 1
if ! kill -0 "$jalv_pid" 2> /dev/null; then
    echo "FAILED: jalv exited while processing"
    cat "$work/jalv.log"
    exit 1
fi

echo "PASSED: jalv instantiated $uri and processed audio"
exit 0
