// Placed geometry keeps its precision at any zoom. A placement moves a block far from the
// origin, and the GPU works in single precision: the block's own small coordinates added to a
// large translation, then the eye taken off again, would lose what the zoom shows. So the eye
// is taken off the translation first (two single-precision numbers close together subtract
// exactly), and the block's coordinates are added to what is left.
import * as THREE from './three.module.js';

// GLSL: eye is the camera's place in the object's coordinates rounded to single precision,
// eyeView that very point in view coordinates, worked out in double (near zero).
export const NEAR_EYE_VERTEX = `
uniform vec3 eye;
uniform vec3 eyeView;
vec4 nearEye(mat4 placed, vec3 local) {
  vec3 relative = (placed[3].xyz - eye) + mat3(placed) * local;
  return vec4(mat3(modelViewMatrix) * relative + eyeView, 1.0);
}`;

export function nearEyeUniforms() {
  return { eye: { value: new THREE.Vector3() }, eyeView: { value: new THREE.Vector3() } };
}

const inverse = new THREE.Matrix4();
const modelView = new THREE.Matrix4();

// Sets the eye of the object's material for each camera the object is drawn by.
export function keepNearEye(object) {
  object.onBeforeRender = (renderer, scene, camera, geometry, material) => {
    inverse.getInverse(object.matrixWorld);
    const eye = new THREE.Vector3().setFromMatrixPosition(camera.matrixWorld)
      .applyMatrix4(inverse);
    eye.set(Math.fround(eye.x), Math.fround(eye.y), Math.fround(eye.z));
    modelView.multiplyMatrices(camera.matrixWorldInverse, object.matrixWorld);
    material.uniforms.eye.value.copy(eye);
    material.uniforms.eyeView.value.copy(eye).applyMatrix4(modelView);
    material.uniformsNeedUpdate = true;
  };
  return object;
}
