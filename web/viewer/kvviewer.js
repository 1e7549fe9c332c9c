// The viewer page: connects to the host that served it, un-gzips the binary packets and draws
// what the back end sends. It computes no geometry of its own: it places what it receives at
// the placements it receives, hides layers that are off and frames the display range.
//
// Query parameters: replay=<frame file> asks the host to replay that file once connected;
// open=<drawing> asks the host to open that drawing and to send its display. Why the host
// refused a request, or the connection, is shown over the drawing.
import * as THREE from './three.module.js';
import { View } from './kvview.js';
import { clipRegions } from './kvclip.js';
import { ViewerScene } from './kvscene.js';

const FORMAT_VERSION = 3;
const BACKGROUND = 0x000000;

// ---- colours ---------------------------------------------------------------------------

// The colour index palette: the seven named colours, two greys, then hue rows of ten
// (five shades, each full and half saturated) and six greys at the end.
function indexColour(index) {
  const named = [0x000000, 0xff0000, 0xffff00, 0x00ff00, 0x00ffff, 0x0000ff, 0xff00ff,
    0xffffff, 0x808080, 0xc0c0c0];
  if (index >= 0 && index < named.length) return new THREE.Color(named[index]);
  if (index >= 250 && index <= 255) {
    const v = (51 + (index - 250) * 40.8) / 255;
    return new THREE.Color(v, v, v);
  }
  if (index >= 10 && index < 250) {
    const hue = Math.floor((index - 10) / 10) * 15 / 360;
    const shade = (index % 10) >> 1;  // 0 brightest .. 4 darkest
    const value = [1.0, 0.65, 0.5, 0.3, 0.15][shade];
    const saturation = index % 2 === 0 ? 1.0 : 0.5;
    const c = new THREE.Color();
    c.setHSL(hue, saturation, value * (1 - saturation / 2));
    return c;
  }
  return new THREE.Color(0xffffff);
}

// A colour word: red, green, blue and a fourth byte, in byte order.
function wordColour(view, offset) {
  return [view.getUint8(offset) / 255, view.getUint8(offset + 1) / 255,
    view.getUint8(offset + 2) / 255];
}

// ---- what has been received ------------------------------------------------------------

const state = {
  handled: 0,      // messages taken in, in arrival order
  rendered: -1,    // value of handled at the last finished drawing
  failures: 0,
  partCount: 0,    // parts announced by a file part list
  progress: '',
  arrived: 0,      // bytes of the display last sent, counted as they arrive
  arrivedMessages: 0,  // and its messages
  showing: false,  // between "Showing file..." and "End of file Showing"
  shownAt: -1,     // value of handled once "End of file Showing" was taken in
  shownFrameAt: -1,  // performance.now() at the first frame after that drawing
  columnPackets: 0,  // packets that arrived field by field (fromColumns)
  reason: '',      // why the host refused the last request it refused, or the connection
  connected: false,
  frames: 0,       // frames drawn, for a scene change or a view change
  range: null,     // the display range
  toView: null,    // the matrix from the drawing's coordinates to the range's, column by column
  lastEntity: 0,   // the entity drawn last (an edit's, so that it can be deleted again)
  rebuilds: 0,     // times the whole scene was built again (the scene grows instead)
  drawCalls: 0,    // draw calls of the last frame
  lastFrame: '',   // the last frame drew the 'whole' picture, a 'part' of it or what was 'added'
  loading: '',     // the page's own loading progress, until the drawing's first frame
};
window.kvViewer = state;

let dirty = true;

// Until the drawing's first frame the page tells how much of it has arrived.
function setLoading(text) {
  state.loading = text;
  document.getElementById('loading').textContent = text;
}

function setStatus(text) {
  state.progress = text;
  document.getElementById('status').textContent = text;
}

// The host's reason stays in view over the drawing until the next open begins.
function setReason(text) {
  state.reason = text;
  document.getElementById('reason').textContent = text;
}

// ---- packets ---------------------------------------------------------------------------

function floatsAt(buffer, offset, bytes) {
  return new Float32Array(buffer.slice(offset, offset + bytes));
}

// An entity's own colour goes with every vertex, so that its buffers are drawn by the scene's
// shared materials: a material of its own would cost the first edit a shader of its own.
function entityGeometry(positions, index, colour) {
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3));
  const colours = new Float32Array(positions.length);
  for (let i = 0; i < colours.length; i += 3) colours.set([colour.r, colour.g, colour.b], i);
  geometry.setAttribute('color', new THREE.BufferAttribute(colours, 3));
  if (index) geometry.setIndex(new THREE.BufferAttribute(index, 1));
  return geometry;
}

// Orders 0 and 2: the draw buffer of one entity.
function readEntityBuffer(buffer, view) {
  const entity = view.getUint32(4, true);
  const db = view.getUint32(8, true);
  const vertexBytes = view.getUint32(12, true);
  const indexBytes = view.getUint32(16, true);
  const segmentBytes = view.getUint32(20, true);
  const colourIndex = view.getInt32(24, true);
  const flat = view.getUint32(32, true) === 1;
  const materialBytes = view.getUint32(36, true);
  const layer = view.getUint32(44, true);
  state.lastEntity = entity;
  let at = 80;
  const colour = indexColour(colourIndex);
  let material = null;
  if (materialBytes > 0) {
    try {
      const text = new TextDecoder().decode(new Uint8Array(buffer, at, materialBytes));
      material = new THREE.MaterialLoader().parse(JSON.parse(text));
      material.side = THREE.DoubleSide;
    } catch (e) {
      material = null;
    }
  }
  at += materialBytes;
  const vertices = floatsAt(buffer, at, vertexBytes);
  at += vertexBytes;
  const indices = new Int32Array(buffer.slice(at, at + indexBytes));
  at += indexBytes;
  const segments = floatsAt(buffer, at, segmentBytes);

  const stride = flat ? 2 : 8;
  const count = Math.floor(vertices.length / stride);
  if (count > 0 && indices.length >= 3) {
    const positions = new Float32Array(count * 3);
    for (let i = 0; i < count; ++i) {
      positions[i * 3] = vertices[i * stride];
      positions[i * 3 + 1] = vertices[i * stride + 1];
      positions[i * 3 + 2] = flat ? 0 : vertices[i * stride + 2];
    }
    viewerScene.addPiece(db, layer, 0, entity, true,
      entityGeometry(positions, new Uint32Array(indices), colour), material);
  }
  const per = flat ? 4 : 6;
  const segmentCount = Math.floor(segments.length / per);
  if (segmentCount > 0) {
    const positions = new Float32Array(segmentCount * 6);
    for (let i = 0; i < segmentCount; ++i) {
      const s = segments.subarray(i * per, i * per + per);
      if (flat) positions.set([s[0], s[1], 0, s[2], s[3], 0], i * 6);
      else positions.set(s, i * 6);
    }
    viewerScene.addPiece(db, layer, 0, entity, false, entityGeometry(positions, null, colour));
  }
}

// Order 6: the entities to remove.
function readDelete(view) {
  const count = view.getUint32(4, true);
  const db = view.getUint32(8, true);
  const ids = new Set();
  for (let i = 0; i < count && 80 + i * 4 + 4 <= view.byteLength; ++i) {
    ids.add(view.getUint32(80 + i * 4, true));
  }
  viewerScene.removeEntities(db, ids);
}

// Orders 8 and 9: one batch under the 80-byte header.
function readBatch(view, triangles) {
  const db = view.getUint32(8, true);
  const bytes = triangles ? view.getUint32(12, true) : view.getUint32(20, true);
  viewerScene.addRecords(view.buffer, 80, Math.floor(bytes / (triangles ? 28 : 20)), triangles,
    db, view.getUint32(44, true), view.getUint32(48, true));
}

// Orders 12 and 13: a 28-byte head and blocks that each start with FF FF FF FF.
function readBatches(view, triangles) {
  const blocks = view.getUint32(20, true);
  let at = view.getUint32(24, true);
  const size = triangles ? 28 : 20;
  for (let b = 0; b < blocks && at + 24 <= view.byteLength; ++b) {
    if (view.getUint32(at, true) !== 0xffffffff) break;
    const db = view.getUint32(at + 8, true);
    const count = view.getUint32(at + 12, true);
    const layer = view.getUint32(at + 16, true);
    const block = view.getUint32(at + 20, true);
    viewerScene.addRecords(view.buffer, at + 24, count, triangles, db, layer, block);
    at += 24 + count * size;
  }
}

function matrixAt(view, at) {
  const e = [];
  for (let i = 0; i < 16; ++i) e.push(view.getFloat32(at + i * 4, true));
  return new THREE.Matrix4().fromArray(e);  // column by column, as three.js keeps it
}

// Order 10: where blocks are placed, each with its reference's colour and its clip: a
// rectangle, or (flagged in the count word) the boundary's points, two to an entry, and whether
// the clip keeps what lies outside the boundary.
const CLIP_POLYGON = 0x40000000;
const CLIP_INVERTED = 0x80000000;

function readBlockPlacements(view) {
  const db = view.getUint32(8, true);
  const count = view.getUint32(12, true);
  const list = [];
  let at = 80;
  for (let i = 0; i < count && at + 84 <= view.byteLength; ++i) {
    const placement = {
      owner: view.getUint32(at, true),
      layer: view.getUint32(at + 4, true),
      block: view.getUint32(at + 8, true),
      colour: wordColour(view, at + 12),
      method: view.getUint8(at + 15),
      matrix: matrixAt(view, at + 16),
      clip: null,
    };
    const word = view.getUint32(at + 80, true);
    const entries = (word & CLIP_POLYGON) || (word & CLIP_INVERTED) ? word & 0xffff : word;
    if (entries > 0 && at + 84 + 16 * entries <= view.byteLength) {
      const values = [];
      for (let k = 0; k < 4 * entries; ++k) values.push(view.getFloat32(at + 84 + 4 * k, true));
      const points = [];
      if (word & CLIP_POLYGON) {
        for (let k = 0; k + 1 < values.length; k += 2) points.push([values[k], values[k + 1]]);
      } else {
        const [x1, y1, x2, y2] = values;
        points.push([x1, y1], [x2, y1], [x2, y2], [x1, y2]);
      }
      placement.clip = clipRegions(points, (word & CLIP_INVERTED) !== 0);
    }
    list.push(placement);
    at += 84 + 16 * entries;
  }
  viewerScene.addPlacements(db, list);
}

// Order 11: where the stored external drawings are placed.
function readExternalPlacements(view) {
  const count = view.getUint32(12, true);
  for (let i = 0; i < count && 80 + (i + 1) * 76 <= view.byteLength; ++i) {
    const at = 80 + i * 76;
    viewerScene.addExternal(matrixAt(view, at), view.getUint32(at + 64, true));
  }
}

// The host sends segment and triangle packets field by field when the connection asked for it
// (COLUMNS_PROTOCOL), marked by the top bit of the format word: each block's head, then for
// segments (as files stored before the stroke form below keep them) a flag byte per record (1: it starts where the record before it ended), zero bytes to
// a multiple of 4, the x1 and y1 words of the records without the flag, then the x2, y2 and
// colour words of all; for triangles the seven words of every record, field by field. This
// puts the records back as they were written.
const COLUMNS_PROTOCOL = 'kvviewer.columns';
const COLUMNS_MARK = 0x80000000;

// Segment packets marked so carry each block in the stroke form: a run of segments that is an
// earlier run of the block moved (the glyphs of texts) comes as where it comes from and where
// it starts. Word s, the number of steps in its low 29 bits (bit 31: the literals' coordinates
// are differences; bit 30: runs carry residuals; bit 29: the steps' numbers are variable-length);
// s literal counts, s run lengths, s run sources, s start x and s start y words, or with bit 29
// the same 5 s numbers each in 7-bit groups, low first, the top bit set on every byte but its
// last, then zero bytes to a multiple of 4; over the L literals: L flag bytes (1: starts at the
// end of the segment before), zero bytes to a multiple of 4; the x1 and y1 words of the literals
// without the flag, the x2 and y2 words of all literals; the colour words of all n segments;
// with bit 30, a residual byte for each coordinate of the segments in runs (x1, y1, x2, y2; no
// x1 and y1 where the source segment starts at the end of the one before it, as the run's then
// does), zero bytes to a multiple of 4.
// Each step is its literals, then its run. A run's start, and with bit 31 a literal's
// coordinates, are zigzag differences of the floats' order numbers (a start from the end of the
// segment before, 0 for the first; a literal's end from its start); a run copies its source's
// records, each coordinate moved to the nearest float of start + (coordinate - source start),
// as the host computed it, then by its zigzag residual in order numbers.
const STROKES_MARK = 0x40000000;
const scratchWord = new Uint32Array(1);
const scratchFloat = new Float32Array(scratchWord.buffer);

function floatOf(word) {
  scratchWord[0] = word;
  return scratchFloat[0];
}

function wordOf(value) {
  scratchFloat[0] = value;
  return scratchWord[0];
}

function orderOf(bits) {
  return (bits & 0x80000000) ? (~bits >>> 0) : ((bits | 0x80000000) >>> 0);
}

function bitsOf(order) {
  return (order & 0x80000000) ? (order & 0x7fffffff) : (~order >>> 0);
}

function stepped(from, step) {
  return bitsOf((orderOf(from) + ((step >>> 1) ^ -(step & 1))) >>> 0);
}

// One block of n segments in the stroke form at word `at`: its records, 5 words each, and the
// word after it.
function strokesFromColumns(input, bytes, at, n) {
  const broken = (why) => new Error('column packet: ' + why);
  if (at >= input.length) throw broken('block runs past the end');
  const differences = (input[at] & 0x80000000) !== 0;
  const residuals = (input[at] & 0x40000000) !== 0;
  const numbers = (input[at] & 0x20000000) !== 0;
  const S = input[at] & 0x1fffffff;
  const literalAt = (word, from) => (differences ? stepped(from, word) : word);
  let step;
  let flags;
  if (numbers) {
    if ((at + 1) * 4 + 5 * S > bytes.length) throw broken('block runs past the end');
    step = new Uint32Array(5 * S);
    let b = (at + 1) * 4;
    for (let k = 0; k < 5 * S; k += 1) {
      let value = 0;
      for (let g = 0; ; g += 1) {
        if (b >= bytes.length || g === 5) throw broken('a step runs past the end');
        const byte = bytes[b++];
        value += (byte & 0x7f) * 2 ** (7 * g);
        if (!(byte & 0x80)) break;
      }
      if (value > 0xffffffff) throw broken('a step over 32 bits');
      step[k] = value;
    }
    for (; (b - (at + 1) * 4) % 4 !== 0; b += 1) {
      if (b >= bytes.length || bytes[b] !== 0) throw broken('padding not zero');
    }
    flags = b;
  } else {
    if (at + 1 + 5 * S > input.length) throw broken('block runs past the end');
    step = input.subarray(at + 1, at + 1 + 5 * S);
    flags = (at + 1 + 5 * S) * 4;
  }
  let literals = 0;
  let covered = 0;
  for (let s = 0; s < S; s += 1) {
    literals += step[s];
    covered += step[s] + step[S + s];
  }
  if (covered !== n) throw broken('steps do not cover the block');
  const flagBytes = literals + (4 - literals % 4) % 4;
  if (flags + flagBytes > bytes.length) throw broken('block runs past the end');
  let loose = 0;
  for (let i = 0; i < literals; i += 1) loose += bytes[flags + i] ? 0 : 1;
  const x1s = (flags + flagBytes) / 4;
  const y1s = x1s + loose;
  const x2s = y1s + loose;
  const y2s = x2s + literals;
  const colours = y2s + literals;
  if (colours + n > input.length) throw broken('block runs past the end');
  const out = new Uint32Array(5 * n);
  let residual = (colours + n) * 4;
  let i = 0;
  let literal = 0;
  let start = 0;
  for (let s = 0; s < S; s += 1) {
    for (let k = step[s]; k > 0; k -= 1, i += 1, literal += 1) {
      const endX = i > 0 ? out[5 * i - 3] : 0;
      const endY = i > 0 ? out[5 * i - 2] : 0;
      if (bytes[flags + literal]) {
        if (i === 0) throw broken('a first segment joined to nothing');
        out[5 * i] = endX;
        out[5 * i + 1] = endY;
      } else {
        out[5 * i] = literalAt(input[x1s + start], endX);
        out[5 * i + 1] = literalAt(input[y1s + start], endY);
        start += 1;
      }
      out[5 * i + 2] = literalAt(input[x2s + literal], out[5 * i]);
      out[5 * i + 3] = literalAt(input[y2s + literal], out[5 * i + 1]);
    }
    const length = step[S + s];
    if (length === 0) continue;
    const source = step[2 * S + s];
    if (source + length > i) throw broken('a run from where no segment is yet');
    const endX = i > 0 ? out[5 * i - 3] : 0;
    const endY = i > 0 ? out[5 * i - 2] : 0;
    const x = floatOf(stepped(endX, step[3 * S + s]));
    const y = floatOf(stepped(endY, step[4 * S + s]));
    const sx = floatOf(out[5 * source]);
    const sy = floatOf(out[5 * source + 1]);
    for (let k = 0; k < length; k += 1, i += 1) {
      const r = 5 * (source + k);
      // Where the source starts at the end of the segment before it, so does the run.
      const joined = k > 0 && out[r] === out[r - 3] && out[r + 1] === out[r - 2];
      if (joined) {
        out[5 * i] = out[5 * i - 3];
        out[5 * i + 1] = out[5 * i - 2];
      }
      for (let f = joined ? 2 : 0; f < 4; f += 1) {
        const moved = wordOf((f % 2 ? y : x) + (floatOf(out[r + f]) - (f % 2 ? sy : sx)));
        if (residuals && residual >= bytes.length) throw broken('block runs past the end');
        out[5 * i + f] = residuals ? stepped(moved, bytes[residual++]) : moved;
      }
    }
  }
  for (let r = 0; r < n; r += 1) out[5 * r + 4] = input[colours + r];
  return { records: out, end: residuals ? Math.ceil(residual / 4) : colours + n };
}

function fromStrokeColumns(buffer, input) {
  const bytes = new Uint8Array(buffer);
  const blocks = input[5];
  const parts = [input.subarray(0, 7)];
  let at = 7;
  let size = 7;
  for (let b = 0; b < blocks; b += 1) {
    if (at + 6 > input.length) throw new Error('column packet: block runs past the end');
    const head = input.subarray(at, at + 6);
    const block = strokesFromColumns(input, bytes, at + 6, head[3]);
    parts.push(head, block.records);
    size += 6 + block.records.length;
    at = block.end;
  }
  if (at !== input.length) throw new Error('column packet: bytes after the last block');
  const out = new Uint32Array(size);
  let to = 0;
  for (const part of parts) {
    out.set(part, to);
    to += part.length;
  }
  out[1] = (input[1] & ~(COLUMNS_MARK | STROKES_MARK)) >>> 0;
  state.columnPackets += 1;
  return out.buffer;
}

function fromColumns(buffer) {
  if (buffer.byteLength < 28 || buffer.byteLength % 4 !== 0) return buffer;
  const input = new Uint32Array(buffer);
  const order = input[0];
  if ((order !== 12 && order !== 13) || !(input[1] & COLUMNS_MARK)) return buffer;
  if (input[1] & STROKES_MARK) {
    if (order !== 12) throw new Error('column packet: strokes of triangles');
    return fromStrokeColumns(buffer, input);
  }
  const fields = order === 12 ? 5 : 7;
  const bytes = new Uint8Array(buffer);
  const blocks = input[5];
  const broken = () => new Error('column packet: block runs past the end');
  // First the size of the packet: its head and, per block, 24 bytes and its records.
  let size = 28;
  let at = 28;
  for (let b = 0; b < blocks; b += 1) {
    if (at + 24 > buffer.byteLength) throw broken();
    const n = input[at / 4 + 3];
    at += 24;
    let words = n * fields;
    if (order === 12) {
      if (at + n > buffer.byteLength) throw broken();
      let joined = 0;
      for (let i = 0; i < n; i += 1) joined += bytes[at + i] ? 1 : 0;
      at += n + (4 - n % 4) % 4;
      words -= 2 * joined;
    }
    at += 4 * words;
    if (at > buffer.byteLength) throw broken();
    size += 24 + 4 * n * fields;
  }
  if (at !== buffer.byteLength) throw broken();
  const out = new Uint32Array(size / 4);
  out.set(input.subarray(0, 7));
  out[1] = (input[1] & ~COLUMNS_MARK) >>> 0;
  let to = 7;
  at = 7;
  for (let b = 0; b < blocks; b += 1) {
    out.set(input.subarray(at, at + 6), to);
    const n = input[at + 3];
    at += 6;
    to += 6;
    let first = 0;
    if (order === 12) {
      const flags = at * 4;
      at += (n + (4 - n % 4) % 4) / 4;
      let starts = 0;
      for (let i = 0; i < n; i += 1) starts += bytes[flags + i] ? 0 : 1;
      const xs = at;
      const ys = at + starts;
      at += 2 * starts;
      for (let f = 2; f < 5; f += 1) {
        for (let i = 0; i < n; i += 1) out[to + i * 5 + f] = input[at + i];
        at += n;
      }
      for (let i = 0, s = 0; i < n; i += 1) {
        const r = to + i * 5;
        if (bytes[flags + i]) {
          if (i === 0) throw new Error('column packet: a first segment joined to nothing');
          out[r] = out[r - 3];
          out[r + 1] = out[r - 2];
        } else {
          out[r] = input[xs + s];
          out[r + 1] = input[ys + s];
          s += 1;
        }
      }
      first = 5;
    }
    for (let f = first; f < fields; f += 1) {
      for (let i = 0; i < n; i += 1) out[to + i * fields + f] = input[at + i];
      at += n;
    }
    to += n * fields;
  }
  state.columnPackets += 1;
  return out.buffer;
}

function readPacket(buffer) {
  const view = new DataView(buffer);
  if (view.byteLength < 28) return;
  const order = view.getUint32(0, true);
  const multi = order === 12 || order === 13;
  if (multi ? view.getUint32(4, true) !== FORMAT_VERSION
    : view.byteLength < 80 || view.getUint32(60, true) !== FORMAT_VERSION) return;
  viewerScene.beginPacket();
  switch (order) {
    case 0:
    case 2: readEntityBuffer(buffer, view); break;
    case 6: readDelete(view); break;
    case 8: readBatch(view, false); break;
    case 9: readBatch(view, true); break;
    case 10: readBlockPlacements(view); break;
    case 11: readExternalPlacements(view); break;
    case 12: readBatches(view, false); break;
    case 13: readBatches(view, true); break;
    default: break;
  }
  viewerScene.endPacket(buffer);
  return order;
}

// ---- texts -----------------------------------------------------------------------------

let range = null;

function readText(text) {
  if (text.length < 12) return;
  const db = parseInt(text.slice(0, 4), 10);
  const type = parseInt(text.slice(4, 12), 10);
  const payload = text.slice(12);
  switch (type) {
    case 11: {  // display range
      const r = JSON.parse(payload);
      range = {
        x1: parseFloat(r.pt1[0]), y1: parseFloat(r.pt1[1]),
        x2: parseFloat(r.pt2[0]), y2: parseFloat(r.pt2[1]),
      };
      view.setRange(range);
      viewerScene.range = range;
      state.range = range;
      state.toView = r.DToWMat;
      dirty = true;
      break;
    }
    case 13: {  // layer list
      viewerScene.setLayers(db, JSON.parse(payload).list || []);
      dirty = true;
      break;
    }
    case 90:  // the host refused a request, or the connection
      setReason(payload);
      break;
    case 15:  // progress start
    case 16:  // progress end
      // What arrived stays counted after the end, for a look at how much the display was.
      state.showing = type === 15 && payload === 'Showing file...';
      if (state.showing) {
        state.arrived = 0;
        state.arrivedMessages = 0;
      }
      if (type === 15 && payload === 'Opening file...') setReason('');
      // handled counts this message only once it returns, hence the one more.
      if (type === 16 && payload === 'End of file Showing') state.shownAt = state.handled + 1;
      setStatus(payload);
      break;
    case 18:  // file part list
      state.partCount = JSON.parse(payload).count || 0;
      break;
    default: break;
  }
}

// ---- the scene -------------------------------------------------------------------------

const canvas = document.getElementById('view');
// The picture is kept between frames, so that a frame after an edit may draw only the part
// of it that changed.
const renderer = new THREE.WebGLRenderer({ canvas, antialias: false,
  preserveDrawingBuffer: true });
renderer.localClippingEnabled = true;
renderer.setPixelRatio(1);
renderer.setClearColor(BACKGROUND, 1);
const scene = new THREE.Scene();
const camera = new THREE.OrthographicCamera(-1, 1, 1, -1, -1e6, 1e6);
// The view window, moved by mouse, wheel, keys and touch; a change draws a frame and leaves the
// scene as it is.
const view = new View(canvas);
view.attach();
state.lookAt = (x1, y1, x2, y2) => view.lookAt(x1, y1, x2, y2);
state.viewWindow = () => view.window();
const root = new THREE.Group();
scene.add(root);

const viewerScene = new ViewerScene(root, state);

function frame() {
  renderer.setSize(canvas.clientWidth, canvas.clientHeight, false);
  view.apply(camera);
}

let drawnAt = -Infinity;
// Objects were added or removed since the last frame (and nothing else changed).
let changes = false;
const partCamera = new THREE.OrthographicCamera(-1, 1, 1, -1, -1e6, 1e6);
// A frame for changes over more than this share of the picture draws it whole.
const MAX_PART = 0.25;

// The pixels of the changes' box (two more around it for the strokes' width), drawn alone by a
// camera that sees just them, so that the tiles away from it are skipped.
function drawChanges(box) {
  const w = renderer.domElement.width;
  const h = renderer.domElement.height;
  let part = null;
  if (box) {
    const corners = [[box.min.x, box.min.y], [box.max.x, box.max.y]].map(([x, y]) =>
      new THREE.Vector3(x, y, 0).project(camera));
    const xs = corners.map((c) => (c.x + 1) / 2 * w);
    const ys = corners.map((c) => (1 - c.y) / 2 * h);
    const x0 = Math.max(0, Math.floor(Math.min(...xs)) - 2);
    const x1 = Math.min(w, Math.ceil(Math.max(...xs)) + 2);
    const y0 = Math.max(0, Math.floor(Math.min(...ys)) - 2);
    const y1 = Math.min(h, Math.ceil(Math.max(...ys)) + 2);
    if (x1 <= x0 || y1 <= y0) return;  // nothing of it in view
    if ((x1 - x0) * (y1 - y0) <= MAX_PART * w * h) part = { x0, x1, y0, y1 };
  }
  if (!part) {
    renderer.render(scene, camera);
    state.drawCalls = renderer.info.render.calls;
    state.lastFrame = 'whole';
    return;
  }
  const sx = (camera.right - camera.left) / w;
  const sy = (camera.top - camera.bottom) / h;
  partCamera.copy(camera);
  partCamera.left = camera.left + part.x0 * sx;
  partCamera.right = camera.left + part.x1 * sx;
  partCamera.top = camera.top - part.y0 * sy;
  partCamera.bottom = camera.top - part.y1 * sy;
  partCamera.updateProjectionMatrix();
  const size = [part.x0, h - part.y1, part.x1 - part.x0, part.y1 - part.y0];
  renderer.setViewport(...size);
  renderer.setScissor(...size);
  renderer.setScissorTest(true);
  renderer.render(scene, partCamera);
  renderer.setScissorTest(false);
  renderer.setViewport(0, 0, w, h);
  state.drawCalls = renderer.info.render.calls;
  state.lastFrame = 'part';
}
let drawCost = 0;  // milliseconds the last frame took to draw

// Objects added with nothing else changed (an entity an edit adds) are drawn alone on top of
// the picture kept from the frame before, which costs what they cost however far they reach.
const ADDED_LAYER = 1;
function drawAdded(objects) {
  for (const object of objects) object.traverse((o) => o.layers.enable(ADDED_LAYER));
  const autoClear = renderer.autoClear;
  renderer.autoClear = false;
  camera.layers.set(ADDED_LAYER);
  renderer.render(scene, camera);
  camera.layers.set(0);
  renderer.autoClear = autoClear;
  for (const object of objects) object.traverse((o) => o.layers.disable(ADDED_LAYER));
  state.drawCalls = renderer.info.render.calls;
  state.lastFrame = 'added';
}

// Draws what changed since the last frame, if anything.
function render() {
  const start = performance.now();
  // A view change draws the whole picture again; the scene stays as it is.
  if (dirty || view.changedSinceLastFrame()) {
    if (dirty) viewerScene.update();
    dirty = false;
    frame();
    renderer.render(scene, camera);
    state.frames += 1;
    state.drawCalls = renderer.info.render.calls;
    state.lastFrame = 'whole';
    drawnAt = performance.now();
    drawCost = drawnAt - start;
  } else if (changes) {
    const added = viewerScene.addedAlone();
    if (added) drawAdded(added); else drawChanges(viewerScene.damageBox());
    state.frames += 1;
    drawnAt = performance.now();
  }
  changes = false;
  viewerScene.clearDamage();
  // The frame drawn with everything up to the end of the display is on the screen once the
  // GPU has finished what it was given: the time to the whole drawing on the screen.
  if (state.shownFrameAt < 0 && state.shownAt >= 0 && state.handled >= state.shownAt) {
    renderer.getContext().finish();
    state.shownFrameAt = performance.now();
    setLoading('');
  }
  state.rendered = state.handled;
}

function draw() {
  render();
  requestAnimationFrame(draw);
}

// A message is drawn soon after it is taken in (an edit's answer, say), without waiting for
// the next animation frame, which a browser with nothing on the move may hold back; while
// messages stream in, frames come no closer than four times what one takes to draw, so that
// drawing takes at most a fifth of the time.
const FRAME_MS = 16;
let soon = null;

function drawSoon() {
  if (soon !== null) return;
  const wait = Math.max(0, Math.max(FRAME_MS, 4 * drawCost) - (performance.now() - drawnAt));
  soon = setTimeout(() => {
    soon = null;
    render();
  }, wait);
}

// ---- the connection --------------------------------------------------------------------

async function inflate(data) {
  const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(stream).arrayBuffer();
}

// Messages are taken in strictly in arrival order, so a removal never overtakes the drawing
// it removes although un-gzipping is asynchronous.
let chain = Promise.resolve();

// While a display arrives the status line tells how much of it has come.
function countArrival(data) {
  if (!state.showing) return;
  state.arrived += typeof data === 'string' ? data.length : data.byteLength;
  state.arrivedMessages += 1;
  setStatus('Showing file... ' + (state.arrived / 1024).toFixed(1) + ' KB');
  if (state.shownFrameAt < 0) {
    const parts = state.partCount > 0 ? ' of ' + state.partCount + ' parts' : ' messages';
    setLoading('Loading ' + state.arrivedMessages + parts + ', '
      + (state.arrived / 1024).toFixed(1) + ' KB');
  }
}

function receive(data) {
  countArrival(data);
  chain = chain.then(async () => {
    try {
      if (typeof data === 'string') {
        readText(data);
        dirty = true;
      } else {
        // An entity drawn or removed (as an edit brings them) changes only its own part of the
        // picture; any other packet may change any of it.
        const order = readPacket(fromColumns(await inflate(data)));
        if (order === 0 || order === 2 || order === 6) changes = true; else dirty = true;
      }
    } catch (e) {
      state.failures += 1;
      dirty = true;
      console.error('viewer: message dropped', e);
    }
    state.handled += 1;
    drawSoon();
  });
}

let socket = null;
// A request to the host as the page's controls would send it (an edit, for one).
state.send = (text) => socket.send(text);

function connect() {
  const url = (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/';
  socket = new WebSocket(url, [COLUMNS_PROTOCOL]);
  socket.binaryType = 'arraybuffer';
  socket.onopen = () => {
    state.connected = true;
    const params = new URLSearchParams(location.search);
    const replay = params.get('replay');
    if (replay) socket.send('1,' + replay);
    const open = params.get('open');
    if (open) {
      socket.send('20,' + open);
      socket.send('21,');
    }
  };
  socket.onmessage = (event) => receive(event.data);
  // A host that closes the connection says why; the reason a refusal text gave stays.
  socket.onclose = (event) => {
    state.connected = false;
    setStatus('disconnected');
    setLoading('');
    if (event.reason && !state.reason) setReason(event.reason);
  };
}

requestAnimationFrame(draw);
connect();
