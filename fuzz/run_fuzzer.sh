#!/usr/bin/env bash
# run_fuzzer.sh NAME BINARY SECONDS WORK [--dict FILE] SEED... — fuzzes BINARY for SECONDS over
# WORK/NAME, to which the seeds (files, or folders of files) are copied first; prints one line
# with the number of runs, and on a finding the log's end, and fails.
set -uo pipefail
name="$1"; binary="$2"; seconds="$3"; work="$4"; shift 4
dict=()
if [ "${1:-}" = "--dict" ]; then dict=("-dict=$2"); shift 2; fi
corpus="$work/$name"
findings="$work/findings-$name"
mkdir -p "$corpus" "$findings"
for seed in "$@"; do
  if [ -d "$seed" ]; then cp -r "$seed"/. "$corpus"/; elif [ -f "$seed" ]; then cp "$seed" "$corpus"/; fi
done
log="$work/$name.log"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$findings/" "${dict[@]}" "$corpus" >"$log" 2>&1
status=$?
runs="$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)"
inputs="$(find "$corpus" -type f | wc -l)"
if [ "$status" -ne 0 ]; then
  echo "fuzz_$name: FOUND A FAULT after ${runs:-?} runs (exit $status); input in $findings/, log $log:"
  tail -n 60 "$log"
  exit 1
fi
echo "fuzz_$name: ${runs:-?} runs in $seconds s, corpus of $inputs inputs, nothing found"
