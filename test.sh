#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the same under ASan/UBSan.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# The printing tests send one job through a real cups-pdf queue; without it they skip that case.
if scripts/cups-test-queue start >/dev/null; then
    trap 'scripts/cups-test-queue stop >/dev/null 2>&1 || true' EXIT
else
    echo "test.sh: no test print queue; the real-printer test will be skipped" >&2
fi

echo "== Release build and tests"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== Sanitizer build and tests"
# The release pass reads the large project 50 times on every core; here a few reads are enough to let the
# sanitizers watch the workers, and keep the run within CI's time.
export JL_STRESS_READS=9
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DJACKLOOM_SANITIZE=ON -DJACKLOOM_BUILD_BENCH=OFF
