/*
 * The script is held as one string that RunPython saves to a temporary file and runs with the data
 * file's path and, optionally, the expected inflated length. The packet's first word picks the
 * layout: 0, 2, 6 and 8 to 11 have an 80-byte header of twenty little-endian words, while 12 and
 * 13 have a 28-byte head followed by blocks. The first failed check prints its reason and exits
 * with status 0, so the printed text is the only verdict. ReadPacket takes output that is not a
 * JSON object as the complaint, which also covers a Python traceback, since stderr is merged into
 * the output.
 */
#pragma once
// A reader of binary packets written from the published word tables alone, in Python: it
// un-gzips a packet as the browser does (a gzip stream, window bits 31), checks the layout of
// its order and prints a JSON summary, or a line starting with "bad" naming what is wrong.
#include <string>

#include "web/webscene/tests/PythonRun.h"

namespace webtest {

// The PY delimiter lets quotes, parentheses and backslashes reach Python unchanged. Floats are
// rounded to four decimals, so tests must compare with rounded values. In order 10 the clip word
// holds a count in its low 16 bits and flags in its top two; the bits between must be zero, and
// with zero flags the count may only be 0 or 1. For example, 0x80000002 gives flags 2 and count 2,
// so eight floats follow and the record takes 84 + 32 = 116 bytes. The offset must end exactly at
// the packet's end, which catches trailing bytes. The expected length is compared last, so layout
// faults are reported first.
inline const char* kPacketReader = R"PY(
import json, struct, sys, zlib
raw = open(sys.argv[1], 'rb').read()
expected = int(sys.argv[1 + 1]) if len(sys.argv) > 2 else None
d = zlib.decompressobj(31)
p = d.decompress(raw) + d.flush()
def bad(why):
    print('bad ' + why); sys.exit(0)
if not d.eof or d.unused_data: bad('not one whole gzip stream')
def words(at, n): return list(struct.unpack_from('<%dI' % n, p, at))
def floats(at, n): return [round(v, 4) for v in struct.unpack_from('<%df' % n, p, at)]
out = {'length': len(p), 'order': words(0, 1)[0]}
order = out['order']
if order in (0, 2, 6, 8, 9, 10, 11):
    if len(p) < 80: bad('short header')
    h = words(0, 20)
    out['header'] = h
    if h[15] != 3: bad('word 15 is not 3')
    if any(h[16:20]): bad('words 16-19 not 0')
    body = p[80:]
    if order in (0, 2):
        n = h[9] + h[3] + h[4] + h[5]
        if len(body) != n: bad('lengths do not add up')
        if h[6] != h[7]: bad('colour words differ')
        if h[3] % 4 or h[4] % 4 or h[5] % 4: bad('array lengths not whole words')
        out['material'] = body[:h[9]].decode('utf-8')
        at = 80 + h[9]
        out['vertices'] = floats(at, h[3] // 4); at += h[3]
        out['indices'] = list(struct.unpack_from('<%di' % (h[4] // 4), p, at)); at += h[4]
        out['segments'] = floats(at, h[5] // 4)
    elif order == 6:
        if len(body) != 4 * h[1]: bad('id count does not match')
        if any(h[3:15]): bad('order 6 words 3-14 not 0')
        out['ids'] = words(80, h[1])
    elif order in (8, 9):
        size = 20 if order == 8 else 28
        length = h[5] if order == 8 else h[3]
        if len(body) != length or length % size: bad('record bytes do not add up')
        if h[8] != 1: bad('word 8 is not 1')
        out['records'] = [floats(80 + i, size // 4 - 1) + words(80 + i + size - 4, 1)
                          for i in range(0, length, size)]
    elif order == 10:
        if h[8] != 1: bad('word 8 is not 1')
        at, recs = 80, []
        for i in range(h[3]):
            if at + 84 > len(p): bad('record %d short' % i)
            r = {'ids': words(at, 4), 'matrix': floats(at + 16, 16)}
            word = words(at + 80, 1)[0]
            n = word & 0xFFFF
            if word & 0x3FFF0000 or (word >> 30 == 0 and n not in (0, 1)):
                bad('clip count word %x' % word)
            r['clipflags'] = word >> 30
            r['clip'] = floats(at + 84, 4 * n)
            at += 84 + 16 * n
            recs.append(r)
        if at != len(p): bad('records do not fill the packet')
        out['records'] = recs
    elif order == 11:
        if len(body) != 76 * h[3]: bad('records of 76 bytes do not add up')
elif order in (12, 13):
    h = words(0, 7)
    out['head'] = h
    if h[1] != 3 or h[6] != 28: bad('head words 1 or 6 wrong')
    size = 20 if order == 12 else 28
    at, blocks = 28, []
    for i in range(h[5]):
        if at + 24 > len(p): bad('block %d short' % i)
        b = words(at, 6)
        if b[0] != 0xFFFFFFFF: bad('block %d has no FF FF FF FF marker' % i)
        if b[1] != 3: bad('block %d version' % i)
        recs = [floats(at + 24 + k * size, size // 4 - 1) + words(at + 24 + k * size + size - 4, 1)
                for k in range(b[3])]
        blocks.append({'words': b, 'records': recs})
        at += 24 + size * b[3]
    if at != len(p): bad('blocks do not fill the packet')
    out['blocks'] = blocks
else:
    bad('unknown order %d' % order)
if expected is not None and expected != len(p): bad('inflated to %d, expected %d' % (len(p), expected))
print(json.dumps(out, sort_keys=True))
)PY";

}  // namespace webtest
