#!/usr/bin/env bash
# Runs one fuzz target for a while over a working copy of its corpus; new crashes land in
# build/fuzz/crashes/<target>/ (copy them into tests/fuzz/corpus/<target>/ once fixed).
# Usage: tests/fuzz/fuzz.sh <target> <seconds>
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 <target> <seconds>" >&2; exit 2; }
root="$(cd "$(dirname "$0")/../.." && pwd)"
target="$1"
seconds="$2"
"$root/tests/fuzz/run-corpus.sh" "$target"
build="$root/build/fuzz"
work="$build/work/$target"
crashes="$build/crashes/$target"
mkdir -p "$work" "$crashes"
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
dict=()
[ -f "$root/tests/fuzz/$target.dict" ] && dict=(-dict="$root/tests/fuzz/$target.dict")
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 "${dict[@]}" \
  -artifact_prefix="$crashes/" "$work" "$root/tests/fuzz/corpus/$target"
