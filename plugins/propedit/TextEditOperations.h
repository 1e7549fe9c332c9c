#pragma once
// The edit operations of texts that the double click and the text-editing command share. Each
// runs its dialog modally with this module's resources current and the current control's
// drawing window as parent. The entity comes opened for write; the caller closes it.
class QyDbText;
class QyDbMText;
class QyDbComment;

namespace KvPropEdit {

// A new string for the text: false without a dialog (an empty string shows none); true
// whenever the dialog was shown. An empty new string is refused with a message and the text
// keeps its string.
bool EditTextString(QyDbText* text);
// The multi-line text editor on the text: whether it ended with OK; false for a text in no
// database.
bool EditMText(QyDbMText* text);
// The multi-line text editor on a temporary text made from the comment; on OK the comment
// takes its properties. False for a comment in no database or one that makes no text.
bool EditComment(QyDbComment* comment);

}  // namespace KvPropEdit
