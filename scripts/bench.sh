#!/usr/bin/env bash
# Builds the benchmarks as a release build and runs them all (never part of the tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-bench"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvcad-ccache}"
# Several work trees of the same repository share one cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done

# The viewer page against the npm package dxf-viewer on the realistic mix at 10^3 to 10^6
# entities: the first frame, an edit's round trip and a pan frame (bench/web/README.md). The peer page's packages and bundler are pinned by
# its own lockfile and installed here only, never by the build or the tests.
peer="$root/bench/web/dxfviewer"
if ! command -v npm >/dev/null; then
  echo "bench.sh: npm is not installed: the dxf-viewer comparison cannot run" >&2
  exit 1
fi
(cd "$peer" && npm ci --no-audit --no-fund && npm run build)
# Both scripts use the same drawings, written once (the 10^6 one takes minutes) and removed.
drawings="$(mktemp -d "${TMPDIR:-/tmp}/kvmix.XXXXXX")"
trap 'rm -rf "$drawings"' EXIT
echo "== viewer_load_bench"
taskset -c 0-7 /usr/bin/python3 "$root/bench/web/viewer_load_bench.py" "$build" "$peer" \
  --limit 400 --drawings "$drawings"

# The conversion's time and peak memory on the same mix against a plain tokenizer of the DXF
# and ezdxf's read (bench/fileio/README.md).
echo "== convert_bench"
/usr/bin/python3 "$root/bench/fileio/convert_bench.py" "$build" --drawings "$drawings"
