#!/usr/bin/env bash
# The main job: builds every deliverable as an optimised release build, converts a drawing and
# serves it to the browser viewer on 127.0.0.1 until interrupted.
#
#   scripts/run.sh [drawing]
#
# The drawing (a DXF) defaults to a sample that scripts/make_sample_dxf.py writes. The fonts its
# texts need are made by scripts/make_fonts.py into the font folder the server reads. The port
# is the "port" of the served folder's ini.json, taken from KV_PORT, a number from 0 to 65535 (0,
# the default, takes a free one; anything else stops the script with status 2). The address of the viewer page is printed once the host listens. A drawing that
# cannot be read prints the reader's reason, and the script exits non-zero.
#
# Each run serves from a temporary folder of its own (under TMPDIR, default /tmp), removed when
# the run ends, so that several runs serve side by side.
#
# For the tests: KV_RUN_PREBUILT=<build folder> serves from a folder already built, without
# installing or building anything, and KV_SERVE_DIR names the served folder instead, which the
# script empties first and keeps.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${KV_RUN_PREBUILT:-}" ]; then
  build="$KV_RUN_PREBUILT"
else
  "$root/scripts/setup.sh"
  build="$root/build"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kvcad-ccache}"
  # Several work trees of the same repository share one cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF >/dev/null
  cmake --build "$build" -j "${KV_JOBS:-$(nproc)}"
  echo "Deliverables built in $build/lib:"
  ls -1 "$build/lib" | grep -E '\.(so|kpl)$' | sed 's/^/  /' || true
fi

# A port is a whole number from 0 to 65535, read in base ten whatever zeros lead it.
port="${KV_PORT:-0}"
digits="${port#"${port%%[!0]*}"}"
case "$port" in
  *[!0-9]*) digits=bad ;;
esac
case "$digits" in
  *[!0-9]* | ??????*) ok=no ;;
  *) [ "${digits:-0}" -le 65535 ] && ok=yes || ok=no ;;
esac
if [ "$ok" != yes ]; then
  echo "run.sh: KV_PORT is not a port number from 0 to 65535: $port" >&2
  exit 2
fi
port="${digits:-0}"

# The server reads its fonts from the "fonts" folder beside its libraries.
/usr/bin/python3 "$root/scripts/make_fonts.py" "$build/lib/fonts"

# The served folder is the viewer page and the converted drawing, and the server's own path.
# Each run serves from a folder of its own, removed when the run ends, so that a second run
# neither empties nor overwrites what the first one serves. KV_SERVE_DIR names a folder to use
# instead, which is emptied first and kept.
own_serve=""
convert_out=""
cleanup() {
  [ -z "$convert_out" ] || rm -f "$convert_out"
  [ -z "$own_serve" ] || rm -rf "$own_serve"
}
trap cleanup EXIT
if [ -n "${KV_SERVE_DIR:-}" ]; then
  serve="$KV_SERVE_DIR"
  mkdir -p "$serve"
  find "$serve" -mindepth 1 -delete
else
  own_serve="$(mktemp -d "${TMPDIR:-/tmp}/kvserve.XXXXXX")"
  serve="$own_serve"
fi
cp "$build/web/viewer/site/"* "$serve/"
printf '{"port": %d, "undo": "y"}\n' "$port" >"$serve/ini.json"

if [ $# -ge 1 ]; then
  drawing="$1"
else
  drawing="$serve/sample.dxf"
  /usr/bin/python3 "$root/scripts/make_sample_dxf.py" "$drawing"
fi
# The conversion prints its steps and progress, and the name the viewer opens last.
convert_out="$(mktemp)"
if ! "$build/bin/kvwebhost" convert "$drawing" "$serve" | tee "$convert_out"; then
  exit 1
fi
name="$(sed -n 's/^open //p' "$convert_out" | tail -n 1)"

# The host runs beside this script, which prints the page's address from the host's first line
# and stops the host when it is itself stopped.
coproc HOST { exec "$build/bin/kvwebhost" --web "$serve" 2>&1; }
host_pid=$HOST_PID
trap 'kill -TERM "$host_pid" 2>/dev/null || true' INT TERM
line=""
IFS= read -r line <&"${HOST[0]}" || true
case "$line" in
  "listening "*) ;;
  *) echo "run.sh: the host did not start: $line" >&2; wait "$host_pid" || true; exit 1 ;;
esac
address="${line#listening }"
echo "Viewer: ${address}?open=${name}"
echo "Serving $drawing from $serve until interrupted (Ctrl-C)."
# The host's later output is passed on; a background job does not inherit the pipe's name.
exec 3<&"${HOST[0]}"
cat <&3 &
status=0
wait "$host_pid" || status=$?
# A wait cut short by the trap is waited for again, for the host's own status.
if kill -0 "$host_pid" 2>/dev/null; then wait "$host_pid" || status=$?; fi
# SIGINT or SIGTERM is how the host is meant to stop.
[ "$status" -eq 0 ] || [ "$status" -eq 143 ] || [ "$status" -eq 130 ] || exit "$status"
