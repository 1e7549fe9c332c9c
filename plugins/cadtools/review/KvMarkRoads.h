#pragma once
// The prompt roads that build a mark from picked points: two points then the label, vertices
// until an empty answer then the label, and free-hand strokes until an empty answer. Each
// answers 1 when the mark is to be kept; a mark of fewer than two points never is.
#include <vector>

#include "drawcore/prompt/KplDbgUiPrBase.h"
#include "platform/win/CString.h"
#include "plugins/cadtools/review/CKvMultiPtWorldDraw.h"

namespace CKvReviewcomments {

class CKvTwoPtBaseMark;
class CKvMultiPtBaseMark;
class CKvFreeDraw;

KplDbgUiPrBase::Status TwoPointRoad(std::vector<CString> prompts, CKvTwoPtBaseMark* mark,
                                    QyEdGetPointWorldDraw* jig,
                                    const std::function<void()>& labelFollows);
KplDbgUiPrBase::Status VertexRoad(std::vector<CString> prompts, CKvMultiPtBaseMark* mark,
                                  QyEdGetPointWorldDraw* jig,
                                  const std::function<void()>& labelFollows);
KplDbgUiPrBase::Status FreeHandRoad(std::vector<CString> prompts, CKvFreeDraw* mark,
                                    QyEdGetPointWorldDraw* jig);

}  // namespace CKvReviewcomments
