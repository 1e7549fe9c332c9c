#!/usr/bin/env bash
# Sets up, builds and starts the desktop program on the user's display.
#
#   scripts/desktop.sh [drawing.dxf]
#
# Installs what the build needs (scripts/setup.sh), builds the optimised release into build/,
# makes the fonts the drawings' texts need (scripts/make_fonts.py, into the font folder beside
# the libraries) and starts cadshell with the drawing. Without a drawing it opens a sample,
# written once by scripts/make_sample_dxf.py into the user's data folder
# ($XDG_DATA_HOME/kvcad, default ~/.local/share/kvcad), so that what the user saves beside it
# stays. A drawing that is not there stops the script with status 1; without a display the
# program says so and ends with status 2. The program's exit status is the script's.
#
# For the tests: KV_DESKTOP_PREBUILT=<build folder> starts the program of a folder already built,
# without installing or building anything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

drawing="${1:-}"
if [ -n "$drawing" ] && [ ! -f "$drawing" ]; then
  echo "desktop.sh: $drawing: no such drawing" >&2
  exit 1
fi

if [ -n "${KV_DESKTOP_PREBUILT:-}" ]; then
  build="$KV_DESKTOP_PREBUILT"
else
  "$root/scripts/setup.sh"
  build="$root/build"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvcad-ccache}"
  # Several work trees of the same repository share one cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF >/dev/null
  cmake --build "$build" -j "${KV_JOBS:-$(nproc)}"
fi
if [ ! -x "$build/bin/cadshell" ]; then
  echo "desktop.sh: $build/bin/cadshell is not built" >&2
  exit 1
fi

/usr/bin/python3 "$root/scripts/make_fonts.py" "$build/lib/fonts"

if [ -z "$drawing" ]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/kvcad"
  mkdir -p "$data"
  drawing="$data/sample.dxf"
  if [ ! -f "$drawing" ]; then
    /usr/bin/python3 "$root/scripts/make_sample_dxf.py" "$drawing"
  fi
fi

exec "$build/bin/cadshell" "$drawing"
