// The peer page of the viewer load benchmark: dxf-viewer loads the DXF named by ?dxf= with the
// font named by ?font= (texts are not drawn without one) into a viewer as large as the window,
// and records in window.kvPeer the time of the first frame after the drawing was shown.
import * as three from "three"
import { DxfViewer } from "dxf-viewer"

const state = { loadedAt: -1, shownFrameAt: -1, failed: "" }
window.kvPeer = state

async function main() {
  const params = new URLSearchParams(location.search)
  const viewer = new DxfViewer(document.getElementById("view"), {
    autoResize: true,
    clearColor: new three.Color("#000"),
    antialias: false,
    colorCorrection: true,
  })
  // Load ends by drawing the whole scene once. The frame after it has been handed on when the
  // next frame begins, and drawn once the GPU has finished what it was given.
  await viewer.Load({ url: params.get("dxf"), fonts: [params.get("font")] })
  state.loadedAt = performance.now()
  requestAnimationFrame(() => {
    viewer.GetRenderer().getContext().finish()
    state.shownFrameAt = performance.now()
  })
}

main().catch(e => { state.failed = String(e && e.stack || e) })
