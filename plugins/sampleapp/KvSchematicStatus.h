#pragma once
// The state of elements of a schematic drawing shown in the drawing itself: the status box of a
// label filled green or red, the switch blades of a label drawn on or off, and a text written
// beyond the head of the arrow next to a label. Each function takes one text item, cut at
// commas: the label, then the state ("Y" on, anything else off) or the text to write.
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"

class KvResbuf;

namespace sampleapp {

// Appends the non-empty pieces of the text between commas, in order; blanks stay in them.
void SplitCommaList(const CString& text, CStringArray& pieces);

// True when the label's status box was found and its fill set.
bool SetRectStatusFunction(const KvResbuf* input, KvResbuf* output);
// True when at least one blade of the label was found and all of them were set.
bool SetSwitchStatusFunction(const KvResbuf* input, KvResbuf* output);
// True when the label's arrowhead was found and the text written beyond its tip.
bool WriteTextAtArrowFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
