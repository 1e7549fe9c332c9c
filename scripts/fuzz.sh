#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each one briefly on a scratch copy of its seed corpus
# (fuzz/corpus/<target>, or the one fuzz/CMakeLists.txt names) with inputs up to the length
# fuzz/CMakeLists.txt gives it, all at once. Fails when a target finds anything; the input that
# failed is left in build-fuzz/findings/<target>/ for a regression test.
#   KV_FUZZ_SECONDS  run time of each target (default 30)
#   KV_JOBS          build jobs and targets run at the same time (default: the processor count)
#   scripts/fuzz.sh [target ...]   only the named targets
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-fuzz"
jobs=${KV_JOBS:-$(nproc)}
seconds=${KV_FUZZ_SECONDS:-30}
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvcad-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1

# The shared libraries resolve every symbol they use (they link with --no-undefined), so the
# sanitizer runtime is the shared one: every library and program then finds it there, and the
# coverage hooks it defines are taken over by libFuzzer in the program.
runtime="$(dirname "$(clang++-14 -print-file-name=libclang_rt.asan-x86_64.so)")"
# Code of Debian's packages that is not ours to mend is left alone as in the clang test build.
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -shared-libsan"
sanitize="$sanitize -fsanitize-ignorelist=$root/scripts/sanitize-ignore.txt"
compile="$sanitize -fsanitize=fuzzer-no-link -fno-omit-frame-pointer -gline-tables-only"
link="$sanitize -Wl,-rpath,$runtime"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_C_FLAGS="$compile" -DCMAKE_CXX_FLAGS="$compile" \
      -DCMAKE_C_FLAGS_RELEASE="-O1" -DCMAKE_CXX_FLAGS_RELEASE="-O1" \
      -DCMAKE_EXE_LINKER_FLAGS="$link" -DCMAKE_SHARED_LINKER_FLAGS="$link" >/dev/null

# Each line of the list: a target, its seed folder and the longest input it is given.
declare -A seeds lengths
while read -r target folder length; do
  [ -n "$target" ] && seeds[$target]=$folder && lengths[$target]=${length:-8192}
done <"$build/fuzz-targets.txt"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cut -d' ' -f1 "$build/fuzz-targets.txt" | grep -v '^$')
fi
for target in "${targets[@]}"; do
  [ -n "${seeds[$target]:-}" ] || { echo "no fuzz target $target" >&2; exit 2; }
done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# libstdc++ is loaded ahead of the shared runtime; the runtime still intercepts what it must.
export ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
runs="$build/runs"
findings="$build/findings"
rm -rf "$runs" "$findings"
mkdir -p "$runs" "$findings"

run_one() {
  local target=$1 corpus="$runs/$1/corpus"
  mkdir -p "$corpus" "$findings/$target" "$runs/$target/tmp"
  # The seeds are copied: a run adds inputs to its corpus, and the repository's stays as it is.
  if [ -d "${seeds[$target]}" ]; then cp -r "${seeds[$target]}/." "$corpus/"; fi
  # Scratch files go below the run (a target that stops on a finding leaves them behind).
  (cd "$runs/$target" && TMPDIR="$runs/$target/tmp" "$build/bin/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${lengths[$target]}" \
      -print_final_stats=1 \
      -artifact_prefix="$findings/$target/" "$corpus" >"$runs/$target/log" 2>&1)
}

pids=()
names=()
running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done

failed=0
for i in "${!pids[@]}"; do
  target=${names[$i]}
  if wait "${pids[$i]}" && [ -z "$(ls -A "$findings/$target")" ]; then
    runs_done=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$target/log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $target: ok ($runs_done runs)"
  else
    failed=1
    echo "fuzz $target: FOUND A FAULT (inputs in $findings/$target/)"
    grep -E 'ERROR|SUMMARY|runtime error|check failed|Test unit written' "$runs/$target/log" | head -20 || true
  fi
done
exit "$failed"
