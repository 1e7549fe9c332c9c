#!/usr/bin/env bash
# run_whole.sh BUILD [JOBS]: runs every CAD API test program once as one process with its cases in
# a shuffled order. CTest gives each case a process of its own, so a case that leans on what an
# earlier case left behind, or that breaks what a later one needs, shows only here.
set -euo pipefail
build="$(cd "$1" && pwd)"
jobs="${2:-$(nproc)}"
root="$(cd "$(dirname "$0")/.." && pwd)"
seed="${KV_SHUFFLE_SEED:-$((RANDOM % 10000 + 1))}"
echo "Running the CAD API test programs whole, shuffled with seed $seed (KV_SHUFFLE_SEED repeats it)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export KV_TEST_SOURCE_DIR="$root"
run_one() {
  local program="$1" log
  log="$work/$(basename "$program").log"
  if (cd "$work" && timeout 900 "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1); then
    echo "passed whole: $(basename "$program")"
  else
    echo "FAILED whole: $(basename "$program") (seed $seed)"
    tail -n 60 "$log"
    return 1
  fi
}
export -f run_one
export work seed
find "$build/bin" -maxdepth 1 -type f -executable -name 'kvcad*_tests' -print0 |
  sort -z | xargs -0 -r -n 1 -P "$jobs" bash -c 'run_one "$0"'
