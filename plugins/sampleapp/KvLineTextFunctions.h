#pragma once
// The custom functions of the line-text: made from a script, its length read, its look changed
// one entity or all at once, and the block references at the two ends of a line found. Ids come
// as integers (or, since an id does not fit 32 bits here, as id items) and are taken only when
// they name a live object of the drawing.
class KvResbuf;

namespace sampleapp {

// Reals 0-3 the two ends, 4 the band width; 5 the length scale, 6 the text height and 7 the
// pen width (absent or below 1e-6: 1.0, 500 and 10); 8-9 and 10-11 the intermediate points,
// each used only when both of its reals are there. Text style "MyTextSTyle" (made once, then
// reused). Appends the length and the new entity's id.
bool DrawLineTextFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the line-text's id; appends its length.
bool GetLineTextLenFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the pen width (an integer); item 1 an id (absent or 0: every line-text).
bool ModifyLineWidth2Function(const KvResbuf* input, KvResbuf* output);
// Item 0 the text colour index, 1 or more; item 1 an id (absent or 0: every line-text).
bool ModifyLineTextColorFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the text height (an integer, 1 or more) of every line-text.
bool ModifyLineTextHeightFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the id, item 1 the suffix (may be empty).
bool SetLineTextSuffixFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the length scale of every line-text, 0.001 or more.
bool SetAllLineTextScaleFunction(const KvResbuf* input, KvResbuf* output);
// Item 0 the id of a curve or line-text, item 1 the tolerance (10 when absent). Appends per
// end, start first, the id of the nearest block reference around it (0 when none) and the X
// and Y of its position.
bool ExtendLineToBlockFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
