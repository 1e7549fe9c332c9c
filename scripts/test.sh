#!/usr/bin/env bash
# Installs the build's needs, fuzzes every reader of outside bytes briefly (scripts/fuzz.sh),
# builds every deliverable and test under AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs all tests; then builds and runs the tests once more with clang under its sanitizers.
# KV_FUZZ_SECONDS=0 leaves the fuzz step out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if [ "${KV_FUZZ_SECONDS:-30}" != "0" ]; then
  "$root/scripts/fuzz.sh"
fi
build="$root/build-test"
jobs=${KV_JOBS:-$(nproc)}
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvcad-ccache}"
# Several work trees of the same repository share one cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
# The sources keep one style.
git -C "$root" ls-files -z '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' | (cd "$root" && xargs -0 -r clang-format --dry-run -Werror)
# CMake's file API reports the link edges that the layering check reads.
mkdir -p "$build/.cmake/api/v1/query" && touch "$build/.cmake/api/v1/query/codemodel-v2"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_TESTS=ON -DKV_WERROR=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
# Every include and link edge points down the layers, no top-level folder interleaves with
# another, and no target mixes the families; a tests/ folder's programs reach no further than the
# folder they test (and the test support).
/usr/bin/python3 "$root/scripts/check_layers.py" "$root" "$build" --tests-own-folder
# The CAD API's product code names its result codes instead of writing them as numbers.
/usr/bin/python3 "$root/scripts/check_status_codes.py" "$root"
# No product function runs over 150 lines; those still to be split are listed, and the list may
# only shrink.
/usr/bin/python3 "$root/scripts/check_function_length.py" "$root" \
                 --allow="$root/scripts/function-length-allowed.txt"
# No product file runs over 1,000 lines; those still to be split are listed, and the list may
# only shrink.
/usr/bin/python3 "$root/scripts/check_file_length.py" "$root" \
                 --allow="$root/scripts/file-length-allowed.txt"
# Product code catches the exceptions that can arrive; a handler of all stands only where the
# check lists it (the outermost message loop, the callbacks a C library calls).
/usr/bin/python3 "$root/scripts/check_catch_all.py" "$root"
# The CAD API's lines that switch on the family stay within their budget, which may only shrink.
/usr/bin/python3 "$root/scripts/check_family_switches.py" "$root" "$root/scripts/family-switch-budget.txt"
cmake --build "$build" -j "$jobs"
# No object needs a symbol that only a folder above its own defines, a test's objects none beyond
# the folder they test; the uses still to be mended are listed, and the list may only shrink.
/usr/bin/python3 "$root/scripts/check_layers.py" "$root" "$build" --symbols --tests-own-folder \
                 --known="$root/scripts/layers-known-upward.txt"
# The host's conversion as a user's release build makes it, which the web host's tests run under
# valgrind (it cannot run a program built with AddressSanitizer): only the host and the modules
# it loads, built in the release folder the main job uses; the tests find it by
# KV_RELEASE_WEBHOST. With the compiler cache warm this takes some ten seconds, about a minute
# after changes to the server family's headers.
release="$root/build"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF >/dev/null
cmake --build "$release" -j "$jobs" --target kvwebhost dwgbridgemodule6 webglfile6
export KV_RELEASE_WEBHOST="$release/bin/kvwebhost"
# A plain Debug build (no optimisation, no tests) links: the optimiser may not be what drops a
# call into the other family's code. With the compiler cache warm this takes some twenty
# seconds; with a cold one some eight minutes at three jobs.
o0_build="$root/build-o0"
cmake -S "$root" -B "$o0_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_TESTS=OFF >/dev/null
cmake --build "$o0_build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
cd "$build"
ctest -j "$jobs" --output-on-failure --timeout 600
"$root/scripts/run_whole.sh" "$build" "$jobs"

# The test programs that run threads (the list the configure wrote, tsan-test-targets.txt) built
# once more under ThreadSanitizer in a folder of their own, and run.
tsan_build="$root/build-tsan"
cmake -S "$root" -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_TSAN=ON -DKV_TESTS=ON \
      -DKV_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build "$tsan_build" -j "$jobs" --target kv_tsan_tests
tsan_tests="$(paste -sd'|' "$tsan_build/tsan-test-targets.txt")"
if [ -n "$tsan_tests" ]; then
  (cd "$tsan_build" && TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:${TSAN_OPTIONS:-}" \
     ctest -j "$jobs" --output-on-failure --timeout 600 -R "^($tsan_tests)\\.")
fi

# The same tests built by clang under its sanitizers. It checks what g++ does not (a value
# outside an enumeration's range, among others), and it evaluates the arguments of a call in
# another order, so that no recorded answer may hang on the order a compiler picked.
clang_build="$root/build-test-clang"
runtime="$(dirname "$(clang++-14 -print-file-name=libclang_rt.asan-x86_64.so)")"
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -shared-libsan -fno-omit-frame-pointer -fsanitize-ignorelist=$root/scripts/sanitize-ignore.txt"
cmake -S "$root" -B "$clang_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_TESTS=ON \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 $sanitize" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1 $sanitize" \
      -DCMAKE_EXE_LINKER_FLAGS="$sanitize -Wl,-rpath,$runtime" \
      -DCMAKE_SHARED_LINKER_FLAGS="$sanitize -Wl,-rpath,$runtime" >/dev/null
cmake --build "$clang_build" -j "$jobs"
# The shared runtime is loaded after libstdc++; it still intercepts what it must.
export ASAN_OPTIONS="verify_asan_link_order=0:$ASAN_OPTIONS"
cd "$clang_build"
ctest -j "$jobs" --output-on-failure --timeout 600
