#include "plugins/cadtools/review/KvMarkRoads.h"

#include "cadapi/editor/QyApDocManager.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/cadtools/review/CKvGetMarkTextDialog.h"
#include "plugins/cadtools/review/KvReviewResources.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "plugins/cadtools/review/CKvTwoPtBaseMark.h"

namespace CKvReviewcomments {
namespace {

int Ask(const CString& text, QyEdGetPointWorldDraw* jig, QyGePoint3d& point) {
  KplDbgUiPrPoint prompt(text.GetString());
  prompt.setUserDraw(jig);
  const int status = prompt.go();
  if (status == KplDbgUiPrBase::kValue) point = prompt.value();
  return status;
}

// The label follows the cursor from the given point on; the label point's answer decides.
KplDbgUiPrBase::Status AskLabel(const CString& text, CKvBaseMark* mark, const QyGePoint3d& from,
                                QyEdGetPointWorldDraw* jig,
                                const std::function<void()>& labelFollows) {
  labelFollows();
  mark->setLabelPoint(from);
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(ReviewResources());
  // The comment, whatever button closed the dialog (empty after Cancel); then the label is
  // placed with the comment following the cursor.
  {
    CKvGetMarkTextDialog dialog;
    (void)dialog.DoModal();
    mark->textBox().m_text = dialog.m_resultText;
  }
  QyGePoint3d label;
  const int status = Ask(text, jig, label);
  if (manager != nullptr) manager->popResourceHandle();
  // The prompt tells the user that Space confirms: an empty answer keeps the mark and its comment
  // with the label where the cursor left it, instead of throwing away what was just entered. Only
  // a cancel drops the mark.
  return status == KplDbgUiPrBase::kValue || status == KplDbgUiPrBase::kEmpty
             ? KplDbgUiPrBase::kValue
             : KplDbgUiPrBase::kEmpty;
}

}  // namespace

KplDbgUiPrBase::Status TwoPointRoad(std::vector<CString> prompts, CKvTwoPtBaseMark* mark,
                                    QyEdGetPointWorldDraw* jig,
                                    const std::function<void()>& labelFollows) {
  QyGePoint3d point;
  if (Ask(prompts.at(0), nullptr, point) != KplDbgUiPrBase::kValue) return KplDbgUiPrBase::kEmpty;
  mark->m_firstPoint = point;
  mark->m_secondPoint = point;
  if (Ask(prompts.at(1), jig, point) != KplDbgUiPrBase::kValue) return KplDbgUiPrBase::kEmpty;
  mark->m_secondPoint = point;
  return AskLabel(prompts.at(2), mark, mark->m_secondPoint, jig, labelFollows);
}

KplDbgUiPrBase::Status VertexRoad(std::vector<CString> prompts, CKvMultiPtBaseMark* mark,
                                  QyEdGetPointWorldDraw* jig,
                                  const std::function<void()>& labelFollows) {
  QyGePoint3d point;
  int status = Ask(prompts.at(0), jig, point);
  if (status == KplDbgUiPrBase::kValue) mark->appendPoint(point);
  while (status == KplDbgUiPrBase::kValue) {
    // A second copy of the last vertex, which the jig moves with the cursor.
    mark->appendPoint(*mark->lastPoint());
    status = Ask(prompts.at(1), jig, point);
  }
  if (status != KplDbgUiPrBase::kEmpty) return KplDbgUiPrBase::kEmpty;
  mark->removeLastPoint();
  // A cloud needs two vertices: with fewer no mark is made.
  if (mark->m_points.size() < 2) return KplDbgUiPrBase::kEmpty;
  return AskLabel(prompts.at(2), mark, *mark->lastPoint(), jig, labelFollows);
}

KplDbgUiPrBase::Status FreeHandRoad(std::vector<CString> prompts, CKvFreeDraw* mark,
                                    QyEdGetPointWorldDraw* jig) {
  QyGePoint3d point;
  int status = Ask(prompts.at(0), jig, point);
  if (status == KplDbgUiPrBase::kValue) mark->appendPoint(point);
  while (status == KplDbgUiPrBase::kValue) {
    if (QyGePoint3d* last = mark->lastPoint()) mark->appendPoint(*last);
    status = Ask(prompts.at(1), jig, point);
  }
  if (status != KplDbgUiPrBase::kEmpty) return KplDbgUiPrBase::kEmpty;
  mark->removeLastPoint();
  size_t points = 0;
  for (const auto& stroke : mark->m_strokes) points += stroke.size();
  // Strokes of fewer than two points draw nothing: no mark is made.
  return points >= 2 ? KplDbgUiPrBase::kValue : KplDbgUiPrBase::kEmpty;
}

}  // namespace CKvReviewcomments
