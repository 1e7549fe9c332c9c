#!/usr/bin/python3
"""Times `kvwebhost convert` on the realistic mix (bench/web/make_mix_drawing.py) at several
sizes, with its peak memory, against two references on the same DXF in the same run: the floor
of reading the file as group-code/value pairs and nothing else (dxf_tokens_floor, built beside
the benchmarks) and ezdxf's read (`ezdxf.readfile` alone, timed inside Python). Prints a table
of time and memory per entity at each size, which shows the linearity too.

usage: convert_bench.py BUILD [--sizes 1000,10000,100000,1000000] [--drawings FOLDER]
                        [--cores 12-15] [--repeats 3] [--keep]

BUILD is a release build with the benchmarks (bin/kvwebhost, bin/dxf_tokens_floor, lib/ with
the modules). Drawings are FOLDER/mixN.dxf, written there first where missing (and removed at
the end unless --keep); a file that does not end with EOF is written again. Every run is pinned
to --cores with taskset, and every conversion and ezdxf read runs under prlimit --as (6 GB, 12
GB from 10^6 entities on): one that does not fit is reported as such, not as a time.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MAKE_MIX = os.path.join(ROOT, "bench", "web", "make_mix_drawing.py")
SMALL_LIMIT = 6000000000
LARGE_LIMIT = 12000000000
EZDXF_READ = ("import sys, time, ezdxf\n"
              "t = time.perf_counter()\n"
              "ezdxf.readfile(sys.argv[1])\n"
              "print('read_s', time.perf_counter() - t)\n")


def limit_for(count):
    return LARGE_LIMIT if count >= 1000000 else SMALL_LIMIT


def complete(path):
    if not os.path.isfile(path) or os.path.getsize(path) < 16:
        return False
    with open(path, "rb") as f:
        f.seek(-16, os.SEEK_END)
        return f.read().split()[-1:] == [b"EOF"]


def drawing(folder, count, made):
    path = os.path.join(folder, "mix%d.dxf" % count)
    if not complete(path):
        print("writing %s (%d entities) with ezdxf..." % (path, count), flush=True)
        subprocess.run(["prlimit", "--as=%d" % limit_for(count), "/usr/bin/python3", MAKE_MIX,
                        path, str(count)], check=True)
        made.append(path)
    return path


def timed(command, cores):
    """Runs command pinned and under /usr/bin/time -v: (return code, wall s, peak RSS KB,
    stdout, stderr's own lines)."""
    full = ["taskset", "-c", cores, "/usr/bin/time", "-v"] + command
    began = time.monotonic()
    run = subprocess.run(full, capture_output=True, text=True)
    wall = time.monotonic() - began
    rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    own = run.stderr.split("\tCommand being timed")[0].strip()
    return run.returncode, wall, int(rss.group(1)) if rss else 0, run.stdout, own


def tokens(build, path, cores, repeats):
    rc, _, _, out, err = timed([os.path.join(build, "bin", "dxf_tokens_floor"), path,
                                str(repeats)], cores)
    m = re.search(r"us (\d+)", out)
    if rc != 0 or not m:
        raise RuntimeError("the tokenizer failed on %s: %s" % (path, err))
    return int(m.group(1)) / 1e6


def ezdxf_read(path, count, cores, repeats):
    best, rss, failed = None, 0, ""
    for _ in range(repeats):
        rc, _, peak, out, err = timed(["prlimit", "--as=%d" % limit_for(count),
                                       "/usr/bin/python3", "-c", EZDXF_READ, path], cores)
        m = re.search(r"read_s ([0-9.e-]+)", out)
        if rc != 0 or not m:
            failed = "failed (rc %d): %s" % (rc, err.splitlines()[-1] if err else "")
            break
        if best is None or float(m.group(1)) < best:
            best, rss = float(m.group(1)), peak
    return best, rss, failed


def convert(build, path, count, cores, repeats):
    best, rss, failed = None, 0, ""
    for _ in range(repeats):
        out = tempfile.mkdtemp(prefix="kvconvert-")
        try:
            rc, wall, peak, stdout, err = timed(
                ["prlimit", "--as=%d" % limit_for(count), os.path.join(build, "bin", "kvwebhost"),
                 "convert", path, out], cores)
        finally:
            shutil.rmtree(out, ignore_errors=True)
        if rc != 0:
            said = [line for line in err.strip().splitlines()
                    if not line.startswith("Command ")][-2:]
            failed = "did not finish under prlimit --as=%d (status %d, peak RSS %d MB; said: " \
                "%s)" % (limit_for(count), rc, peak // 1024, " / ".join(said)[:160] or "nothing")
            break
        if best is None or wall < best:
            best, rss = wall, peak
    return best, rss, failed


def per(value, count, scale):
    return None if value is None else value * scale / count


def fmt(value, digits=1):
    return "-" if value is None else "%.*f" % (digits, value)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--sizes", default="1000,10000,100000,1000000")
    parser.add_argument("--drawings", default=tempfile.gettempdir())
    parser.add_argument("--cores", default="12-15")
    parser.add_argument("--repeats", type=int, default=3,
                        help="runs of each side below 10^5 entities (the fastest counts); one "
                        "from 10^5 on")
    parser.add_argument("--keep", action="store_true", help="keep the drawings written")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    for program in ("kvwebhost", "dxf_tokens_floor"):
        if not os.path.isfile(os.path.join(build, "bin", program)):
            sys.exit("%s/bin/%s is missing: configure with -DKV_BENCH=ON and build "
                     "kvwebhost dwgbridgemodule6 webglfile6 dxf_tokens_floor" % (build, program))
    subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "scripts", "make_fonts.py"),
                    os.path.join(build, "lib", "fonts")], check=True, capture_output=True)
    os.makedirs(args.drawings, exist_ok=True)
    made, rows = [], []
    try:
        for count in [int(float(s)) for s in args.sizes.split(",")]:
            path = drawing(args.drawings, count, made)
            repeats = args.repeats if count < 100000 else 1
            floor = tokens(build, path, args.cores, max(3, repeats))
            ez, ez_rss, ez_failed = ezdxf_read(path, count, args.cores, repeats)
            ours, rss, failed = convert(build, path, count, args.cores, repeats)
            row = {
                "entities": count, "dxf_bytes": os.path.getsize(path),
                "tokens_us": per(floor, count, 1e6), "ezdxf_us": per(ez, count, 1e6),
                "convert_us": per(ours, count, 1e6), "convert_kb": rss / count if ours else None,
                "ezdxf_kb": ez_rss / count if ez else None,
                "convert_failed": failed, "ezdxf_failed": ez_failed,
            }
            row["x_tokens"] = row["convert_us"] / row["tokens_us"] if ours else None
            row["x_ezdxf"] = row["convert_us"] / row["ezdxf_us"] if ours and ez else None
            row["mem_x_ezdxf"] = row["convert_kb"] / row["ezdxf_kb"] if ours and ez else None
            rows.append(row)
            print("%d entities: tokens %s us, ezdxf %s us, convert %s us, %s KB an entity%s"
                  % (count, fmt(row["tokens_us"], 2), fmt(row["ezdxf_us"]),
                     fmt(row["convert_us"]), fmt(row["convert_kb"]),
                     ("; conversion " + failed) if failed else ""), flush=True)
    finally:
        if not args.keep:
            for path in made:
                os.remove(path)
    print()
    print("| entities | DXF MB | tokens us/entity | ezdxf read us/entity | convert us/entity | "
          "x tokens | x ezdxf | convert peak KB/entity | ezdxf peak KB/entity | memory x ezdxf |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        print("| %d | %.1f | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            r["entities"], r["dxf_bytes"] / 1e6, fmt(r["tokens_us"], 2),
            fmt(r["ezdxf_us"]) if not r["ezdxf_failed"] else r["ezdxf_failed"],
            fmt(r["convert_us"]) if not r["convert_failed"] else "did not fit",
            fmt(r["x_tokens"]), fmt(r["x_ezdxf"], 2), fmt(r["convert_kb"]),
            fmt(r["ezdxf_kb"]), fmt(r["mem_x_ezdxf"], 2)))
    for r in rows:
        if r["convert_failed"]:
            print("%d entities: the conversion %s" % (r["entities"], r["convert_failed"]))
    print("goal: at most 3 KB an entity, at most 20x tokens, at most 0.3x ezdxf, flat per entity")
    print(json.dumps(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
