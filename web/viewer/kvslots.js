// Blocks placed exactly once (a dimension's or a hatch's own block, most often) are drawn
// merged: a packet's geometry of many such blocks is one object, each vertex naming its block's
// slot, and each slot holds its placement's matrix, the colours it hands down and whether it
// shows, in a float texture. A placement or a layer list changes a slot, never the geometry.
import * as THREE from './three.module.js';
import { NEAR_EYE_VERTEX, nearEyeUniforms } from './kvneareye.js';

// Eight texels a slot: the matrix's four columns, the by-block colour with whether it shows,
// the by-layer colour; a row of the texture holds SLOTS_A_ROW slots.
const TEXELS = 8;
const SLOTS_A_ROW = 128;
const WIDTH = TEXELS * SLOTS_A_ROW;

const VERTEX = `
#include <clipping_planes_pars_vertex>
${NEAR_EYE_VERTEX}
uniform sampler2D slots;
uniform vec2 slotsSize;
attribute vec3 tint;
attribute float method;
attribute float slot;
varying vec3 vTint;
vec4 texel(float i) {
  float x = mod(i, slotsSize.x);
  float y = floor(i / slotsSize.x);
  return texture2D(slots, vec2((x + 0.5) / slotsSize.x, (y + 0.5) / slotsSize.y));
}
void main() {
  float base = slot * ${TEXELS}.0;
  mat4 placed = mat4(texel(base), texel(base + 1.0), texel(base + 2.0), texel(base + 3.0));
  vec4 byBlock = texel(base + 4.0);
  vec4 byLayer = texel(base + 5.0);
  vTint = method > 1.5 ? byBlock.rgb : (method > 0.5 ? byLayer.rgb : tint);
  vec4 mvPosition = nearEye(placed, position);
  gl_Position = byBlock.a > 0.5 ? projectionMatrix * mvPosition : vec4(2.0, 2.0, 2.0, 1.0);
  #include <clipping_planes_vertex>
}`;

const FRAGMENT = `
#include <clipping_planes_pars_fragment>
varying vec3 vTint;
void main() {
  #include <clipping_planes_fragment>
  gl_FragColor = vec4(vTint, 1.0);
}`;

export class Slots {
  constructor() {
    this.count = 0;
    this.rows = 1;
    this.data = new Float32Array(WIDTH * 4 * this.rows);
    this.texture = this.makeTexture();
    this.material = new THREE.ShaderMaterial({
      vertexShader: VERTEX, fragmentShader: FRAGMENT, clipping: true, side: THREE.DoubleSide,
      uniforms: { slots: { value: this.texture },
        slotsSize: { value: new THREE.Vector2(WIDTH, this.rows) }, ...nearEyeUniforms() },
    });
  }

  makeTexture() {
    const texture = new THREE.DataTexture(this.data, WIDTH, this.rows, THREE.RGBAFormat,
      THREE.FloatType);
    texture.needsUpdate = true;
    return texture;
  }

  // A new slot, hidden until it is set.
  add() {
    const slot = this.count;
    this.count += 1;
    if (this.count > this.rows * SLOTS_A_ROW) {
      while (this.count > this.rows * SLOTS_A_ROW) this.rows *= 2;
      const data = new Float32Array(WIDTH * 4 * this.rows);
      data.set(this.data);
      this.data = data;
      this.texture.dispose();
      this.texture = this.makeTexture();
      this.material.uniforms.slots.value = this.texture;
      this.material.uniforms.slotsSize.value.set(WIDTH, this.rows);
    }
    return slot;
  }

  // instance: {matrix, colours: {block, layer}, shown}, or null to hide the slot.
  set(slot, instance) {
    const at = slot * TEXELS * 4;
    if (!instance) {
      this.data[at + 19] = 0;
    } else {
      this.data.set(instance.matrix.elements, at);
      this.data.set(instance.colours.block, at + 16);
      this.data[at + 19] = instance.shown ? 1 : 0;
      this.data.set(instance.colours.layer, at + 20);
    }
    this.texture.needsUpdate = true;
  }

  // The matrix of a slot, as it was last set.
  matrixOf(slot) {
    return new THREE.Matrix4().fromArray(this.data, slot * TEXELS * 4);
  }
}
