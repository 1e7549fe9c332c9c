#pragma once
// Marks laid over the view of the current drawing control and kept per document: numbered red
// flags at drawing points and one red rectangle at fixed view pixels. They are neither saved,
// nor undone, nor selectable.
class CDrawFixRectContainer;
class CDrawFlagContainer;
class KvResbuf;

namespace sampleapp {

// The process-wide managers of the two kinds of mark.
CDrawFixRectContainer& FixRects();
CDrawFlagContainer& Flags();

// Items: reals x1, y1, x2, y2, two opposite corners in view pixels. Shows the document's
// rectangle there; false without a current control or with a missing item.
bool DrawFixRectFunction(const KvResbuf* input, KvResbuf* output);
// Items: the point of the flag in drawing coordinates. Appends the new flag's number.
bool AddFlagFunction(const KvResbuf* input, KvResbuf* output);
// Items: the flag number; an integer that shows it when not 0 (missing: hides it). False when
// the current document has no flag of that number.
bool ShowFlagFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
