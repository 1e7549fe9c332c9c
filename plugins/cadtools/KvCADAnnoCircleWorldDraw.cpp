#include "plugins/cadtools/KvCADAnnoCircleWorldDraw.h"

#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"

namespace cadtools {

bool KvCADAnnoCircleWorldDraw::buildComment(QyDbMText* text) {
  auto* comment = new QyDbComment();
  comment->copyPropFromMText(text);
  if (initComment(comment)) {
    comment->SetBoundingBoxType(QyDbComment::kBoxRoundCloud);
    comment->SetText(text->contents());
  }
  return true;
}

}  // namespace cadtools
