#!/usr/bin/env bash
# run_whole.sh BUILD [JOBS]: runs every GoogleTest program that CTest registers once as one
# process with its cases in a shuffled order. CTest gives each case a process of its own, so a
# case that leans on what an earlier case left behind, or that breaks what a later one needs,
# shows only here. The programs are read from CTest's own list (every command that runs cases
# by a --gtest_filter), with the working folder, environment and arguments it gives them, so that
# a program added, renamed or folded into another needs nothing here.
set -euo pipefail
build="$(cd "$1" && pwd)"
jobs="${2:-$(nproc)}"
seed="${KV_SHUFFLE_SEED:-$((RANDOM % 10000 + 1))}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && ctest --show-only=json-v1) >"$work/tests.json"
# One line a program: its path, its working folder ("-" for none), then its environment and
# arguments, each word marked env: or arg:, tab-separated.
/usr/bin/python3 - "$work/tests.json" >"$work/programs.tsv" <<'EOF'
import json
import sys

programs = {}
for test in json.load(open(sys.argv[1], encoding="utf-8"))["tests"]:
    if test["name"].endswith("_NOT_BUILT"):
        sys.exit("run_whole: %s is not built" % test["name"][: -len("_NOT_BUILT")])
    command = test.get("command") or []
    if not any(word.startswith("--gtest_filter=") for word in command[1:]):
        continue
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    arguments = [word for word in command[1:] if not word.startswith("--gtest_filter=")]
    # "-" for no working folder: an empty field would vanish between two tabs.
    setting = (properties.get("WORKING_DIRECTORY") or "-",
               tuple(properties.get("ENVIRONMENT", [])), tuple(arguments))
    if programs.setdefault(command[0], setting) != setting:
        sys.exit("run_whole: the cases of %s are run in different settings" % command[0])
for program, (folder, environment, arguments) in sorted(programs.items()):
    fields = ([program, folder] + ["env:" + word for word in environment] +
              ["arg:" + word for word in arguments])
    if any("\t" in field or "\n" in field for field in fields):
        sys.exit("run_whole: a setting of %s holds a tab or a line break" % program)
    print("\t".join(fields))
EOF
count="$(wc -l <"$work/programs.tsv")"
if [ "$count" = 0 ]; then
  echo "run_whole: CTest lists no test program in $build (is it built?)" >&2
  exit 1
fi
echo "Running the $count test programs whole, shuffled with seed $seed (KV_SHUFFLE_SEED repeats it)"
run_one() {
  local line="$1" program folder log field
  local -a fields=() environment=() arguments=()
  IFS=$'\t' read -r -a fields <<<"$line"
  program="${fields[0]}"
  folder="${fields[1]}"
  [ "$folder" != "-" ] || folder="$work"
  for field in "${fields[@]:2}"; do
    case "$field" in
      env:*) environment+=("${field#env:}") ;;
      *) arguments+=("${field#arg:}") ;;
    esac
  done
  log="$work/$(basename "$program").log"
  if (cd "$folder" && env "${environment[@]}" timeout 900 "$program" "${arguments[@]}" \
        --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1); then
    echo "passed whole: $(basename "$program")"
  else
    echo "FAILED whole: $(basename "$program") (seed $seed)"
    # The failures themselves first: a long log's tail may hold only what ran after them.
    grep -E -A4 ': Failure$|^\[  FAILED  \]|ERROR: [A-Za-z]*Sanitizer|^SUMMARY: ' "$log" | head -n 40
    echo "--- the end of its output:"
    tail -n 30 "$log"
    return 1
  fi
}
export -f run_one
export work seed
tr '\n' '\0' <"$work/programs.tsv" | xargs -0 -r -n 1 -P "$jobs" bash -c 'run_one "$0"'
