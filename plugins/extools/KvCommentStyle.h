#pragma once
// What the comment commands and functions share: the comments' own text style and the text
// height typical of the drawing.
#include "cadapi/runtime/QyDbObjectId.h"

class QyDbDatabase;

namespace extools {

// The comments' text style and its TrueType face.
extern const wchar_t* const kCommentStyleName;
extern const wchar_t* const kCommentStyleFont;
// The height a comment takes when the drawing has no typical one.
constexpr double kDefaultCommentHeight = 15.0;

// The named text style of the database, made with the face and width factor when missing (a
// factor below 0.1 becomes 1.0). The null id for an empty name or face, no database or a
// table that cannot be written.
QyDbObjectId AddCommentTextStyle(QyDbDatabase* database, const wchar_t* name, const wchar_t* font,
                                 double widthFactor);

// The mean height of the current space's texts and multi-line texts with the lowest and the
// highest 16 per cent left out; -1 when there is none.
double GetTypicalTextHeight();

}  // namespace extools
