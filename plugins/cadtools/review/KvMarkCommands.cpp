/*
 * Implements the review mark commands and enters them in the command stack as plain functions. The
 * drawing commands create a mark and give it to a jig command, whose lambda runs one of the prompt
 * roads; the road fills the mark from the picked points and decides whether it is kept. The symbol
 * commands find their marks by class filter, and the edit command opens the comment dialog for one
 * mark. Filters are built just before a selection and released right after it.
 */
#include "plugins/cadtools/review/KvMarkCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrEntity.h"
#include "plugins/cadtools/review/CKvCurveRangeMarkEnt.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/cadtools/review/CKvDrawMark.h"
#include "plugins/cadtools/review/CKvEidtViewerMark.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "plugins/cadtools/review/CKvGetMarkTextDialog.h"
#include "plugins/cadtools/review/CKvLeadMarkEnt.h"
#include "plugins/cadtools/review/CKvMultiPtDrawMark.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/KvMarkRoads.h"
#include "plugins/cadtools/review/KvReviewReport.h"
#include "plugins/cadtools/review/KvReviewResources.h"

namespace CKvReviewcomments {
namespace {

constexpr const TCHAR* kGroup = _T("KvCloud");
constexpr const TCHAR* kSymbolFilter = _T("CKvSymbolMarkEnt");

// The order is a contract: TwoPointRoad reads these texts by index, 0 for the first point, 1 for
// the second and 2 for the label. Too short a list makes at() throw.
std::vector<CString> TwoPointPrompts() {
  return {CString(L"选择第一个点[按ESC退出]"), CString(L"选择第二个点[按ESC退出]"),
          CString(L"选择文本位置点[按ESC退出，按空格确定]")};
}

// VertexRoad uses index 1 again for each further vertex, so three texts serve any number of
// vertices.
std::vector<CString> VertexPrompts() {
  return {CString(L"选择第一个点[按ESC退出]"), CString(L"选择下一个点[按ESC退出，按空格确定]"),
          CString(L"选择文本位置点[按ESC退出，按空格确定]")};
}

template <class T>
void RunTwoPoint() {
  auto* mark = new T();
  CKvMultiPtDrawMark<T> command(
      &CKvTwoPtBaseMark::setSecondPoint,
      [](std::vector<CString> prompts, T* made, CKvMultiPtWorldDraw<T>* jig) {
        // AskLabel calls the inner lambda once the second point is fixed. From then on the jig
        // passes its points to setLabelPoint, so the cursor moves the label and leaves the picked
        // points alone.
        return TwoPointRoad(std::move(prompts), made, jig, [made, jig] {
          jig->setCallback([made](const QyGePoint3d& point) { made->setLabelPoint(point); });
        });
      },
      TwoPointPrompts());
  (void)command.run(mark);
}

template <class T>
void RunVertices() {
  auto* mark = new T();
  // The step is 20 view pixels in drawing units, taken once from the zoom at the start of the
  // command. Where a pixel covers 0.5 units it is 10. It is set before the run so that the preview
  // already has it.
  mark->m_cloudStep = KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), 20);
  CKvMultiPtDrawMark<T> command(
      &CKvMultiPtBaseMark::setLastPoint,
      [](std::vector<CString> prompts, T* made, CKvMultiPtWorldDraw<T>* jig) {
        // An empty answer ends the vertices; VertexRoad then drops the trailing copy that followed
        // the cursor before the label takes over.
        return VertexRoad(std::move(prompts), made, jig, [made, jig] {
          jig->setCallback([made](const QyGePoint3d& point) { made->setLabelPoint(point); });
        });
      },
      VertexPrompts());
  (void)command.run(mark);
}

// The symbol marks of the current space, by the class filter.
QyArray<QyDbObjectId> SymbolMarks() {
  // The closing 0 ends the variable argument list. The resulting chain belongs to this function
  // and has to be released by it.
  resbuf* filter = Kv::qyutBuildList(5020, kSymbolFilter, 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

void ScaleSymbols(bool larger) {
  const QyArray<QyDbObjectId> ids = SymbolMarks();
  for (int i = 0; i < ids.length(); ++i) {
    // The pointer object lives for one pass of the loop, so each mark is closed again before the
    // next is opened and before the drawing is regenerated.
    QyDbObjectPointer<CKvSymbolMarkEnt> mark(ids[i], QyDb::kForWrite);
    // A mark that cannot be opened for writing keeps its size, and the others are still scaled.
    if (mark.openStatus() != Qycore::eOk) continue;
    const float scale = mark->m_scale;
    // The field is public and written directly, so the change has to be announced here, before the
    // new value is stored. Shrinking takes 3 to 2 and 1.5 to 1, and leaves 1 as it is.
    mark->assertWriteEnabled(true, true, true);
    // Shrinking never goes below the library's own size.
    mark->m_scale = larger ? scale + 1.0f : std::max(scale - 1.0f, 1.0f);
  }
  // One regeneration after the loop shows all the new sizes.
  Kv::Regen(nullptr, QyDbObjectId::kNull);
}

}  // namespace

// Returns a reference, so callers can advance the number as well as read it. It starts at 1 and is
// shared by all drawings of the process.
std::int32_t& MarkCounter() {
  static std::int32_t counter = 1;
  return counter;
}

void ShowReviewToolbar() {
  (void)KvCADDockingToolbarManager::getInstance()->SwitchShow(CString(L"审图标注"));
}

void AddReviewMark() { RunTwoPoint<CKvViewMarkEnt>(); }
void DrawLeadMark() { RunTwoPoint<CKvLeadMarkEnt>(); }
void PolygonalMark() { RunVertices<CKvPolygonalMarkEnt>(); }
void CurveRangeMark() { RunVertices<CKvCurveRangeMarkEnt>(); }

// Has no label step: FreeHandRoad takes only two prompts and keeps the mark once its strokes hold
// two points or more.
void FreeDrawMark() {
  auto* mark = new CKvFreeDraw();
  CKvMultiPtDrawMark<CKvFreeDraw> command(
      &CKvMultiPtBaseMark::setLastPoint,
      [](std::vector<CString> prompts, CKvFreeDraw* made, CKvMultiPtWorldDraw<CKvFreeDraw>* jig) {
        return FreeHandRoad(std::move(prompts), made, jig);
      },
      {CString(L"选择第一个点"), CString(L"选择下一个点")});
  (void)command.run(mark);
}

// Takes the mark from the command's argument when that is an object id, and otherwise lets the
// user pick one. The id starts null, so each way that yields no mark ends at the validity check
// below.
void EditReviewMark() {
  QyDbObjectId id;
  const resbuf* args = Kv::qyedGetArgs();
  if (args != nullptr && args->restype == KvRb::kObjectId) {
    // The caller's number is checked to name a live object of the drawing before it is used.
    if (args->resval.mnLongPtr != 0) (void)KvCallerIds::FromCaller(args->resval.mnLongPtr, id);
  } else {
    // The class names are separated by commas and a pick may match any of them. Free-hand and
    // symbol marks are not listed.
    resbuf* filter = Kv::qyutBuildList(
        5020, _T("CKvViewMarkEnt,CKvLeadMarkEnt,CKvPolygonalMarkEnt,CKvCurveRangeMarkEnt"), 0);
    KplDbgUiPrEntity prompt(_T("选择要编辑的批注"), nullptr);
    prompt.setFilter(filter);
    const int status = prompt.go();
    // Released before the status is looked at, so that the cancel path does not leak the filter.
    Kv::qyutRelRb(filter);
    if (status == KplDbgUiPrBase::kCancel) return;
    if (status == KplDbgUiPrBase::kValue) id = prompt.objectId();
  }
  if (!id.isValid()) return;
  // The dialog needs the review resources on top while it exists. The push and the pop test the
  // same pointer, which keeps them balanced.
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(ReviewResources());
  {
    // The inner block destroys the dialog before the resource handle is popped.
    CKvGetMarkTextDialog dialog;
    dialog.m_markId = id;
    (void)dialog.DoModal();
  }
  if (manager != nullptr) manager->popResourceHandle();
}

void PutMark() {
  const CString prompt(L"请点取标记位置(按住ctrl画(×)，按住shift画(√))");
  // Each pass uses a new CKvDrawMark, destroyed before the next one is made; the first run that
  // returns false ends the command.
  while (std::make_unique<CKvDrawMark>(prompt)->run()) {
  }
}

void DeleteMark() {
  resbuf* filter = Kv::qyutBuildList(5020, kSymbolFilter, 0);
  KplDbgUiPrEntity prompt(_T("选择要删除的标记"), nullptr);
  prompt.setFilter(filter);
  const int status = prompt.go();
  Kv::qyutRelRb(filter);
  // Stricter than a test for cancel: an empty answer ends the command too, since only a picked
  // value provides an object id.
  if (status != KplDbgUiPrBase::kValue) return;
  QyDbObjectPointer<QyDbEntity> mark(prompt.objectId(), QyDb::kForWrite);
  if (mark.openStatus() == Qycore::eOk) mark->erase(true);
}

void OutputToHtml() { (void)OutputDrawingReport(KvDraw::GetCurOcxHandle()); }

void ZoomInMark() { ScaleSymbols(true); }
void ZoomOutMark() { ScaleSymbols(false); }

void ColorDisplay() {
  (void)KvDraw::SetDisplayBright(100, nullptr, KvDraw::GetCurOcxHandle(), true);
}

void BlackAndWhiteDisplay() {
  (void)KvDraw::SetDisplayBright(0, nullptr, KvDraw::GetCurOcxHandle(), true);
}

void RegistMarkCommands() {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack == nullptr) return;
  const struct {
    const TCHAR* name;
    void (*callback)();
  } rows[] = {
      {_T("Kv_Reviewcomments"), &ShowReviewToolbar},
      {_T("Kv_AddReviewMark"), &AddReviewMark},
      {_T("Kv_DrawLeadMark"), &DrawLeadMark},
      {_T("Kv_PolygonalMark"), &PolygonalMark},
      {_T("Kv_CurveRangeMark"), &CurveRangeMark},
      {_T("Kv_FreeDraw"), &FreeDrawMark},
      {_T("Kv_EditReviewMark"), &EditReviewMark},
      {_T("Kv_InquireReviewMark"), &InquireReviewMark},
      {_T("Kv_OutputToHtml"), &OutputToHtml},
      {_T("Kv_PutMark"), &PutMark},
      {_T("Kv_DeleteMark"), &DeleteMark},
      {_T("Kv_ZoomInMark"), &ZoomInMark},
      {_T("Kv_ZoomOutMark"), &ZoomOutMark},
      {_T("Kv_ColorDisplay"), &ColorDisplay},
      {_T("Kv_BlackAndwhiteDisplay"), &BlackAndWhiteDisplay},
  };
  // The same name is given twice, as the global and the local command name. A row that fails to
  // register does not stop the rows after it.
  for (const auto& row : rows) (void)stack->addCommand(kGroup, row.name, row.name, 0, row.callback);
}

}  // namespace CKvReviewcomments
