#!/usr/bin/env bash
# Builds every deliverable as an optimised release build and says where they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvcad-ccache}"
# Several work trees of the same repository share one cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "Deliverables built in $build/lib:"
ls -1 "$build/lib" | grep -E '\.(so|kpl)$' | sed 's/^/  /' || true
