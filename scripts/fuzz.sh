#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz for a bounded time and prints, for each,
# the executions and the coverage reached. Usage: fuzz.sh BUILD_DIR SECONDS
# A target that finds a fault leaves its input (crash-*, timeout-*, leak-*) in
# BUILD_DIR/findings and makes the script fail.
set -u
build=$(realpath "$1")
seconds=$2
mkdir -p "$build/findings" "$build/tmp"
export TMPDIR="$build/tmp"  # where a target keeps its scratch files
failed=0
printf '%-14s %12s %10s %10s %8s\n' target executions coverage features corpus
for src in tests/fuzz/*_fuzz.cpp; do
  target=$(basename "$src" .cpp)
  name=${target%_fuzz}
  work="$build/corpus/$name"
  log="$build/findings/$name.log"
  mkdir -p "$work"
  seeds=()
  [ -d "tests/fuzz/corpus/$name" ] && seeds=("$PWD/tests/fuzz/corpus/$name")
  "$build/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$work" "${seeds[@]}" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+.* cov: ' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  units=$(find "$work" -type f | wc -l)
  printf '%-14s %12s %10s %10s %8s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$units"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "  $name found a fault (exit $status); see $log:" >&2
    grep -E 'ERROR|property broken|SUMMARY|Test unit written' "$log" | head -5 >&2
  fi
done
exit $failed
