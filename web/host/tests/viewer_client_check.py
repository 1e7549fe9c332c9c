"""Drives kvwebhost as a viewer does, over a python3-websockets client, and checks the messages
the web back end sends: a converted ezdxf drawing opened and displayed, a line added to the
sketch, deleted, brought back by undo, selected, and the sketch saved; and the refusal texts
the host sends when it refuses a request: the sketch changed or saved before a drawing is open,
a drawing that is not there, parameters a request does not take, a name outside the served
folder and a drawing whose files are links out of it.

usage: viewer_client_check.py <kvwebhost> <source root> <work folder>
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import asyncio
import json
import os
import struct
import shutil
import subprocess
import sys
import zlib

try:
    import ezdxf
    import websockets
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

from host_check import expect, serve


def words(packet, count):
    return struct.unpack_from("<%dI" % count, packet)


class Viewer:
    def __init__(self, ws):
        self.ws = ws

    async def ask(self, text, until=None, quiet=0.8):
        """Sends a request; the messages that follow it, as ("t", type, payload) for texts and
        ("p", order, packet) for packets, up to the text `until` or a quiet spell."""
        await self.ws.send(text)
        got = []
        while True:
            try:
                message = await asyncio.wait_for(self.ws.recv(), quiet if until is None else 30)
            except asyncio.TimeoutError:
                return got
            if isinstance(message, str):
                got.append(("t", int(message[4:12]), message[12:]))
                if until is not None and message[12:] == until:
                    return got
            else:
                packet = zlib.decompress(message, 31)
                got.append(("p", words(packet, 1)[0], packet))


def kinds(messages):
    return ["%s%d" % (m[0], m[1]) for m in messages]


def batches(messages):
    """(layer word, block word) of every block of the orders 12 and 13 packets."""
    found = []
    for kind, order, packet in messages:
        if kind != "p" or order not in (12, 13):
            continue
        at, record = 28, 20 if order == 12 else 28
        for _ in range(words(packet, 6)[5]):
            block = struct.unpack_from("<6I", packet, at)
            found.append((block[4], block[5]))
            at += 24 + block[3] * record
    return found


def check_blocks_and_layers(shown, layers):
    """The block inserted twice arrives as two placements of one block whose geometry comes once,
    under its own block word; every batch names its layer as the layer list does (so the page can
    hide a layer's batches), and the layer that is off in the drawing is marked off there."""
    placements = [m[2] for m in shown if m[:2] == ("p", 10)][0]
    count = words(placements, 4)[3]
    expect(count == 2, "the block references packet holds %d placements" % count)
    records = [struct.unpack_from("<4I", placements, 80 + 84 * i) for i in range(count)]
    blocks = {r[2] for r in records}
    expect(len(blocks) == 1 and 0 not in blocks, "the placements name blocks %s" % blocks)
    block = blocks.pop()
    ids = {layer["name"].upper(): layer["id"] for layer in layers["list"]}
    expect(all(r[1] == ids["NOTES"] for r in records),
           "the placements' layers %s, NOTES is %d" % ([r[1] for r in records], ids["NOTES"]))
    found = batches(shown)
    expect({b for _, b in found} == {0, block}, "batches of blocks %s" % {b for _, b in found})
    expect(sum(1 for _, b in found if b == block) >= 1, "no batch of the block's geometry")
    known = set(ids.values())
    expect(all(layer in known for layer, _ in found),
           "batch layers %s, the layer list's %s" % (sorted({x for x, _ in found}), ids))
    off = [layer for layer in layers["list"] if layer["name"].upper() == "HIDDEN"]
    expect(len(off) == 1 and off[0]["off"] == 1, "the off layer is listed as %s" % off)
    drawn = {layer for layer, _ in found}
    expect({ids["WALLS"], ids["DOORS"], ids["NOTES"]} <= drawn,
           "batches name layers %s, the drawing's are %s" % (sorted(drawn), ids))


def add_off_layer(dxf):
    """A line on a layer that is off, so the viewer has a layer to hide."""
    doc = ezdxf.readfile(dxf)
    doc.layers.add("HIDDEN", color=5).off()
    doc.modelspace().add_line((0, 40), (20, 40), dxfattribs={"layer": "HIDDEN"})
    doc.saveas(dxf)


def refusal(messages, what):
    """The reason of the one refusal text the messages must be."""
    expect(kinds(messages) == ["t90"], "%s sent %s" % (what, kinds(messages)))
    return messages[0][2]


async def drive(port, folder):
    async with websockets.connect("ws://127.0.0.1:%d/" % port, max_size=None) as ws:
        viewer = Viewer(ws)
        # Before a drawing is open, nothing changes or saves the sketch: a line added and saved
        # as plan.dwg would have become that drawing's sketch.
        sketch = os.path.join(folder, "plan.dwg.kvs")
        with open(sketch, "rb") as f:
            untouched = f.read()
        for text, what in (("22,1,1,9,9", "add"), ("25,plan.dwg", "save"), ("25,", "save"),
                           ("26,Kv_Undo", "command"), ("23,1", "delete")):
            reason = refusal(await viewer.ask(text, quiet=0.3), text)
            expect(reason == what + " refused: no drawing is open", "%r: %r" % (text, reason))
        with open(sketch, "rb") as f:
            expect(f.read() == untouched, "the sketch changed before a drawing was open")
        # A drawing that is not there says so, and leaves no drawing open.
        missing = await viewer.ask("20,none.dwg", quiet=0.5)
        expect(kinds(missing) == ["t15", "t16", "t90"], "a missing drawing sent %s"
               % kinds(missing))
        expect(missing[2][2] == "cannot open none.dwg: there is no such drawing in the served "
               "folder", "a missing drawing: %r" % missing[2][2])
        refusal(await viewer.ask("22,1,1,9,9", quiet=0.3), "add after a failed open")

        opened = await viewer.ask("20,plan.dwg", until="End of file opening")
        expect(kinds(opened) == ["t15", "t16"], "open sent %s" % kinds(opened))
        expect(opened[0][2] == "Opening file...", "open began with %r" % opened[0][2])

        shown = await viewer.ask("21,", until="End of file Showing")
        k = kinds(shown)
        expect(k[:4] == ["t15", "t11", "t13", "p10"], "display began with %s" % k[:6])
        at = 4
        while at < len(k) and k[at] in ("p12", "p13"):
            at += 1
        expect(at > 4, "no 2-D batch of the background: %s" % k)
        expect(k[at] == "t13" and k[-1] == "t16", "the sketch's layers and the end: %s" % k)
        expect(all(x == "p0" for x in k[at + 1:-1]), "the sketch sent more than entities: %s" % k)
        background_layers = json.loads(shown[2][2])
        sketch_layers = json.loads(shown[at][2])
        expect(background_layers["isSketch"] == 0 and sketch_layers["isSketch"] == 1,
               "layer lists say %s and %s" % (background_layers["isSketch"],
                                               sketch_layers["isSketch"]))
        names = sorted(layer["name"].upper() for layer in background_layers["list"])
        expect({"WALLS", "DOORS", "NOTES"} <= set(names), "background layers %s" % names)
        span = json.loads(shown[1][2])
        expect(float(span["pt2"][0]) > float(span["pt1"][0]), "an empty display range %s" % span)
        segments = sum(words(p, 7)[5] for kind, order, p in shown if kind == "p" and order == 12)
        expect(segments > 0, "the background's curve batches hold no buffers")
        check_blocks_and_layers(shown, background_layers)

        added = await viewer.ask("22,1,1,9,9")
        expect(added and all(m[:2] == ("p", 0) for m in added), "add sent %s" % kinds(added))
        head = words(added[0][2], 16)
        index, sketch_flag = head[1], head[10]
        expect(index != 0 and sketch_flag == 1, "the line's packet names %d, sketch %d"
               % (index, sketch_flag))

        deleted = await viewer.ask("23,%d" % index)
        expect(kinds(deleted) == ["p6"], "delete sent %s" % kinds(deleted))
        head = words(deleted[0][2], 21)
        expect(head[1] == 1 and head[20] == index, "the delete packet names %s" % (head,))
        again = refusal(await viewer.ask("23,%d" % index), "a second delete")
        expect(again == "no entity %d to delete in the sketch" % index, again)

        undone = await viewer.ask("26,Kv_Undo")
        expect(undone and all(m[:2] == ("p", 0) for m in undone),
               "undo sent %s" % kinds(undone))
        expect(words(undone[0][2], 2)[1] == index, "undo sent another entity")

        # Requests whose parameter is not what the type takes change nothing and send only why.
        for text, reason in (
                ("26,QUIT", "the host offers no command QUIT"),
                ("22,1,1,9", "add takes four finite numbers x1,y1,x2,y2, not 1,1,9"),
                ("22,1,1,9,inf", "add takes four finite numbers x1,y1,x2,y2, not 1,1,9,inf"),
                ("22,1,1,9,9,", "add takes four finite numbers x1,y1,x2,y2, not 1,1,9,9,"),
                ("23,abc", "delete takes an entity's id index, not abc"),
                ("23,0", "delete takes an entity's id index, not 0"),
                ("24,-1", "select takes an entity's id index, not -1"),
                ("23,99999999999", "delete takes an entity's id index, not 99999999999")):
            got = refusal(await viewer.ask(text, quiet=0.3), text)
            expect(got == reason, "%r: %r" % (text, got))

        selected = await viewer.ask("24,%d" % index)
        expect(selected and all(m[:2] == ("p", 2) for m in selected),
               "select sent %s" % kinds(selected))
        expect(words(selected[0][2], 2)[1] == index, "select drew another entity")

        sketch = os.path.join(folder, "plan.dwg.kvs")
        before = os.path.getsize(sketch)
        saved = await viewer.ask("25,")
        expect(saved == [], "save sent %s" % kinds(saved))
        expect(os.path.getsize(sketch) > before, "the saved sketch did not grow")

        # A name outside the served folder, or a drawing whose files link out of it, opens
        # nothing, and the viewer is told why.
        for name, reason in (("../plan.dwg", "the name leads outside the served folder"),
                             ("away.dwg", "a file of the drawing is a link that leads outside "
                              "the served folder")):
            outside = await viewer.ask("20," + name, quiet=0.5)
            expect(kinds(outside) == ["t15", "t16", "t90"], "%s sent %s" % (name, kinds(outside)))
            expect(outside[2][2] == "cannot open %s: %s" % (name, reason),
                   "%s: %r" % (name, outside[2][2]))


def main():
    program, root, work = sys.argv[1], sys.argv[2], sys.argv[3]
    folder = os.path.join(work, "served")
    os.makedirs(folder, exist_ok=True)
    dxf = os.path.join(work, "plan.dxf")
    subprocess.run(["/usr/bin/python3", os.path.join(root, "scripts", "make_sample_dxf.py"), dxf],
                   check=True)
    add_off_layer(dxf)
    converted = subprocess.run([program, "convert", dxf, folder], capture_output=True, text=True)
    if converted.returncode != 0:
        print("conversion failed:", converted.stdout, converted.stderr)
        return 1
    with open(os.path.join(folder, "ini.json"), "w") as f:
        json.dump({"undo": "y"}, f)
    # A drawing of the served folder whose files are links to the converted files moved out.
    outside = os.path.join(work, "outside")
    os.makedirs(outside, exist_ok=True)
    for suffix in (".kvb", ".kvb.wg", ".kvs"):
        target = os.path.join(outside, "plan.dwg" + suffix)
        shutil.copyfile(os.path.join(folder, "plan.dwg" + suffix), target)
        os.symlink(target, os.path.join(folder, "away.dwg" + suffix))
    if serve(program, folder, lambda port: asyncio.run(drive(port, folder)),
             "viewer_client_check") != 0:
        return 1
    print("the viewer's requests gave the messages they should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
