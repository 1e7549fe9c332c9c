#pragma once
// The custom function through which the drawing control and other callers edit a multi-line
// text: either the control's own text, handed over for the time of its call, or one made from
// the contents, height, colour, style and dialog flag listed by position.
class KvResbuf;
class QyDbMText;

namespace KvPropEdit {

// Reads the listed values by position into `text`; an item of another type than the one its
// position takes leaves that property unset. `dialogFlag` comes from position 4 (false when
// missing).
void ReadMTextDialogInput(const KvResbuf& input, QyDbMText& text, bool& dialogFlag);

// Appends what the editor confirmed: the contents, the text height, the colour index and the
// text style's name (empty when the text has none).
void WriteMTextDialogReply(const QyDbMText& text, KvResbuf& output);

// False for an empty list and for an address that is not the text the control handed over.
bool ShowMTextDialogFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace KvPropEdit
