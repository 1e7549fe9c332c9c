#pragma once
// The jig of a comment annotation: it holds the comment being placed until the command adds it
// to the drawing, and deletes one that was never added.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "platform/win/CString.h"
#include "plugins/cadtools/KvCADAnnoNature.h"

class QyDbComment;
class QyDbMText;

namespace cadtools {

class KvCADAnnoWorldDraw : public QyEdGetPointWorldDraw, public KvCADAnnoNature {
 public:
  KvCADAnnoWorldDraw() = default;
  KvCADAnnoWorldDraw(const KvCADAnnoWorldDraw&) = delete;
  KvCADAnnoWorldDraw& operator=(const KvCADAnnoWorldDraw&) = delete;
  ~KvCADAnnoWorldDraw() override;

  // Takes the comment and gives it the annotations' look on the dimension layer; false for none.
  virtual bool initComment(QyDbComment* comment);
  // A new comment with the text's properties, the common look and the kind's own parts.
  virtual bool buildComment(QyDbMText* text) = 0;

  QyDbComment* comment() const { return m_comment; }
  // The comment passes to the caller (once it is in the drawing).
  QyDbComment* release();

  QyDbComment* m_comment = nullptr;
  CString m_text;
};

}  // namespace cadtools
