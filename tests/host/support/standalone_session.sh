# Sourced by the standalone program's JACK scripts after jack_dummy_server.sh: a temporary
# work folder and HOME (with its Music folder and the program's state folder in $state), a
# clean-up that stops the program before the server, so the server never sees its client
# vanish mid-cycle, and fail(), which prints every log of the work folder.
work=$(mktemp -d)
jack_pid=""; app_pid=""

cleanup() {
    [ -n "$app_pid" ] && stop_process "$app_pid" 10
    [ -n "$jack_pid" ] && stop_process "$jack_pid" 10
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME/Music"
state="$HOME/Music/velmoran/product/MENDORA_EQ/state"

fail() {
    echo "FAILED: $*"
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
    exit 1
}
