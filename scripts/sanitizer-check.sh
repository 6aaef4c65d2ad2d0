#!/usr/bin/env bash
# Builds the concurrency tests under ThreadSanitizer (build-tsan/) and the editor tests under
# AddressSanitizer (build-asan/), then runs them. Not part of CI: each sanitizer build compiles
# JUCE afresh and takes long on a small machine.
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

# The processor (rings, threading, life cycle, state, parameters), the correction engine and
# the locale tables. Left out, as they run no threads of their own: a design on a deliberately
# small stack (the sanitizer's own frames overflow it) and a 100,000-deep state blob (minutes
# under the sanitizer).
tsan_filter="$(suites_in tests/unit/processor/*.cpp tests/unit/correction/*.cpp tests/unit/parameters/*.cpp \
    tests/unit/locales/*.cpp tests/unit/ui_foundation/LocaleManagerTest.cpp)-BiquadDesign.RunsOnASmallStack:PluginStateBlob.DeepNestingIsRefusedInBothForms"
# The editor, its drawers and tear-down, the bars and the correction panels.
asan_filter="$(suites_in tests/gui/editor/*.cpp tests/gui/bars/*.cpp tests/gui/correction_ui/*.cpp)"

configure_and_build()
{
    local sanitizer=$1 folder=$2 target=$3

    mkdir -p "$folder"
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENDORA_SANITIZER="$sanitizer" \
        -DMENDORA_BUILD_BENCHMARKS=OFF > "$folder/configure.log" 2>&1 || {
        cat "$folder/configure.log" >&2
        return 1
    }
    nice -n 10 cmake --build "$folder" -j"$jobs" --target "$target"
}

if [[ $which == all || $which == thread ]]; then
    if configure_and_build thread build-tsan mendora_unit_tests; then
        # setarch -R: ThreadSanitizer cannot map its shadow memory with some address layouts.
        TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$PWD/tests/sanitizers/tsan.supp" \
            setarch "$(uname -m)" -R build-tsan/tests/mendora_unit_tests --gtest_filter="$tsan_filter" 2>&1 | tee build-tsan/tsan.log
        [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
        if grep -q "WARNING: ThreadSanitizer" build-tsan/tsan.log; then
            echo "ThreadSanitizer: $(grep -c 'WARNING: ThreadSanitizer' build-tsan/tsan.log) report(s), see build-tsan/tsan.log" >&2
            status=1
        fi
    else
        status=1
    fi
fi

if [[ $which == all || $which == address ]]; then
    if configure_and_build address build-asan mendora_gui_tests; then
        # JUCE's singletons (fonts, the desktop) are still alive at exit; leaks are not checked.
        ASAN_OPTIONS="detect_leaks=0 halt_on_error=1 detect_stack_use_after_return=1" \
            xvfb-run -a build-asan/tests/mendora_gui_tests --gtest_filter="$asan_filter" 2>&1 | tee build-asan/asan.log
        [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
        if grep -q "ERROR: AddressSanitizer" build-asan/asan.log; then
            echo "AddressSanitizer reported a fault, see build-asan/asan.log" >&2
            status=1
        fi
    else
        status=1
    fi
fi

exit $status
