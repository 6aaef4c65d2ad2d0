#!/usr/bin/env bash
# Runs one libFuzzer harness: first every committed corpus input once at its full length (the
# crafted inputs are far longer than the fuzzing length), then a bounded fuzzing run that
# starts from the corpus. A crash, a sanitizer report or a hang fails; what it found is kept in
# the work folder.
#
#   run_fuzzer.sh HARNESS CORPUS_FOLDER WORK_FOLDER SECONDS
set -euo pipefail
harness=$1 corpus=$2 work=$3 seconds=$4

rm -rf "$work"
mkdir -p "$work/found" "$work/artefacts"
options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/artefacts/")

"$harness" "${options[@]}" "$corpus"/*
"$harness" "${options[@]}" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 "$work/found" "$corpus"
