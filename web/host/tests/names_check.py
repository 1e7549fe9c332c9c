"""Drives kvwebhost with drawings whose file names hold German, Chinese and blanks: each is
converted from the command line and opened by name over the web socket as the viewer page opens
it, and shows its entities. Then the viewer asks for many drawings that are not there: the
reader's log goes to the user's state folder ($XDG_STATE_HOME/kvcad), never to the file system's
root, and stays within its size.

usage: names_check.py <kvwebhost> <source root> <work folder>
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import asyncio
import os
import struct
import subprocess
import sys
import zlib

try:
    import ezdxf  # noqa: F401  (make_sample_dxf.py needs it)
    import websockets
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

from host_check import expect, serve

NAMES = ["\u00dcbersicht", "\u56fe\u7eb8 \u4e00", "a plan with blanks"]
BAD_OPENS = 150
# The log's limit (KvLog::kDefaultLimit); with the file moved aside it stays within twice that.
LOG_LIMIT = 1 << 20
ROOT_LOG = "/KvLog.txt"


async def ask(ws, text, until):
    """Sends a request; the texts and the orders of the packets that follow it, up to `until`."""
    await ws.send(text)
    texts, packets = [], []
    while True:
        message = await asyncio.wait_for(ws.recv(), 30)
        if isinstance(message, str):
            texts.append(message[12:])
            if message[12:] == until:
                return texts, packets
        else:
            packets.append(zlib.decompress(message, 31))


def segments(packets):
    """The segments of the 2-D curve batches (order 12) among the packets."""
    return sum(struct.unpack_from("<7I", p)[5] for p in packets
               if struct.unpack_from("<I", p)[0] == 12)


async def drive(port):
    async with websockets.connect("ws://127.0.0.1:%d/" % port, max_size=None) as ws:
        for name in NAMES:
            texts, _ = await ask(ws, "20,%s.dwg" % name, "End of file opening")
            expect(texts == ["Opening file...", "End of file opening"],
                   "opening %r sent %s" % (name, texts))
            _, packets = await ask(ws, "21,", "End of file Showing")
            expect(segments(packets) > 0, "%r showed no curves" % name)
        for i in range(BAD_OPENS):
            await ask(ws, "20,nothere %d.dwg" % i, "End of file opening")


def in_root_log(served):
    """Whether the file system's root holds a log naming this check's folder (other programs on
    the machine may write a log there; only this check's own notes count)."""
    try:
        with open(ROOT_LOG, "rb") as f:
            return served.encode() in f.read()
    except OSError:
        return False


def check_log(state, served):
    folder = os.path.join(state, "kvcad")
    log = os.path.join(folder, "KvLog.txt")
    expect(os.path.isfile(log), "no log in the state folder %s" % folder)
    expect(os.stat(folder).st_mode & 0o777 == 0o700, "the log folder is open to others")
    with open(log, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    expect("nothere %d.dwg" % (BAD_OPENS - 1) in text, "the last failed open is not logged")
    sizes = [os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder)
             if n.startswith("KvLog.txt")]
    expect(all(size <= LOG_LIMIT for size in sizes), "log files of %s bytes" % sizes)
    expect(not in_root_log(served), "the log was written to %s" % ROOT_LOG)


def main():
    program, root, work = sys.argv[1], sys.argv[2], sys.argv[3]
    served = os.path.join(work, "served")
    state = os.path.join(work, "state")
    os.makedirs(served, exist_ok=True)
    env = dict(os.environ, XDG_STATE_HOME=state, HOME=os.path.join(work, "home"))
    make = os.path.join(root, "scripts", "make_sample_dxf.py")
    for name in NAMES:
        dxf = os.path.join(work, name + ".dxf")
        subprocess.run(["/usr/bin/python3", make, dxf], check=True)
        converted = subprocess.run([program, "convert", dxf, served], capture_output=True,
                                   text=True, env=env, cwd=work)
        if converted.returncode != 0 or "open %s.dwg\n" % name not in converted.stdout:
            print("converting %r failed:" % name, converted.stdout, converted.stderr)
            return 1

    def check(port):
        asyncio.run(drive(port))
        check_log(state, served)

    if serve(program, served, check, "names_check", env=env, cwd=work) != 0:
        return 1
    print("drawings named in the user's language open, and the log stays in the state folder")
    return 0


if __name__ == "__main__":
    sys.exit(main())
