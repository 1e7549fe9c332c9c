#include "drawcore/commands/KvRealTimeZoomStep.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/IntelliRealTimeZoomObjectReactor.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/desktop/KvDocInteriorEvent.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

using ViewRecord = QyDbObjectPointer<QyDbAbstractViewTableRecord>;

QyDbObjectId CurrentViewport(KvDocArx* document) {
  QyDbDatabase* database = document != nullptr ? document->GetDatabase() : nullptr;
  if (database == nullptr) return QyDbObjectId();
  return QyDbLayoutImp::GetActiveViewportId(database->currentLayoutId());
}

// The record tells why it refused in the view data's terms, whose numbers are the other way
// round from the limits: a window finer than one logic unit a pixel was enlarged too far, one
// leaving the logic square was reduced too far.
int LimitOf(int refusal) {
  if (refusal == static_cast<int>(KvViewData::kScaleTooFine))
    return KvRealTimeZoomStep::kCannotEnlarge;
  if (refusal == static_cast<int>(KvViewData::kScaleNeedsRegen))
    return KvRealTimeZoomStep::kCannotReduce;
  return refusal;
}

void Redraw(KvDocArx* document, KvViewData* shown) {
  void* display = shown != nullptr ? shown->DisplayHandle() : document->DisplayHandle();
  KvDisplay::UpdateDisplay(document, display, nullptr, 0, 0, nullptr, 0, true, false);
}

}  // namespace

namespace KvRealTimeZoomStep {

KvDocArx* ArxDocument(KvDocBase* document) { return dynamic_cast<KvDocArx*>(document); }

double Scale(const KvViewData& view) { return view.DlongToVlong(1.0); }

QyGePoint2d ToDrawing(const KvViewData& view, double x, double y) {
  return QyGePoint2d(KvViewDataServices::VxToDx(view, x, y),
                     KvViewDataServices::VyToDy(view, x, y));
}

int Zoom(KvDocArx* document, double scale, const QyGePoint2d& centre, bool watch) {
  bool changed = false;
  KvViewData* shown = nullptr;
  int result = kNoView;
  {
    ViewRecord record(CurrentViewport(document), QyDb::kForWrite);
    if (record.openStatus() != Qycore::eOk) return result;
    QyGePoint2d base = centre;
    result = LimitOf(record->viewImp()->Zoom(scale, &base, changed));
    // A set of reactors: a record zoomed again keeps one entry.
    if (watch) record->addReactor(&IntelliRealTimeZoomObjectReactor::Get());
    shown = record->viewImp()->GetLayoutViewport();
  }
  if (changed) Redraw(document, shown);
  return result;
}

void ShowLimitTip(KvDocArx* document, int result) {
  CInformationFace* face = document != nullptr ? document->GetInformationFace() : nullptr;
  if (face == nullptr) return;
  if (result == kCannotEnlarge)
    face->SetTipInfo("已经无法进一步放大");
  else if (result == kCannotReduce)
    face->SetTipInfo("已经无法进一步缩小");
  else
    face->SetTipInfo("");
  face->Notify();
}

void Finish(KvDocArx* document, int result) {
  if (result == 0)
    Kv::FireIntelliRealZoomedEvent(document);
  else
    ShowLimitTip(document, result);
}

}  // namespace KvRealTimeZoomStep
