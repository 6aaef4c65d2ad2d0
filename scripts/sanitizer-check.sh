#!/usr/bin/env bash
# Builds the concurrency tests under ThreadSanitizer (build-tsan/), and the editor tests and the
# readers of outside bytes under AddressSanitizer (build-asan/), then runs them. Not part of CI:
# each sanitizer build compiles JUCE afresh and takes long on a small machine.
#
#   scripts/sanitizer-check.sh           both runs
#   scripts/sanitizer-check.sh thread    ThreadSanitizer only
#   scripts/sanitizer-check.sh address   AddressSanitizer only
#
# JOBS sets the build parallelism (default 3). Exit status is non-zero when a build fails or a
# sanitizer reports anything; the reports are in build-tsan/tsan.log and build-asan/asan.log.
set -uo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
jobs=${JOBS:-3}
which=${1:-all}
status=0

# A gtest filter naming every test suite defined in the given test folders (plain, typed and
# parameterised forms), so tests added there later are run too.
suites_in()
{
    grep -hoE '^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*\w+' "$@" | sed -E 's/.*\(\s*//' | sort -u |
        while read -r suite; do printf '%s.*:*/%s.*:%s/*:' "$suite" "$suite" "$suite"; done
}

# The processor (rings, threading, life cycle, state, parameters), the correction engine, the
# loudness module's worker, the locale tables and the network services (HTTP client, version
# check, installer downloads and their teardown). Left out, as they run no threads of their own: a design on a deliberately
# small stack (the sanitizer's own frames overflow it) and a 100,000-deep state blob (minutes
# under the sanitizer).
tsan_filter="$(suites_in tests/unit/processor/*.cpp tests/unit/correction/*.cpp tests/unit/parameters/*.cpp \
    tests/unit/loudness/LoudnessMeterModuleTest.cpp tests/unit/locales/*.cpp tests/unit/ui_foundation/LocaleManagerTest.cpp \
    tests/unit/services/*.cpp)-BiquadDesign.RunsOnASmallStack:PluginStateBlob.DeepNestingIsRefusedInBothForms"
# The editor, its drawers and tear-down (closing it, and quitting the standalone, with each
# chooser and dialog open), the bars, the correction panels, the analysers (the spectrogram's
# paint matrix over every size and view), the graph panels, the pop-out windows and the version
# dialogs (a manager deleted while its check runs); and the readers of outside bytes (state
# blobs, XML, JSON, presets, curve blobs, correction files, layout text, network replies), which
# mutation and fuzz tests feed, and the analysers' numerics.
asan_filter="$(suites_in tests/gui/editor/*.cpp tests/gui/bars/*.cpp tests/gui/correction_ui/*.cpp tests/gui/analysers/*.cpp tests/gui/analysers/*/*.cpp \
    tests/gui/processor/*.cpp tests/gui/services/*.cpp)"
asan_unit_filter="$(suites_in tests/unit/processor/PluginStateBlobTest.cpp tests/unit/processor/XmlTextGuardTest.cpp \
    tests/unit/processor/JsonTextGuardTest.cpp tests/unit/presets/*.cpp tests/unit/correction/CurveBlobTest.cpp \
    tests/unit/import/ImportLimitsTest.cpp tests/unit/analysers/*/*.cpp tests/unit/services/*.cpp)"

configure_and_build()
{
    local sanitizer=$1 folder=$2 target=$3

    mkdir -p "$folder"
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENDORA_SANITIZER="$sanitizer" \
        -DMENDORA_BUILD_BENCHMARKS=OFF > "$folder/configure.log" 2>&1 || {
        cat "$folder/configure.log" >&2
        return 1
    }
    # shellcheck disable=SC2086 # the targets are a list
    nice -n 10 cmake --build "$folder" -j"$jobs" --target $target
}

# Runs a test program with its sanitizer's options, keeps the output in the log and fails
# the check when the program fails or the log holds a report.
run_checked()
{
    local log=$1 report=$2
    shift 2
    "$@" 2>&1 | tee -a "$log"
    [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
    if grep -q "$report" "$log"; then
        echo "$(grep -c "$report" "$log") sanitizer report(s), see $log" >&2
        status=1
    fi
}

if [[ $which == all || $which == thread ]]; then
    if configure_and_build thread build-tsan mendora_unit_tests; then
        rm -f build-tsan/tsan.log
        # setarch -R: ThreadSanitizer cannot map its shadow memory with some address layouts.
        run_checked build-tsan/tsan.log "WARNING: ThreadSanitizer" \
            env TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$PWD/tests/sanitizers/tsan.supp" \
            setarch "$(uname -m)" -R build-tsan/tests/mendora_unit_tests --gtest_filter="$tsan_filter"
    else
        status=1
    fi
fi

if [[ $which == all || $which == address ]]; then
    if configure_and_build address build-asan "mendora_gui_tests mendora_unit_tests"; then
        rm -f build-asan/asan.log
        # JUCE's singletons (fonts, the desktop) are still alive at exit; leaks are not checked.
        asan_options="detect_leaks=0 halt_on_error=1 detect_stack_use_after_return=1"
        run_checked build-asan/asan.log "ERROR: AddressSanitizer" \
            env ASAN_OPTIONS="$asan_options" xvfb-run -a build-asan/tests/mendora_gui_tests --gtest_filter="$asan_filter"
        run_checked build-asan/asan.log "ERROR: AddressSanitizer" \
            env ASAN_OPTIONS="$asan_options" build-asan/tests/mendora_unit_tests --gtest_filter="$asan_unit_filter"
    else
        status=1
    fi
fi

exit $status
