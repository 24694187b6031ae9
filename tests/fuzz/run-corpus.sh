#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each once over its seed
# corpus (tests/fuzz/corpus/<target>/, found crashes included): a regression run.
# Usage: tests/fuzz/run-corpus.sh [target...]   (all targets when none is given)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/fuzz"
jobs="${FUZZ_JOBS:-$(nproc)}"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(csv strings record ranking settings prefs template scene)

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLANERUN_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
for t in "${targets[@]}"; do
  corpus="$root/tests/fuzz/corpus/$t"
  # Plain input list: every file once, no mutation, no new files written.
  files=("$corpus"/*)
  echo "fuzz_$t: ${#files[@]} inputs"
  "$build/tests/fuzz/fuzz_$t" -runs=1 "${files[@]}" >/dev/null 2>"$build/fuzz_$t.log" || {
    cat "$build/fuzz_$t.log" >&2
    echo "fuzz_$t failed on its corpus" >&2
    exit 1
  }
done
