// The viewer page's scene, built as the packets arrive: each packet's records become a few
// objects of their own (one per layer, block and kind, split into tiles of the display range
// where there are many, so that a view of part of the drawing skips the rest), and nothing
// already built is built again. A block's geometry is drawn once for all its placements, one
// instance each with the placement's matrix and the colours it hands down; a layer turned off
// or on hides or shows what lies on it; a removal takes away only the entity's own objects.
import * as THREE from './three.module.js';
import { Slots } from './kvslots.js';
import { keepNearEye, NEAR_EYE_VERTEX, nearEyeUniforms } from './kvneareye.js';

// The fourth byte of a colour word in a block's geometry or a placement: the colour comes from
// the reference that places the block, its colour (by block) or its layer's (by layer, on
// layer 0). Any other value: the word's own colour.
export const BY_LAYER = 1;
export const BY_BLOCK = 2;

const VERTEX_COLOURS = THREE.VertexColors !== undefined ? THREE.VertexColors : true;
// Placements nest at most this deep below the drawing (a block that places itself ends there).
const MAX_DEPTH = 16;
// At most this many copies of a clipped placement draw the regions of the clips around it.
const MAX_CLIP_COPIES = 256;
// The drawing's own records of one layer, block and kind go into one object for each cell of a
// GRID by GRID grid over the display range (the tile the record's first point lies in), which
// grows as packets bring more: however large the drawing, the objects stay few, and a view of
// part of it skips the tiles away from it. A tile's arrays start with room for FIRST_ROOM
// records and double when full.
const GRID = 4;
const FIRST_ROOM = 1024;

export function hexColour(text) {
  const value = parseInt(String(text || '#FFFFFF').replace('#', ''), 16);
  return [((value >> 16) & 0xff) / 255, ((value >> 8) & 0xff) / 255, (value & 0xff) / 255];
}

// Each instance is the block's geometry under its placement's matrix (four columns); a vertex
// coloured by block or by layer takes the instance's colour of that kind, any other keeps its
// own; an instance on a layer that is off is moved out of the view.
const INSTANCE_VERTEX = `
#include <clipping_planes_pars_vertex>
${NEAR_EYE_VERTEX}
attribute vec3 tint;
attribute float method;
attribute vec4 column0;
attribute vec4 column1;
attribute vec4 column2;
attribute vec4 column3;
attribute vec3 byBlock;
attribute vec3 byLayer;
attribute float shown;
varying vec3 vTint;
void main() {
  vTint = method > 1.5 ? byBlock : (method > 0.5 ? byLayer : tint);
  vec4 mvPosition = nearEye(mat4(column0, column1, column2, column3), position);
  gl_Position = shown > 0.5 ? projectionMatrix * mvPosition : vec4(2.0, 2.0, 2.0, 1.0);
  #include <clipping_planes_vertex>
}`;

const INSTANCE_FRAGMENT = `
#include <clipping_planes_pars_fragment>
varying vec3 vTint;
void main() {
  #include <clipping_planes_fragment>
  gl_FragColor = vec4(vTint, 1.0);
}`;

function instanceMaterial() {
  return new THREE.ShaderMaterial({
    vertexShader: INSTANCE_VERTEX, fragmentShader: INSTANCE_FRAGMENT, clipping: true,
    side: THREE.DoubleSide, uniforms: nearEyeUniforms(),
  });
}

// The convex regions of a clip carried by a matrix: each region's half-planes as planes.
function placedRegions(regions, matrix) {
  return regions.map((region) => region.map(([nx, ny, c]) =>
    new THREE.Plane(new THREE.Vector3(nx, ny, 0), c).applyMatrix4(matrix)));
}

// Below clips of several regions a placement is drawn once for every combination of one
// region of each.
function clipCombinations(clips) {
  let sets = [[]];
  for (const regions of clips) {
    const combined = [];
    for (const set of sets) {
      for (const region of regions) {
        if (combined.length < MAX_CLIP_COPIES) combined.push(set.concat(region));
      }
    }
    sets = combined;
  }
  return sets;
}

// The instance attributes of a list of instances: matrix columns, the two colours and whether
// the instance shows.
function instanceAttributes(list) {
  const n = list.length;
  const columns = [0, 1, 2, 3].map(() => new Float32Array(4 * n));
  const byBlock = new Float32Array(3 * n);
  const byLayer = new Float32Array(3 * n);
  const shown = new Float32Array(n);
  list.forEach((instance, i) => {
    const e = instance.matrix.elements;
    for (let c = 0; c < 4; ++c) columns[c].set(e.slice(4 * c, 4 * c + 4), 4 * i);
    byBlock.set(instance.colours.block, 3 * i);
    byLayer.set(instance.colours.layer, 3 * i);
    shown[i] = instance.shown ? 1 : 0;
  });
  const attributes = { byBlock: new THREE.InstancedBufferAttribute(byBlock, 3),
    byLayer: new THREE.InstancedBufferAttribute(byLayer, 3),
    shown: new THREE.InstancedBufferAttribute(shown, 1) };
  columns.forEach((array, c) => {
    attributes['column' + c] = new THREE.InstancedBufferAttribute(array, 4);
  });
  return attributes;
}

export class ViewerScene {
  // root: the group the scene's objects go under; counts: where the numbers of objects
  // added, removed and in the scene are kept (the page's state).
  constructor(root, counts) {
    this.root = root;
    this.counts = counts;
    counts.objects = 0;
    counts.added = 0;
    counts.removed = 0;
    this.drawing = new THREE.Group();
    this.placedGroup = new THREE.Group();
    root.add(this.drawing, this.placedGroup);
    this.lineMaterial = new THREE.LineBasicMaterial({ vertexColors: VERTEX_COLOURS });
    this.meshMaterial = new THREE.MeshBasicMaterial({ vertexColors: VERTEX_COLOURS,
      side: THREE.DoubleSide });
    this.sharedMaterial = instanceMaterial();
    this.byEntity = new Map();     // "<db>:<entity>" -> its pieces
    this.byBlock = new Map();      // "<db>:<block>" -> the pieces drawn in that block
    this.placements = new Map();   // db -> its block placements
    this.placed = new Map();       // db -> the blocks placed somewhere
    this.externals = [];           // {matrix, content, group}
    this.layersOff = new Set();    // "<db>:<layer>" of every layer that is off
    this.layerColours = new Map(); // "<db>:<layer>" -> its colour
    this.zeroLayers = new Map();   // db -> the id of its layer 0
    this.instances = new Map();    // "<db>:<block>" -> {free, attributes, clipped}
    this.stale = new Set();        // databases whose instances are to be worked out again
    this.slots = new Slots();      // the placements of blocks placed once, drawn merged
    this.slotOf = new Map();       // "<db>:<block>" -> {slot, merged: pieces, split}
    this.merged = new Set();       // the merged pieces
    this.tiles = new Map();        // "<db>:<layer>:<block>:<kind>:<cell>" -> the growing tile
    this.range = null;
    this.groups = null;            // the records of the packet being read
    this.damage = null;
    this.undamaged = false;
    this.fresh = [];               // objects added since clearDamage, while nothing was removed
    this.onlyAdded = false;
  }

  isOff(db, layer) {
    return this.layersOff.has(db + ':' + layer);
  }

  isPlaced(db, block) {
    const set = this.placed.get(db);
    return set !== undefined && set.has(block);
  }

  // ---- objects in the scene ----------------------------------------------------------

  attach(parent, object) {
    parent.add(object);
    this.counts.objects += 1;
    this.counts.added += 1;
    this.damaged(object);
    if (this.onlyAdded) this.fresh.push(object);
  }

  detach(object) {
    if (!object || !object.parent) return;
    this.onlyAdded = false;
    this.fresh = [];
    this.damaged(object);
    object.parent.remove(object);
    this.counts.objects -= 1;
    this.counts.removed += 1;
  }

  // What an object added or removed covers, in the scene's coordinates, joins the damage: the
  // part of the picture the next frame may draw alone.
  damaged(object) {
    const sphere = object.geometry.boundingSphere;
    if (!sphere || !object.frustumCulled || object.geometry.isInstancedBufferGeometry) {
      this.damage = null;
      this.undamaged = false;
      this.onlyAdded = false;
      this.fresh = [];
      return;
    }
    if (!this.undamaged) return;
    const placed = sphere.clone().applyMatrix4(object.parent.matrixWorld);
    const box = new THREE.Box3().setFromCenterAndSize(placed.center,
      new THREE.Vector3(2 * placed.radius, 2 * placed.radius, 0));
    if (this.damage) this.damage.union(box); else this.damage = box;
  }

  // From now on the damage is tracked afresh; whatever cannot be told as damage (an
  // instance moved, a layer switched) is a change of the whole picture.
  clearDamage() {
    this.damage = null;
    this.undamaged = true;
    this.onlyAdded = true;
    this.fresh = [];
  }

  // The objects added since clearDamage when nothing else changed (nothing removed, nothing
  // that is a change of the whole picture), else null: a frame may draw them alone over the
  // picture it keeps.
  addedAlone() {
    return this.undamaged && this.onlyAdded && this.fresh.length > 0 ? this.fresh : null;
  }

  // The box of everything changed since clearDamage, or null for the whole picture.
  damageBox() {
    return this.undamaged ? this.damage : null;
  }

  // geometry: position and colour ("color" for plain objects, the same as "tint" for
  // instanced ones) and per vertex the colour method; material: the entity's own, if any.
  addPiece(db, layer, block, entity, triangles, geometry, material = null) {
    geometry.computeBoundingSphere();
    const piece = { db, layer, block, entity, triangles, geometry, material, plain: null,
      copies: new Map(), shared: null, clipped: [] };
    const key = db + ':' + block;
    if (!this.byBlock.has(key)) this.byBlock.set(key, new Set());
    this.byBlock.get(key).add(piece);
    if (entity !== 0) {
      const name = db + ':' + entity;
      if (!this.byEntity.has(name)) this.byEntity.set(name, []);
      this.byEntity.get(name).push(piece);
    }
    this.show(piece);
    return piece;
  }

  plainObject(piece) {
    const object = piece.triangles
      ? new THREE.Mesh(piece.geometry, piece.material || this.meshMaterial)
      : new THREE.LineSegments(piece.geometry, piece.material || this.lineMaterial);
    object.visible = !this.isOff(piece.db, piece.layer);
    return object;
  }

  // The piece's instanced object over the given instance attributes, with the material.
  instancedObject(piece, attributes, count, material) {
    const geometry = new THREE.InstancedBufferGeometry();
    for (const name of ['position', 'tint', 'method']) {
      geometry.setAttribute(name, piece.geometry.getAttribute(name));
    }
    for (const [name, attribute] of Object.entries(attributes)) {
      geometry.setAttribute(name, attribute);
    }
    geometry.setDrawRange(piece.geometry.drawRange.start, piece.geometry.drawRange.count);
    geometry.maxInstancedCount = count;
    geometry.instanceCount = count;
    const object = piece.triangles ? new THREE.Mesh(geometry, material)
      : new THREE.LineSegments(geometry, material);
    object.visible = !this.isOff(piece.db, piece.layer);
    return keepNearEye(object);
  }

  // A piece of a block placed nowhere belongs to the drawing itself; of a placed one, it is
  // drawn at the block's placements only.
  show(piece) {
    // An entity's own buffers (block 0, no colour methods) are never placed.
    if (piece.geometry.getAttribute('tint') && this.isPlaced(piece.db, piece.block)) {
      this.detach(piece.plain);
      piece.plain = null;
      for (const copy of piece.copies.values()) this.detach(copy);
      piece.copies.clear();
      this.showInstances(piece);
      return;
    }
    this.hideInstances(piece);
    if (piece.db === 0 && !piece.plain) {
      piece.plain = this.plainObject(piece);
      this.attach(this.drawing, piece.plain);
    }
    for (const external of this.externals) {
      if (external.content === piece.db && !piece.copies.has(external)) {
        const copy = this.plainObject(piece);
        piece.copies.set(external, copy);
        this.attach(external.group, copy);
      }
    }
  }

  hideInstances(piece) {
    this.detach(piece.shared);
    piece.shared = null;
    for (const object of piece.clipped) this.detach(object);
    piece.clipped = [];
  }

  // The piece's instanced object takes the block's instances as they are now; its clipped
  // copies are made again.
  showInstances(piece) {
    for (const object of piece.clipped) this.detach(object);
    piece.clipped = [];
    const found = this.instancesOf(piece.db, piece.block);
    if (found.free.length === 0) {
      this.detach(piece.shared);
      piece.shared = null;
    } else if (piece.shared) {
      const geometry = piece.shared.geometry;
      for (const [name, attribute] of Object.entries(found.attributes)) {
        geometry.setAttribute(name, attribute);
      }
      geometry.maxInstancedCount = found.free.length;
      geometry.instanceCount = found.free.length;
      piece.shared.visible = !this.isOff(piece.db, piece.layer);
    } else {
      piece.shared = this.instancedObject(piece, found.attributes, found.free.length,
        this.sharedMaterial);
      this.attach(this.placedGroup, piece.shared);
    }
    if (piece.shared) {
      piece.shared.geometry.boundingSphere = this.sphereOver(piece.geometry.boundingSphere,
        found.free);
    }
    for (const instance of found.clipped) {
      for (const material of instance.materials) {
        const object = this.instancedObject(piece, instance.attributes, 1, material);
        object.visible = object.visible && instance.shown;
        object.frustumCulled = false;
        piece.clipped.push(object);
        this.attach(this.placedGroup, object);
      }
    }
  }

  // The sphere around the piece's sphere at every instance that shows.
  sphereOver(sphere, list) {
    const box = new THREE.Box3();
    const placed = new THREE.Sphere();
    for (const instance of list) {
      if (!instance.shown) continue;
      placed.copy(sphere).applyMatrix4(instance.matrix);
      box.expandByPoint(placed.center.clone().addScalar(placed.radius));
      box.expandByPoint(placed.center.clone().subScalar(placed.radius));
    }
    const out = new THREE.Sphere();
    if (box.isEmpty()) return out.set(new THREE.Vector3(), 0);
    return box.getBoundingSphere(out);
  }

  removeEntities(db, ids) {
    for (const id of ids) {
      const name = db + ':' + id;
      for (const piece of this.byEntity.get(name) || []) {
        this.detach(piece.plain);
        for (const copy of piece.copies.values()) this.detach(copy);
        this.hideInstances(piece);
        this.byBlock.get(db + ':' + piece.block).delete(piece);
        piece.geometry.dispose();
      }
      this.byEntity.delete(name);
    }
  }

  // ---- placements and their instances ------------------------------------------------

  addPlacements(db, list) {
    if (!this.placements.has(db)) this.placements.set(db, []);
    if (!this.placed.has(db)) this.placed.set(db, new Set());
    for (const placement of list) {
      this.placements.get(db).push(placement);
      this.placed.get(db).add(placement.block);
    }
    this.stale.add(db);
  }

  addExternal(matrix, content) {
    const group = new THREE.Group();
    group.matrixAutoUpdate = false;
    group.matrix.copy(matrix);
    this.root.add(group);
    this.externals.push({ matrix, content, group });
    this.stale.add(content);
  }

  // The colours a placement hands down: its reference's own (for by-block geometry) and its
  // layer's (for by-layer geometry on layer 0). A reference on layer 0 takes the layer of the
  // reference around it, and one coloured by block or by layer on layer 0 that reference's
  // colour. A layer the layer list does not name hands down the reference's own colour, which
  // is its layer's when the reference is coloured by layer.
  placedColours(db, placement, outer) {
    let colour = placement.colour;
    if (placement.method === BY_BLOCK) colour = outer.block;
    else if (placement.method === BY_LAYER) colour = outer.layer;
    let layer = this.layerColours.get(db + ':' + placement.layer) || colour;
    if (placement.layer === this.zeroLayers.get(db)) layer = outer.layer;
    return { block: colour, layer };
  }

  // The drawing's own colours around its top-level placements: white by block, layer 0's.
  drawingColours(db) {
    const zero = this.layerColours.get(db + ':' + this.zeroLayers.get(db));
    return { block: [1, 1, 1], layer: zero || [1, 1, 1] };
  }

  // Every placement of every block of the database, each as the product of the matrices that
  // lead to it from the drawing (or from an external drawing's placements), the colours it
  // hands down, whether every layer on the way is on, and the clips on the way.
  workOutInstances(db) {
    const roots = db === 0 ? [new THREE.Matrix4()]
      : this.externals.filter((e) => e.content === db).map((e) => e.matrix);
    const inside = new Map();
    for (const p of this.placements.get(db) || []) {
      if (!inside.has(p.owner)) inside.set(p.owner, []);
      inside.get(p.owner).push(p);
    }
    const found = new Map();
    const visit = (outer, owner, depth) => {
      for (const p of inside.get(owner) || []) {
        const matrix = outer.matrix.clone().multiply(p.matrix);
        const clipped = p.clip && p.clip.length > 0;
        const instance = { matrix, colours: this.placedColours(db, p, outer.colours),
          shown: outer.shown && !this.isOff(db, p.layer),
          clips: clipped ? outer.clips.concat([placedRegions(p.clip, matrix)]) : outer.clips };
        if (!found.has(p.block)) found.set(p.block, []);
        found.get(p.block).push(instance);
        if (depth < MAX_DEPTH) visit(instance, p.block, depth + 1);
      }
    };
    for (const matrix of roots) {
      visit({ matrix, colours: this.drawingColours(db), shown: true, clips: [] }, 0, 0);
    }
    for (const key of this.instances.keys()) {
      if (key.startsWith(db + ':')) this.instances.delete(key);
    }
    for (const [block, list] of found) {
      const free = list.filter((i) => i.clips.length === 0);
      const clipped = list.filter((i) => i.clips.length > 0);
      for (const instance of clipped) {
        instance.attributes = instanceAttributes([instance]);
        // The planes are in the scene's coordinates, as three.js takes them.
        instance.materials = clipCombinations(instance.clips).map((set) => {
          const material = instanceMaterial();
          material.clippingPlanes = set.map((plane) =>
            plane.clone().applyMatrix4(this.root.matrixWorld));
          return material;
        });
      }
      this.instances.set(db + ':' + block, { free, attributes: instanceAttributes(free),
        clipped });
    }
  }

  instancesOf(db, block) {
    return this.instances.get(db + ':' + block) || { free: [], attributes: {}, clipped: [] };
  }

  // Instances changed by placements, external placements or the layer list arriving are
  // worked out again before the next frame, and every piece of the database takes them on.
  update() {
    if (this.stale.size === 0) return;
    this.root.updateMatrixWorld(true);
    for (const db of this.stale) {
      for (const material of this.usedClipMaterials(db)) material.dispose();
      this.workOutInstances(db);
      for (const [key, pieces] of this.byBlock) {
        if (!key.startsWith(db + ':')) continue;
        for (const piece of pieces) this.show(piece);
      }
      this.updateSlots(db);
    }
    this.stale.clear();
  }

  // A block placed once more, or clipped, leaves the merged objects: its slot hides, and its
  // geometry becomes pieces of its own, drawn at its instances.
  updateSlots(db) {
    for (const [key, entry] of this.slotOf) {
      if (!key.startsWith(db + ':') || entry.split) continue;
      const block = Number(key.slice(key.indexOf(':') + 1));
      if (this.placedOnce(db, block)) {
        this.slots.set(entry.slot, this.instancesOf(db, block).free[0]);
        continue;
      }
      this.slots.set(entry.slot, null);
      entry.split = true;
      for (const piece of entry.merged) {
        const [from, to] = piece.ranges.get(block);
        const geometry = new THREE.BufferGeometry();
        const colour = new THREE.BufferAttribute(
          piece.geometry.getAttribute('color').array.slice(3 * from, 3 * to), 3);
        geometry.setAttribute('position', new THREE.BufferAttribute(
          piece.geometry.getAttribute('position').array.slice(3 * from, 3 * to), 3));
        geometry.setAttribute('color', colour);
        geometry.setAttribute('tint', colour);
        geometry.setAttribute('method', new THREE.BufferAttribute(
          piece.geometry.getAttribute('method').array.slice(from, to), 1));
        this.addPiece(db, piece.layer, block, 0, piece.triangles, geometry);
      }
    }
  }

  placedOnce(db, block) {
    const found = this.instancesOf(db, block);
    const entry = this.slotOf.get(db + ':' + block);
    return found.free.length === 1 && found.clipped.length === 0 && !(entry && entry.split);
  }

  usedClipMaterials(db) {
    const out = [];
    for (const [key, found] of this.instances) {
      if (!key.startsWith(db + ':')) continue;
      for (const instance of found.clipped) out.push(...instance.materials);
    }
    return out;
  }

  // ---- layers ------------------------------------------------------------------------

  // A layer list turns layers off or on by hiding or showing what lies on them, and the
  // instances of placements on them; its colours reach the placements' by-layer geometry.
  setLayers(db, list) {
    for (const layer of list) {
      const key = db + ':' + layer.id;
      if (layer.off) this.layersOff.add(key); else this.layersOff.delete(key);
      this.layerColours.set(key, hexColour(layer.color));
      if (layer.zerolayer) this.zeroLayers.set(db, layer.id);
    }
    for (const pieces of this.byBlock.values()) {
      for (const piece of pieces) {
        if (piece.db !== db) continue;
        const visible = !this.isOff(db, piece.layer);
        if (piece.plain) piece.plain.visible = visible;
        for (const copy of piece.copies.values()) copy.visible = visible;
        if (piece.shared) piece.shared.visible = visible;
      }
    }
    for (const piece of this.merged) {
      if (piece.db === db) piece.object.visible = !this.isOff(db, piece.layer);
    }
    this.stale.add(db);
    for (const external of this.externals) this.stale.add(external.content);
  }

  // ---- the records of one packet -----------------------------------------------------

  beginPacket() {
    this.groups = new Map();
  }

  // count segment records (20 bytes) or triangle records (28 bytes) at byte `at`.
  addRecords(buffer, at, count, triangles, db, layer, block) {
    const size = triangles ? 28 : 20;
    count = Math.min(count, Math.floor((buffer.byteLength - at) / size));
    if (count <= 0) return;
    const key = db + ':' + layer + ':' + block + ':' + (triangles ? 1 : 0);
    if (!this.groups.has(key)) {
      this.groups.set(key, { db, layer, block, triangles, runs: [], count: 0 });
    }
    const group = this.groups.get(key);
    group.runs.push([at, count]);
    group.count += count;
  }

  // The cell of the display range each record's first point lies in, on a grid of k by k.
  cellsOf(words, group, k) {
    const cells = new Uint16Array(group.count);
    const r = this.range;
    const w = (r.x2 - r.x1) / k || 1;
    const h = (r.y2 - r.y1) / k || 1;
    const step = group.triangles ? 7 : 5;
    let i = 0;
    for (const [at, count] of group.runs) {
      for (let n = 0; n < count; ++n, ++i) {
        const o = at / 4 + n * step;
        const cx = Math.min(k - 1, Math.max(0, Math.floor((words[o] - r.x1) / w)));
        const cy = Math.min(k - 1, Math.max(0, Math.floor((words[o + 1] - r.y1) / h)));
        cells[i] = cy * k + cx || 0;
      }
    }
    return cells;
  }

  // Each group of the packet becomes one object per tile.
  endPacket(buffer) {
    // The records' floats in the platform's byte order, which is little-endian wherever
    // WebGL runs; every record starts on a word.
    const words = new Float32Array(buffer, 0, buffer.byteLength >> 2);
    const bytes = new Uint8Array(buffer);
    this.update();
    const once = new Map();
    for (const group of this.groups.values()) {
      if (this.isPlaced(group.db, group.block) && this.placedOnce(group.db, group.block)) {
        const key = group.db + ':' + group.layer + ':' + (group.triangles ? 1 : 0);
        if (!once.has(key)) once.set(key, []);
        once.get(key).push(group);
        continue;
      }
      if (this.isPlaced(group.db, group.block)) {
        this.addTile(words, bytes, group, null, 0, group.count);
        continue;
      }
      const k = this.range ? GRID : 1;
      const cells = k > 1 ? this.cellsOf(words, group, k) : null;
      const sizes = new Uint32Array(k * k);
      if (cells) for (const c of cells) sizes[c] += 1; else sizes[0] = group.count;
      for (let c = 0; c < k * k; ++c) {
        if (sizes[c] > 0) this.appendToTile(words, bytes, group, cells, c, sizes[c]);
      }
    }
    for (const groups of once.values()) this.addMerged(words, bytes, groups);
    this.groups = null;
  }

  // The geometry of several blocks placed once each, as one object.
  addMerged(words, bytes, groups) {
    const { db, layer, triangles } = groups[0];
    const points = triangles ? 3 : 2;
    let size = 0;
    for (const group of groups) size += group.count * points;
    const out = { positions: new Float32Array(3 * size), colours: new Float32Array(3 * size),
      methods: new Float32Array(size), v: 0 };
    const slots = new Float32Array(size);
    const ranges = new Map();
    const box = new THREE.Box3();
    const point = new THREE.Vector3();
    const piece = { db, layer, triangles, geometry: null, ranges, object: null };
    for (const group of groups) {
      const key = db + ':' + group.block;
      if (!this.slotOf.has(key)) {
        const slot = this.slots.add();
        this.slotOf.set(key, { slot, merged: [], split: false });
        this.slots.set(slot, this.instancesOf(db, group.block).free[0]);
      }
      const entry = this.slotOf.get(key);
      entry.merged.push(piece);
      const from = out.v;
      fillRecords(words, bytes, group, null, 0, out);
      slots.fill(entry.slot, from, out.v);
      ranges.set(group.block, [from, out.v]);
      const matrix = this.slots.matrixOf(entry.slot);
      for (let v = from; v < out.v; ++v) {
        box.expandByPoint(point.fromArray(out.positions, 3 * v).applyMatrix4(matrix));
      }
    }
    const geometry = recordGeometry(out);
    geometry.setAttribute('slot', new THREE.BufferAttribute(slots, 1));
    geometry.boundingSphere = box.getBoundingSphere(new THREE.Sphere());
    piece.geometry = geometry;
    piece.object = keepNearEye(triangles ? new THREE.Mesh(geometry, this.slots.material)
      : new THREE.LineSegments(geometry, this.slots.material));
    piece.object.visible = !this.isOff(db, layer);
    this.merged.add(piece);
    this.attach(this.placedGroup, piece.object);
  }

  // The tile's records grow by the group's records of the cell: written after those it holds,
  // and only they sent to the GPU again; a full tile moves into arrays of twice the room.
  appendToTile(words, bytes, group, cells, cell, size) {
    const points = group.triangles ? 3 : 2;
    const key = [group.db, group.layer, group.block, group.triangles ? 1 : 0, cell].join(':');
    let tile = this.tiles.get(key);
    if (!tile) {
      tile = { count: 0, room: 0, box: new THREE.Box3(), piece: null };
      this.tiles.set(key, tile);
    }
    const from = tile.count * points;
    if (tile.count + size > tile.room) {
      let room = Math.max(FIRST_ROOM, tile.room);
      while (room < tile.count + size) room *= 2;
      const grown = { positions: new Float32Array(3 * room * points),
        colours: new Float32Array(3 * room * points), methods: new Float32Array(room * points) };
      if (tile.piece) {
        const old = tile.piece.geometry;
        grown.positions.set(old.getAttribute('position').array.subarray(0, 3 * from));
        grown.colours.set(old.getAttribute('color').array.subarray(0, 3 * from));
        grown.methods.set(old.getAttribute('method').array.subarray(0, from));
        // The old arrays' GPU buffers go; the geometry takes the new ones whole.
        old.dispose();
        setRecordAttributes(old, grown);
      }
      tile.room = room;
      tile.arrays = grown;
    }
    const out = Object.assign({}, tile.arrays, { v: from });
    fillRecords(words, bytes, group, cells, cell, out);
    tile.count += size;
    const point = new THREE.Vector3();
    for (let v = from; v < out.v; ++v) tile.box.expandByPoint(point.fromArray(out.positions, 3 * v));
    if (!tile.piece) {
      const geometry = new THREE.BufferGeometry();
      setRecordAttributes(geometry, tile.arrays);
      geometry.setDrawRange(0, out.v);
      tile.piece = this.addPiece(group.db, group.layer, group.block, 0, group.triangles,
        geometry);
    } else {
      const geometry = tile.piece.geometry;
      for (const name of ['position', 'color', 'method']) {
        const attribute = geometry.getAttribute(name);
        const size1 = attribute.itemSize;
        // Writes since the last upload join the range to send.
        const start = attribute.updateRange.count === -1 ? from
          : Math.min(from, attribute.updateRange.offset / size1);
        attribute.updateRange.offset = start * size1;
        attribute.updateRange.count = (out.v - start) * size1;
        attribute.needsUpdate = true;
      }
      geometry.setDrawRange(0, out.v);
    }
    tile.piece.geometry.boundingSphere = tile.box.getBoundingSphere(new THREE.Sphere());
  }

  addTile(words, bytes, group, cells, cell, size) {
    const points = group.triangles ? 3 : 2;
    const out = { positions: new Float32Array(size * points * 3),
      colours: new Float32Array(size * points * 3), methods: new Float32Array(size * points), v: 0 };
    fillRecords(words, bytes, group, cells, cell, out);
    this.addPiece(group.db, group.layer, group.block, 0, group.triangles, recordGeometry(out));
  }
}

// The points of a group's records (those of the cell, with cells) from vertex out.v on: their
// positions, colours and colour methods.
function fillRecords(words, bytes, group, cells, cell, out) {
  const points = group.triangles ? 3 : 2;
  const step = group.triangles ? 7 : 5;
  const { positions, colours, methods } = out;
  let i = 0;
  let v = out.v;
  for (const [at, count] of group.runs) {
    for (let n = 0; n < count; ++n, ++i) {
      if (cells && cells[i] !== cell) continue;
      const o = at / 4 + n * step;
      const c = (o + 2 * points) * 4;
      const method = bytes[c + 3];
      for (let p = 0; p < points; ++p, ++v) {
        positions[3 * v] = words[o + 2 * p];
        positions[3 * v + 1] = words[o + 2 * p + 1];
        colours[3 * v] = bytes[c] / 255;
        colours[3 * v + 1] = bytes[c + 1] / 255;
        colours[3 * v + 2] = bytes[c + 2] / 255;
        methods[v] = method === BY_LAYER || method === BY_BLOCK ? method : 0;
      }
    }
  }
  out.v = v;
}

function setRecordAttributes(geometry, out) {
  const colour = new THREE.BufferAttribute(out.colours, 3);
  geometry.setAttribute('position', new THREE.BufferAttribute(out.positions, 3));
  geometry.setAttribute('color', colour);
  geometry.setAttribute('tint', colour);
  geometry.setAttribute('method', new THREE.BufferAttribute(out.methods, 1));
}

function recordGeometry(out) {
  const geometry = new THREE.BufferGeometry();
  setRecordAttributes(geometry, out);
  return geometry;
}
