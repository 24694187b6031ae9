#!/bin/sh
# The command line of the game: bad numbers are refused at once, and start-up removes
# the temporary files that saves cut short by a kill left in the data folder.
# Usage: command-line.sh path/to/lanerun
set -u
lanerun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Each refused value must end the program with status 2 and name the option.
for case in "--frames -1" "--frames 99999999999999999999" "--frames 12x" "--seed 99999999999999999999" "--seed -3"; do
  set -- $case
  timeout 20 "$lanerun" --headless --data-dir "$work/refused" "$1" "$2" >"$work/out" 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "'$case' ended with status $status, not 2"
  grep -q -- "$1 takes a whole number" "$work/out" || fail "'$case' did not say why: $(cat "$work/out")"
done

data="$work/data"
mkdir -p "$data"
echo '{}' >"$data/record.data"
for name in .record.data.Ab12Cd .settings.cfg.zzzzzz .prefs.json.000000 .toprun.rank.q1w2e3; do
  echo 'half a save' >"$data/$name"
done
for name in .record.data.toolong1 .notours.abcdef record.data.corrupt-20260314-120000; do
  echo 'kept' >"$data/$name"
done
timeout 120 "$lanerun" --headless --frames 2 --data-dir "$data" >"$work/out" 2>&1 || fail "a short headless run failed: $(tail -5 "$work/out")"
for name in .record.data.Ab12Cd .settings.cfg.zzzzzz .prefs.json.000000 .toprun.rank.q1w2e3; do
  [ ! -e "$data/$name" ] || fail "$name was left in the data folder"
done
for name in record.data .record.data.toolong1 .notours.abcdef record.data.corrupt-20260314-120000; do
  [ -e "$data/$name" ] || fail "$name was removed"
done

[ "$failed" -eq 0 ] && echo "command line: all checks passed"
exit "$failed"
