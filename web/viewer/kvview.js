// The page's view: which window of the drawing the canvas shows, and how a drag, the wheel, a
// pinch, a double click or tap and the fit keys move it. The window is kept in double precision
// as a centre and a scale (canvas pixels per drawing unit), in the coordinates the display range
// and the packets use.
//
// The GPU works in single precision, and a drawing far from the origin has coordinates whose
// single-precision steps are coarse against a small window. The camera therefore sits at the
// single-precision number nearest the centre, so that what the GPU subtracts from a coordinate is
// exactly representable and the difference of two nearby floats is exact; the remainder of the
// centre, a small number, goes into the projection. Matrices are multiplied in double before they
// reach the GPU, so nothing beyond the data's own precision is lost at any zoom.

// The keys that fit the drawing into the canvas, besides a double click or a double tap.
const FIT_KEYS = new Set(['Home', 'f', 'F']);
// The wheel zooms by e^(WHEEL_STEP * pixels): a notch of 100 pixels by some 16 %.
const WHEEL_STEP = 0.0015;
const LINE_PIXELS = 16;
// A tap is a touch that moves less than TAP_SLOP pixels and lifts within TAP_TIME ms; two taps
// that close in time and place make a double tap.
const TAP_TIME = 350;
const TAP_SLOP = 12;
// How far the view may zoom out and in from the fitted window: beyond these the window's own
// numbers lose their meaning.
const MIN_ZOOM = 1e-6;
const MAX_ZOOM = 1e12;

export class View {
  constructor(canvas) {
    this.canvas = canvas;
    this.cx = 0;
    this.cy = 0;
    this.scale = 1;
    this.range = null;
    this.changed = true;
    this.pointers = new Map();  // pointer id -> {x, y, startX, startY, time, moved}
    this.lastTap = null;
    this.multiTouch = false;  // whether more than one pointer has been down since all lifted
  }

  // The canvas size in pixels, as the renderer draws it.
  size() {
    return [Math.max(1, this.canvas.clientWidth), Math.max(1, this.canvas.clientHeight)];
  }

  changedSinceLastFrame() {
    const changed = this.changed;
    this.changed = false;
    return changed;
  }

  // A new display range: the view fits it.
  setRange(range) {
    this.range = range;
    this.fit();
  }

  // The scale at which the box x1..x2, y1..y2 fills the canvas in its longer direction, or null
  // for a box of no size.
  fitScale(x1, y1, x2, y2) {
    const [w, h] = this.size();
    const rw = Math.abs(x2 - x1);
    const rh = Math.abs(y2 - y1);
    const scale = Math.min(rw > 0 ? w / rw : Infinity, rh > 0 ? h / rh : Infinity);
    return Number.isFinite(scale) ? scale : null;
  }

  fit() {
    const r = this.range;
    if (r) this.lookAt(r.x1, r.y1, r.x2, r.y2);
  }

  // Shows the box x1..x2, y1..y2 whole, centred; a box of no size keeps the scale. False for a
  // box that is not made of finite numbers, which leaves the view as it was.
  lookAt(x1, y1, x2, y2) {
    const values = [x1, y1, x2, y2].map(Number);
    if (!values.every(Number.isFinite)) return false;
    [x1, y1, x2, y2] = values;
    const scale = this.fitScale(x1, y1, x2, y2);
    if (scale !== null) this.scale = scale;
    this.cx = (x1 + x2) / 2;
    this.cy = (y1 + y2) / 2;
    this.changed = true;
    return true;
  }

  // The window the canvas shows now.
  window() {
    const [w, h] = this.size();
    const hw = w / (2 * this.scale);
    const hh = h / (2 * this.scale);
    return { x1: this.cx - hw, y1: this.cy - hh, x2: this.cx + hw, y2: this.cy + hh };
  }

  pointAt(px, py) {
    const [w, h] = this.size();
    return [this.cx + (px - w / 2) / this.scale, this.cy - (py - h / 2) / this.scale];
  }

  // The drawing point under canvas pixel `from` goes to pixel `to`, the scale multiplied by
  // `factor`: a pan, a zoom about a point, or both at once as a pinch does.
  carry(from, to, factor) {
    const [x, y] = this.pointAt(from[0], from[1]);
    const r = this.range;
    const fitted = r ? this.fitScale(r.x1, r.y1, r.x2, r.y2) : null;
    const base = fitted || this.scale;
    this.scale = Math.min(base * MAX_ZOOM, Math.max(base * MIN_ZOOM, this.scale * factor));
    const [w, h] = this.size();
    this.cx = x - (to[0] - w / 2) / this.scale;
    this.cy = y + (to[1] - h / 2) / this.scale;
    this.changed = true;
  }

  // Places the camera for the present canvas size (see the top of this file).
  apply(camera) {
    const [w, h] = this.size();
    const hx = Math.fround(this.cx);
    const hy = Math.fround(this.cy);
    const rx = this.cx - hx;
    const ry = this.cy - hy;
    const hw = w / (2 * this.scale);
    const hh = h / (2 * this.scale);
    camera.position.set(hx, hy, 0);
    camera.left = rx - hw;
    camera.right = rx + hw;
    camera.top = ry + hh;
    camera.bottom = ry - hh;
    camera.updateProjectionMatrix();
    camera.updateMatrixWorld(true);
  }

  // ---- input -------------------------------------------------------------------------------

  attach() {
    const c = this.canvas;
    // The page itself neither scrolls nor zooms under a finger: the view does.
    c.style.touchAction = 'none';
    c.addEventListener('pointerdown', (e) => this.down(e));
    c.addEventListener('pointermove', (e) => this.move(e));
    c.addEventListener('pointerup', (e) => this.up(e, true));
    c.addEventListener('pointercancel', (e) => this.up(e, false));
    c.addEventListener('wheel', (e) => this.wheel(e), { passive: false });
    c.addEventListener('dblclick', (e) => {
      e.preventDefault();
      this.fit();
    });
    window.addEventListener('keydown', (e) => this.key(e));
    // The same centre and scale: a larger canvas shows more around them.
    window.addEventListener('resize', () => { this.changed = true; });
  }

  at(e) {
    const box = this.canvas.getBoundingClientRect();
    return [e.clientX - box.left, e.clientY - box.top];
  }

  down(e) {
    // A mouse pans with its left or middle button; the middle one would scroll the page.
    if (e.pointerType === 'mouse' && e.button !== 0 && e.button !== 1) return;
    if (e.button === 1) e.preventDefault();
    const [x, y] = this.at(e);
    this.pointers.set(e.pointerId, {
      x, y, startX: x, startY: y, time: performance.now(), moved: false,
    });
    if (this.pointers.size > 1) this.multiTouch = true;
    try {
      this.canvas.setPointerCapture(e.pointerId);
    } catch (error) {
      // A pointer that is already gone cannot be captured; its moves simply stop coming.
    }
  }

  move(e) {
    const p = this.pointers.get(e.pointerId);
    if (!p) return;
    const [x, y] = this.at(e);
    if (Math.hypot(x - p.startX, y - p.startY) >= TAP_SLOP) p.moved = true;
    const ids = [...this.pointers.keys()];
    if (ids.length === 1) {
      this.carry([p.x, p.y], [x, y], 1);
    } else if (ids.indexOf(e.pointerId) < 2) {
      // The first two pointers pinch: the point under their middle follows the middle, and the
      // scale follows their distance.
      const other = this.pointers.get(ids[ids.indexOf(e.pointerId) === 0 ? 1 : 0]);
      const before = Math.hypot(p.x - other.x, p.y - other.y);
      const after = Math.hypot(x - other.x, y - other.y);
      if (before > 0 && after > 0) {
        this.carry([(p.x + other.x) / 2, (p.y + other.y) / 2],
          [(x + other.x) / 2, (y + other.y) / 2], after / before);
      }
    }
    p.x = x;
    p.y = y;
  }

  up(e, lifted) {
    const p = this.pointers.get(e.pointerId);
    if (!p) return;
    this.pointers.delete(e.pointerId);
    const now = performance.now();
    const tap = lifted && e.pointerType !== 'mouse' && !p.moved && !this.multiTouch
      && now - p.time < TAP_TIME;
    if (this.pointers.size === 0) this.multiTouch = false;
    if (!tap) {
      this.lastTap = null;
      return;
    }
    const last = this.lastTap;
    if (last && now - last.time < TAP_TIME && Math.hypot(p.x - last.x, p.y - last.y) < 2 * TAP_SLOP) {
      this.lastTap = null;
      this.fit();
    } else {
      this.lastTap = { x: p.x, y: p.y, time: now };
    }
  }

  wheel(e) {
    e.preventDefault();
    let pixels = e.deltaY;
    if (e.deltaMode === 1) pixels *= LINE_PIXELS;
    else if (e.deltaMode === 2) pixels *= this.size()[1];
    if (!Number.isFinite(pixels) || pixels === 0) return;
    const at = this.at(e);
    this.carry(at, at, Math.exp(-pixels * WHEEL_STEP));
  }

  key(e) {
    if (e.ctrlKey || e.altKey || e.metaKey || !FIT_KEYS.has(e.key)) return;
    e.preventDefault();
    this.fit();
  }
}
