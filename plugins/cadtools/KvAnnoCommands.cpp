#include "plugins/cadtools/KvAnnoCommands.h"

#include <cmath>
#include <memory>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "cadshell/public/KvCADFun.h"
#include "cadshell/public/KvCADTmpSetSysvar.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/KvCADAnnoArrowWorldDraw.h"
#include "plugins/cadtools/KvCADAnnoCircleWorldDraw.h"
#include "plugins/cadtools/KvCADAnnoCoorDinateWorldDraw.h"
#include "plugins/cadtools/KvCADAnnoMatrixWorldDraw.h"
#include "plugins/cadtools/KvCADCoorDraw.h"

namespace cadtools {
namespace {

// The plug-in's resources for the time of one command, and orthogonal mode off while its
// points are asked.
class CommandScope {
 public:
  CommandScope() : m_manager(Kv::qyDocManager()), m_ortho(L"ORTHOMODE", 0) {
    if (m_manager != nullptr) m_manager->pushResourceHandle(CadToolsResources());
  }
  ~CommandScope() {
    if (m_manager != nullptr) m_manager->popResourceHandle();
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  QyApDocManager* m_manager;
  KvCADTmpSetSysvar m_ortho;
};

// A world point asked in the current user system, with the jig if one is given.
bool AskPoint(const TCHAR* prompt, QyEdGetPointWorldDraw* jig, QyGePoint3d& point) {
  KplDbgUiPrPoint ask(prompt);
  ask.setWorldDraw(jig);
  if (ask.go() != KplDbgUiPrBase::kValue) return false;
  double at[3] = {ask.value().x, ask.value().y, ask.value().z};
  KplDbgUtils::ucsToWcs(at);
  point = QyGePoint3d(at[0], at[1], at[2]);
  return true;
}

// The comment's text from the text dialog; false when it was cancelled or left empty (only
// the empty text is reported).
bool AskText(QyDbMText& text) {
  if (!KvDraw::showMTextDialog(&text)) return false;
  if (!text.contents().IsEmpty()) return true;
  (void)KvDraw::KvMessageBox(_T("注释的文字内容为空"), 0, nullptr);
  return false;
}

// The comment passes to the drawing, on its dimension layer switched on.
void AddComment(KvCADAnnoWorldDraw& jig) {
  KvDraw::showKvDimLayer(true, nullptr);
  QyDbComment* comment = jig.release();
  if (KplDbgUtils::addToCurrentSpace(comment) != Qycore::eOk) {
    delete comment;
    return;
  }
  comment->close();
}

void LeaderComment(KvCADAnnoArrowWorldDraw& jig) {
  CommandScope scope;
  auto text = std::make_unique<QyDbMText>();
  if (!AskText(*text)) return;
  jig.buildComment(text.get());
  if (!AskPoint(_T("选择位置"), nullptr, jig.m_basePoint)) return;
  QyGePoint3d position;
  if (!AskPoint(_T("选择文字位置"), &jig, position)) return;
  jig.comment()->SetBasePoint(jig.m_basePoint);
  jig.comment()->SetPosition(position);
  AddComment(jig);
}

}  // namespace

void SizeCoordinateAnnotation(KvCADCoorDraw& annotation) {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  const long pixels = static_cast<long>(std::trunc(KvCADFun::GetPzTextH()));
  annotation.m_textHeight = KvDraw::ViewLongToDocCoord(control, pixels);
  annotation.m_symbolSize = KvDraw::ViewLongToDocCoord(control, 10);
}

void ArrowMark() {
  KvCADAnnoArrowWorldDraw jig;
  LeaderComment(jig);
}

void CircleMark() {
  KvCADAnnoCircleWorldDraw jig;
  LeaderComment(jig);
}

void MatrixMark() {
  CommandScope scope;
  auto text = std::make_unique<QyDbMText>();
  if (!AskText(*text)) return;
  const CString contents = text->contents();
  KvCADAnnoMatrixWorldDraw jig;
  if (!AskPoint(_T("选择位置"), nullptr, jig.m_firstCorner)) return;
  jig.buildComment(text.get());
  QyGePoint3d corner;
  if (!AskPoint(_T("选择位置"), &jig, corner)) return;
  jig.placeRectangle(corner);
  jig.m_fixed = true;
  jig.m_text = contents;
  jig.comment()->SetText(contents);
  QyGePoint3d position;
  if (!AskPoint(_T("选择文字位置"), &jig, position)) return;
  jig.comment()->SetPosition(position);
  AddComment(jig);
}

void CoorDinateMark() {
  CommandScope scope;
  QyGePoint3d point;
  if (!AskPoint(_T("选择位置"), nullptr, point)) return;
  KvCADAnnoCoorDinateWorldDraw jig(point);
  QyGePoint3d textPoint;
  if (!AskPoint(_T("选择文字位置"), &jig, textPoint)) return;
  auto* annotation = new KvCADCoorDraw(point, textPoint);
  annotation->setAlwaysShowLineWeight(true);
  annotation->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  SizeCoordinateAnnotation(*annotation);
  if (KplDbgUtils::addToCurrentSpaceAndClose(annotation) != Qycore::eOk) delete annotation;
}

}  // namespace cadtools
