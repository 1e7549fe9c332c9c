#include "server/drawcore/IKvDrawDisplay.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "server/drawcore/IKvDrawDisplayInterior.h"
#include "server/drawcore/KvOcxObject.h"

IKvDrawDisplay::IKvDrawDisplay(int limit) : m_interior(new IKvDrawDisplayInterior(limit, this)) {}

IKvDrawDisplay::~IKvDrawDisplay() { delete m_interior; }

void IKvDrawDisplay::drawLines(const std::vector<QyGePoint3d>& /*points*/,
                               const std::vector<KvGLColor4B>& /*colors*/,
                               uint64_t /*layerHandle*/) {}

void IKvDrawDisplay::drawMesh(const std::vector<QyGePoint3d>& /*points*/,
                              const std::vector<KvGLColor4B>& /*colors*/,
                              uint64_t /*layerHandle*/) {}

void IKvDrawDisplay::drawEntity(QyDbEntity* /*entity*/, uint64_t /*layerHandle*/) {}

void IKvDrawDisplay::DrawBlockReferenceGraphUnit(BlockReferenceMap*& /*blockReferences*/) {}

bool IKvDrawDisplay::isMaxLimit() const { return m_interior->isMaxLimit(); }

uint64_t IKvDrawDisplay::getCurrentBlockRecHandle() const {
  return m_interior->getCurrentBlockRecHandle();
}

namespace {

// The control object itself, or the active document's when none is given.
KvOcxObject* ControlOrActive(KvOcxObject* control) {
  if (control != nullptr) return control;
  COcxDoc* active = Kv::ActiveOcxDoc();
  return active != nullptr ? active->GetOcx() : nullptr;
}

COcxDoc* DocumentOf(KvOcxObject* control) {
  return control != nullptr ? control->GetDoc() : nullptr;
}

// The view data of the document's current display; null without one.
KvViewData* ViewDataOf(KvOcxObject* control) {
  COcxDoc* doc = DocumentOf(control);
  void* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::ViewData(display) : nullptr;
}

}  // namespace

bool IKvDrawDisplay::getDisplayData(KvOcxObject* control) {
  return m_interior->DrawDocument(DocumentOf(control));
}

bool IKvDrawDisplay::getEntityDisplayData(KvOcxObject* control, QyDbObjectId id) {
  return m_interior->DrawEntity(DocumentOf(ControlOrActive(control)), id);
}

bool IKvDrawDisplay::getDisplayRange(KvOcxObject* control, QyGePoint3d& first, QyGePoint3d& second,
                                     double& twist) {
  if (const KvViewData* view = ViewDataOf(control)) {
    first = view->VToL(QyGePoint3d(0.0, 0.0, 0.0));
    second = view->VToL(QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0.0));
    // The page frames the range in a window of its own shape: the view's whole window would add
    // the room the server's view shape leaves beside the drawing. What it frames is the window
    // of the zoom to the extents.
    COcxDoc* doc = DocumentOf(control);
    QyGePoint3d low, high;
    if (doc != nullptr && !view->Is3dMode() &&
        Kv::ZoomExtentsWindow(doc->DisplayHandle(), doc->GetCurLayoutBlockTableRecordId(),
                              doc->DataBase(), low, high)) {
      const QyGeMatrix3d dToL = view->GetMatDToL();
      first = dToL * low;
      second = dToL * high;
    }
  }
  twist = getViewTwist(control);
  return true;
}

double IKvDrawDisplay::getViewTwist(KvOcxObject* control) {
  COcxDoc* doc = DocumentOf(ControlOrActive(control));
  QyDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  QyApDocument* apiDoc = database != nullptr ? database->imp()->GetDocument() : nullptr;
  if (apiDoc == nullptr) return 0.0;
  QyDbObjectPointer<QyDbViewportTableRecord> viewport(apiDoc->getAcitveViewportId(),
                                                      QyDb::kForRead);
  return viewport.openStatus() == Qycore::eOk ? viewport->viewTwist() : 0.0;
}

QyGeMatrix3d IKvDrawDisplay::getDToLMatrix(KvOcxObject* control) {
  const KvViewData* view = ViewDataOf(control);
  return view != nullptr ? view->GetMatDToL() : QyGeMatrix3d();
}

QyGeMatrix3d IKvDrawDisplay::getLToWMatrix(KvOcxObject* control) {
  const KvViewData* view = ViewDataOf(control);
  return view != nullptr ? view->GetMatLToW() : QyGeMatrix3d();
}

void IKvDrawDisplay::setViewDataMatrix(KvOcxObject* control, const QyGeMatrix3d& dToL,
                                       const QyGeMatrix3d& lToW) {
  if (KvViewData* view = ViewDataOf(control)) {
    view->SetDToL(dToL);
    view->SetLToW(lToW);
  }
}
