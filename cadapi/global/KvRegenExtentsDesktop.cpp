// The desktop family's rebuilds, regenerations, zooms to the extents and status bar.
#include "cadapi/global/KvRegenExtents.h"

#include <cmath>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtentsDetail.h"
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "platform/win/CodePage.h"

namespace {

// The paper colour of a layout background, changed for one build and put back after it,
// without the open and close protocol: a rebuild is no change of the drawing.
class PaperColourForBuild {
 public:
  // Unless the id leads to a layout background, nothing is changed and m_changed stays false,
  // which turns the destructor into a no-op. BulidSpaceData counts on this when it passes a null
  // id for a layout without a sheet.
  PaperColourForBuild(const QyDbObjectId& background, uint32_t colour) : m_id(background) {
    KvIdListDirectWriteObject write(m_id);
    auto* sheet = QyDbLayoutBackground::cast(write.GetObjectW());
    if (sheet == nullptr) return;
    m_saved = sheet->paperColor();
    sheet->setPaperColor(colour);
    m_changed = true;
  }
  // Looks the background up again by its id instead of keeping a pointer across the build. If the
  // id no longer leads to one, the saved colour is simply dropped.
  ~PaperColourForBuild() {
    if (!m_changed) return;
    KvIdListDirectWriteObject write(m_id);
    if (auto* sheet = QyDbLayoutBackground::cast(write.GetObjectW())) sheet->setPaperColor(m_saved);
  }
  // A copy would restore the colour a second time, possibly while the build still needs the
  // changed one.
  PaperColourForBuild(const PaperColourForBuild&) = delete;
  PaperColourForBuild& operator=(const PaperColourForBuild&) = delete;

 private:
  QyDbObjectId m_id;
  uint32_t m_saved = 0;
  bool m_changed = false;
};

// The view of the active document's status bar; null when there is nothing to show it on.
CInformationFace* ActiveFace() {
  KvDocBase* document = Kv::ActiveDoc();
  return document != nullptr ? document->GetInformationFace() : nullptr;
}

}  // namespace

// Collects the display, the block and the backgrounds while the layout is open, then builds once
// it is closed. Any part that cannot be found ends the call before something is changed.
void Kv::BulidSpaceData(QyApDocument* document, const QyDbObjectId& layoutId, double psltscale) {
  KvDocArx* doc = ArxDocumentOf(document);
  QyDbDatabase* db = doc != nullptr ? doc->GetDatabase() : nullptr;
  if (db == nullptr) return;
  const QyDbObjectId current = db->currentLayoutId();
  // `named` tells whether the caller gave an id, `isCurrent` whether the resolved id is the
  // current layout. A null id gives false and true, the current layout's own id true and true,
  // another layout's id true and false.
  const bool named = !layoutId.isNull();
  const QyDbObjectId id = named ? layoutId : current;
  const bool isCurrent = id == current;
  KvLayoutViewportComponent* component = QyDbLayoutImp::GetViewprotComponent(id);
  if (component == nullptr) return;
  QyDbObjectId block;
  void* display = nullptr;
  QyArray<QyDbObjectId> extra;
  QyDbObjectId sheet;
  {
    // The block limits the read access to the lookups, so the layout is no longer held open by
    // this function when the build starts.
    QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForRead);
    if (layout.openStatus() != Qycore::eOk) return;
    display = component->DisplayHandle();
    block = layout->getBlockTableRecordId();
    if (block.isNull() || display == nullptr) return;
    // The sheet is drawn only for paper layouts and only with the option on. Otherwise `sheet`
    // stays null and no paper colour is touched. The sheet is listed before the custom background.
    if (ArxData::Get().drawLayoutBackground && !layout->layoutImp()->IsModelSpace()) {
      sheet = component->LayoutBackgroundId();
      extra.append(sheet);
    }
    const QyDbObjectId custom = component->CustomBackgroundId();
    if (!custom.isNull()) extra.append(custom);
  }
  // The sheet takes the colour the view is painted in for as long as it is drawn.
  PaperColourForBuild paper(sheet, doc->GetViewBkColor());
  KvBulidSpaceDataOpt::Do(display, block, &extra, named, isCurrent, psltscale);
}

// Works in two stages: the view is recalculated first, then BulidSpaceData fills the display for
// it. A layout that does not open stops the call before either stage.
void Kv::Regen(QyApDocument* document, const QyDbObjectId& layoutId) {
  KvDocArx* doc = ArxDocumentOf(document);
  QyDbDatabase* db = doc != nullptr ? doc->GetDatabase() : nullptr;
  if (db == nullptr) return;
  // A working copy, because LayoutDisplay replaces a null id with the current layout's.
  // BulidSpaceData below therefore receives a real id and treats the layout as named, even when
  // the caller passed null.
  QyDbObjectId id = layoutId;
  void* display = KvRegenExtentsDetail::LayoutDisplay(doc, db, id);
  QyDbObjectId block;
  // Stays -1 for model space; a paper layout turns it into 1 or 0 according to its own setting.
  double psltscale = -1.0;
  {
    QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForRead);
    if (layout.openStatus() != Qycore::eOk) return;
    block = layout->getBlockTableRecordId();
    if (!layout->layoutImp()->IsModelSpace())
      psltscale = layout->layoutImp()->getPSLTSCALE() ? 1 : 0;
  }
  // Both sides stay at -1, meaning no size, when the option is off or no extents are found.
  // Extents from (-5, 0) to (15, 10) give a width of 20 and a height of 10.
  double width = -1.0;
  double height = -1.0;
  const bool useBound = ArxData::Get().regenUseDatabaseBound;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (useBound && Kv::GetQyDbDatabaseBound(db, minX, minY, maxX, maxY, block)) {
    width = std::fabs(maxX - minX);
    height = std::fabs(maxY - minY);
  }
  // Without a display only this step is skipped; BulidSpaceData makes its own check of the display
  // it draws into.
  if (KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr)
    KvViewDataServices::ReCalcData(*view, width, height, -1.0, useBound);
  Kv::BulidSpaceData(document, id, psltscale);
}

void Kv::RegenForViewRecord(QyDbAbstractViewTableRecord* record) {
  QyDbDatabase* db = record != nullptr ? record->database() : nullptr;
  if (db == nullptr) return;
  QyDbObjectId space;
  auto* doc = dynamic_cast<KvDocArx*>(Kv::GetDatabaseDocument(db, space));
  // The document found for the database must also have it as its own; otherwise the regeneration
  // would rebuild the current layout of a different drawing.
  if (doc == nullptr || doc->GetDatabase() != db) return;
  Regen(doc->QyApDoc(), QyDbObjectId());
}

bool Kv::ZoomE(QyApDocument* document) {
  bool changed = false;
  return ZoomE(document, changed);
}

bool Kv::ZoomE(QyApDocument* document, bool& changed) {
  // Cleared before the checks, so every early return reports an unchanged view.
  changed = false;
  KvDocArx* doc = ArxDocumentOf(document);
  QyDbDatabase* db = doc != nullptr ? doc->GetDatabase() : nullptr;
  if (db == nullptr || doc->ViewData() == nullptr) return false;
  QyDbObjectId block;
  {
    QyDbObjectPointer<QyDbLayout> layout(db->currentLayoutId(), QyDb::kForRead);
    if (layout.openStatus() != Qycore::eOk) return false;
    block = layout->getBlockTableRecordId();
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (!Kv::GetQyDbDatabaseBound(db, minX, minY, maxX, maxY, block)) return false;
  // Must precede the zoom: a line from (0, 5) to (10, 5) has a height of 0, which gives no usable
  // window.
  WidenThinExtents(minX, minY, maxX, maxY);
  // The last argument asks for the margin; both ZoomW forms pass false there and share the rest of
  // the path.
  return Kv::ZoomWImp(minX, minY, maxX, maxY, document, changed, true);
}

bool Kv::ZoomW(double x1, double y1, double x2, double y2, QyApDocument* document) {
  bool changed = false;
  return ZoomWImp(x1, y1, x2, y2, document, changed, false);
}

bool Kv::ZoomW(double x1, double y1, double x2, double y2, QyApDocument* document, bool& changed) {
  return ZoomWImp(x1, y1, x2, y2, document, changed, false);
}

void Kv::qyedUpdateDisplay() {
  KvDocBase* document = Kv::ActiveDoc();
  if (document == nullptr) return;
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
}

void Kv::qyedCoordFromPixelToWorld(const POINT& pixel, double world[3]) {
  // Set before the view is looked up, so that a missing document, display or view leaves the
  // origin. The third coordinate is not written again.
  world[0] = world[1] = world[2] = 0.0;
  KvDocBase* document = Kv::ActiveDoc();
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return;
  world[0] = KvViewDataServices::VxToDx(*view, pixel.x, pixel.y);
  world[1] = KvViewDataServices::VyToDy(*view, pixel.x, pixel.y);
}

int Kv::qyedSetStatusBarProgressMeter(const wchar_t* label, int range) {
  CInformationFace* face = ActiveFace();
  if (face == nullptr) return 1;
  // A null label counts as empty text. The label is converted before the comparison because the
  // view's text is held in multi-byte form, and an unchanged label causes no notification.
  const std::string tip = WinWideToMultiByte(label != nullptr ? label : L"");
  if (tip != face->GetTipInfo().c_str()) {
    face->SetTipInfo(tip.c_str());
    face->Notify();
  }
  // A range of 0 or less becomes 1, so the bar never gets an empty range.
  const uint32_t wanted = range > 0 ? static_cast<uint32_t>(range) : 1u;
  // With the bar shown at range 100 and position 40, a call with 100 returns here and keeps 40,
  // while a call with 200 goes on and starts again at 0.
  if (face->IsShowProgressBar() != 0 && face->GetProgressBarRange() == wanted) return 0;
  face->ShowProgressBar(1);
  face->SetProgressBarRange(wanted);
  face->SetProgressBarPos(0);
  face->Notify();
  return 0;
}

int Kv::qyedSetStatusBarProgressMeterPos(int position) {
  CInformationFace* face = ActiveFace();
  if (face == nullptr) return 1;
  // Negative positions are raised to 0 before the cast, since -1 would otherwise become
  // 4294967295. The upper end is not compared with the range here.
  const uint32_t wanted = position > 0 ? static_cast<uint32_t>(position) : 0u;
  if (face->GetProgressBarPos() != wanted) {
    face->SetProgressBarPos(wanted);
    face->Notify();
  }
  return 0;
}

int Kv::qyedSetStatusBarProgressStep() {
  CInformationFace* face = ActiveFace();
  if (face == nullptr) return 1;
  face->StepProgressBar();
  face->Notify();
  return 0;
}

void Kv::qyedRestoreStatusBar() {
  CInformationFace* face = ActiveFace();
  if (face == nullptr) return;
  face->RetSet();
  face->Notify();
}
