#pragma once
// Placing with the mouse while a preview follows the cursor: a block reference of a block of
// the drawing, a block read from a drawing file (position, then rotation, nothing added), and
// an image mark.
class KvResbuf;

namespace sampleapp {

// Items: block name; scale (real, 1 when missing or within 0.0001 of 0); rotation in degrees.
// Drags a reference of the block and adds it to the current space; appends its id.
bool DynInsertBlockRefFunction(const KvResbuf* input, KvResbuf* output);
// Items: drawing file, block name, preview scale (real, 1 when missing or within 0.0001 of 0).
// Asks the insertion point and the rotation over the preview; appends x, y and the rotation
// in radians. Only the block definition stays in the drawing.
bool DynInsertFunction(const KvResbuf* input, KvResbuf* output);
// Items: image file; scale (1 when missing); device-context drawing (integer, on unless 0);
// draw flag (integer, off unless non-zero). Drags the mark and appends the x and y picked.
bool GetImageMarkPositionFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
