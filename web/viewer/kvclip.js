// The clip of a block placement as the page draws it: convex regions whose union is what
// stays, each a list of half-planes in the block's own coordinates.

function cross(a, b, c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

function samePoint(a, b) {
  return a[0] === b[0] && a[1] === b[1];
}

// The points without repeats in a row (the ring's closing point too), counter-clockwise.
function cleanRing(points) {
  const ring = [];
  for (const p of points) if (ring.length === 0 || !samePoint(ring[ring.length - 1], p)) ring.push(p);
  while (ring.length > 1 && samePoint(ring[0], ring[ring.length - 1])) ring.pop();
  let area = 0;
  for (let i = 0; i < ring.length; ++i) {
    const a = ring[i];
    const b = ring[(i + 1) % ring.length];
    area += a[0] * b[1] - b[0] * a[1];
  }
  return area < 0 ? ring.reverse() : ring;
}

function isConvex(ring) {
  for (let i = 0; i < ring.length; ++i) {
    if (cross(ring[i], ring[(i + 1) % ring.length], ring[(i + 2) % ring.length]) < 0) return false;
  }
  return true;
}

function insideTriangle(p, a, b, c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Triangles that together cover a counter-clockwise polygon (ear by ear); the polygon may touch
// itself along a bridge, as the region outside a boundary does.
function triangulate(ring) {
  const left = ring.slice();
  const triangles = [];
  let guard = 4 * left.length * left.length + 16;
  while (left.length > 3 && guard-- > 0) {
    let cut = false;
    for (let i = 0; i < left.length && !cut; ++i) {
      const a = left[(i + left.length - 1) % left.length];
      const b = left[i];
      const c = left[(i + 1) % left.length];
      const turn = cross(a, b, c);
      if (turn === 0) {
        left.splice(i, 1);
        cut = true;
        break;
      }
      if (turn < 0) continue;
      const blocked = left.some((p) => !samePoint(p, a) && !samePoint(p, b) && !samePoint(p, c)
        && insideTriangle(p, a, b, c));
      if (blocked) continue;
      triangles.push([a, b, c]);
      left.splice(i, 1);
      cut = true;
    }
    if (!cut) break;
  }
  if (left.length >= 3) {
    for (let i = 1; i + 1 < left.length; ++i) triangles.push([left[0], left[i], left[i + 1]]);
  }
  return triangles.filter((t) => cross(t[0], t[1], t[2]) > 0);
}

// The half-planes (nx, ny, c: kept where nx x + ny y + c >= 0) inside a counter-clockwise
// convex ring.
function halfPlanes(ring) {
  const planes = [];
  for (let i = 0; i < ring.length; ++i) {
    const p = ring[i];
    const q = ring[(i + 1) % ring.length];
    const length = Math.hypot(q[0] - p[0], q[1] - p[1]);
    if (length === 0) continue;
    const nx = -(q[1] - p[1]) / length;
    const ny = (q[0] - p[0]) / length;
    planes.push([nx, ny, -(nx * p[0] + ny * p[1])]);
  }
  return planes;
}

// The clip of a placement as convex regions whose union is what stays: the boundary itself, or
// with an inverted clip everything outside it, made of a frame far around the boundary with the
// boundary cut out through a bridge from its rightmost point.
export function clipRegions(points, inverted) {
  const ring = cleanRing(points);
  if (ring.length < 3) return null;
  let shape = ring;
  if (inverted) {
    let right = 0;
    for (let i = 1; i < ring.length; ++i) if (ring[i][0] > ring[right][0]) right = i;
    const xs = ring.map((p) => p[0]);
    const ys = ring.map((p) => p[1]);
    const far = 2 * (Math.max(...xs) - Math.min(...xs) + Math.max(...ys) - Math.min(...ys))
      + 4294967296;
    const x1 = Math.min(...xs) - far;
    const y1 = Math.min(...ys) - far;
    const x2 = Math.max(...xs) + far;
    const y2 = Math.max(...ys) + far;
    const h = ring[right];
    const bridge = [x2, h[1]];
    shape = [bridge, [x2, y2], [x1, y2], [x1, y1], [x2, y1], bridge, h];
    // The boundary clockwise from its rightmost point and back to it.
    for (let k = 1; k <= ring.length; ++k) shape.push(ring[(right - k + ring.length) % ring.length]);
  }
  const pieces = !inverted && isConvex(ring) ? [ring] : triangulate(shape);
  return pieces.map(halfPlanes);
}
