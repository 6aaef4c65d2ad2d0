#!/usr/bin/env bash
# The cold-build budget: a fresh clone of the current commit built on two cores with the compiler
# cache off must fit in 12 minutes. Wall time on a shared machine says more about the other jobs
# than about the build, so the check judges the build's own CPU time: (user + system) / 2 cores,
# times 1.05 for the moments when only one core has work. Prints the measurement and fails when
# the estimate is over the budget.
#
#   scripts/build-time-check.sh [budget seconds, default 720]
set -euo pipefail
cd "$(dirname "$0")/.."

budget=${1:-720}
[[ "$budget" =~ ^[0-9]+$ ]] || { echo "build-time-check: the budget must be a whole number of seconds" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mendora-build-time.XXXXXX")
trap 'rm -rf "$work"' EXIT

git clone --quiet --no-hardlinks "$PWD" "$work/clone"
git -C "$work/clone" checkout --quiet "$(git rev-parse HEAD)"

loadBefore=$(cut -d' ' -f1 /proc/loadavg)
CCACHE_DISABLE=1 /usr/bin/time -f '%e %U %S' -o "$work/time" \
    taskset -c 0,1 bash "$work/clone/scripts/build.sh" --parallel 2 > "$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    echo "build-time-check: the build failed" >&2
    exit 1
}
loadAfter=$(cut -d' ' -f1 /proc/loadavg)

read -r wall user system < "$work/time"
estimate=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.0f", (u + s) / 2 * 1.05 }')
printf 'wall %.0f s, user %.0f s, system %.0f s, load %s -> %s\n' "$wall" "$user" "$system" "$loadBefore" "$loadAfter"
printf 'quiet two-core estimate %s s, budget %s s\n' "$estimate" "$budget"
if (( estimate > budget )); then
    echo "build-time-check: a cold build takes longer than the budget" >&2
    exit 1
fi
