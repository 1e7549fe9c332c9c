#include "drawcore/control/KvControlModelSpaceView.h"

#include <utility>
#include <vector>

#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvViewZoom.h"
#include "kernel/display/KvDispalyTable.h"

namespace {

KvLayoutViewportComponent* ModelSpaceViewports(KvDocArx* document) {
  return document != nullptr ? document->GetModelSpaceViewprotComponent() : nullptr;
}

KvDispalyTable* DisplayTable(KvDocArx* document) {
  return document != nullptr ? document->DispalyTable() : nullptr;
}

}  // namespace

bool KvControlModelSpaceView::HasModelSpaceDisplay() {
  KvLayoutViewportComponent* viewports = ModelSpaceViewports(Kv::ActiveArxDoc());
  return viewports != nullptr && viewports->DisplayHandle() != nullptr;
}

void* KvControlModelSpaceView::CurrentDisplayData() {
  KvDispalyTable* table = DisplayTable(Kv::ActiveArxDoc());
  return table != nullptr ? table->DisplayHandle() : nullptr;
}

void KvControlModelSpaceView::SetCurrentDisplayData(void* displayData) {
  KvDispalyTable* table = DisplayTable(Kv::ActiveArxDoc());
  if (table != nullptr) table->SetCurDisplayData(displayData);
}

void KvControlModelSpaceView::MakeModelSpaceDisplayCurrent() {
  KvDocArx* document = Kv::ActiveArxDoc();
  KvLayoutViewportComponent* viewports = ModelSpaceViewports(document);
  KvDispalyTable* table = DisplayTable(document);
  if (viewports == nullptr || table == nullptr || viewports->DisplayHandle() == nullptr) return;
  table->SetCurDisplayData(viewports->DisplayHandle());
}

QyDbObjectId KvControlModelSpaceView::ModelSpaceViewId() {
  KvLayoutViewportComponent* viewports = ModelSpaceViewports(Kv::ActiveArxDoc());
  return viewports != nullptr ? viewports->ActiveViewRecordId() : QyDbObjectId();
}

void KvControlModelSpaceView::ZoomPointToSearchSpace(double x, double y, const QyDbObjectId& view) {
  if (Kv::ActiveArxDoc() == nullptr) return;
  Kv::ZoomPointToSearchSpace(std::vector<std::pair<double, double>>{{x, y}}, view);
}

KvControlModelSpaceView& KvControlModelSpaceView::Get() {
  static KvControlModelSpaceView service;
  return service;
}
