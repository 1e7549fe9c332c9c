"""Asks the host to replay a frame file and writes the frames it receives as a frame file.

usage: ws_replay_client.py <ws url> <frame file name> <frame count> <output file> [<protocol>]
With a protocol, the client offers it as its web-socket subprotocol and fails unless the host
takes it. Exit 0 when the frames were written, 1 on any failure, 77 when python3-websockets is missing.
"""
import asyncio
import struct
import sys

try:
    import websockets
except ImportError:
    sys.exit(77)


async def receive(url, name, count, protocol):
    frames = []
    offered = [protocol] if protocol else None
    async with websockets.connect(url, max_size=None, compression=None,
                                  subprotocols=offered) as ws:
        if ws.subprotocol != protocol:
            raise RuntimeError("the host took the subprotocol %r" % (ws.subprotocol,))
        await ws.send("1," + name)
        while len(frames) < count:
            message = await asyncio.wait_for(ws.recv(), timeout=20)
            if isinstance(message, str):
                frames.append((0, message.encode("utf-8")))
            else:
                frames.append((1, bytes(message)))
    return frames


def main():
    url, name, count, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    protocol = sys.argv[5] if len(sys.argv) > 5 else None
    frames = asyncio.run(receive(url, name, count, protocol))
    with open(out, "wb") as f:
        f.write(b"KVWEBREC")
        for kind, data in frames:
            f.write(struct.pack("<BI", kind, len(data)))
            f.write(data)


if __name__ == "__main__":
    main()
