/*
 * Reads a drawing into a document and brings view, layout, line weights and host into line with
 * the result. ReadDrawFileImp clears what belongs to the old drawing, notes the region on screen,
 * lets one of the database's four readers work and ends in Loaded or Failed. Both make a new
 * display for the current layout before they touch the view, and both fire the file-opened event,
 * during which g_openedStatus holds the read's status. FinishDxfRead gives a similar ending to a
 * read its caller has already done. The host interface is optional, so each use of it checks for
 * null.
 */
#include "drawcore/commands/KvReadDrawFile.h"

#include <memory>

#include "base/core/KvError.h"
#include "base/core/KvOutTimeControl.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IKvReadDrawTarget.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

// Differs from kReadDrawFailed only while FireOpened runs its event.
int g_openedStatus = Kv::kReadDrawFailed;

// The text after the last "."; empty when there is none.
CString ExtensionOf(const CString& path) {
  // "plan.v2.kvg" gives "kvg"; "plan." and "plan" both give an empty text.
  const int dot = path.ReverseFind(_T('.'));
  return dot < 0 ? CString() : path.Mid(dot + 1);
}

// The reactors hear of every read, the failed ones too; the status tells them which it was.
void FireOpened(KvDocArx* document, int status) {
  // Saving the old value lets events nest: if a reactor of a good read (1) starts another read
  // that fails (0), the outer event's remaining reactors find 1 again.
  const int saved = g_openedStatus;
  g_openedStatus = status;
  Kv::SystemEventManager().FireOcxOpenDwgFile(document);
  g_openedStatus = saved;
}

// A read replaces the layouts and with them their displays: the current layout's viewport set
// makes its display, which the document then shows.
void ShowCurrentLayout(KvDocArx* document) {
  KvLayoutViewportComponent* set = document->GetViewprotComponent();
  // Without a viewport set or a display table the document keeps the display it had.
  if (set == nullptr || document->DispalyTable() == nullptr) return;
  set->CreateDisplayHandle();
  if (set->DisplayHandle() != nullptr)
    document->DispalyTable()->SetCurDisplayData(set->DisplayHandle());
}

// The region of the plane on screen: centre, size and twist.
struct ShownRegion {
  bool valid = false;
  QyGePoint2d centre;
  double width = 0.0, height = 0.0, twist = 0.0;
};

ShownRegion RegionOnScreen(KvDocArx* document) {
  ShownRegion region;
  // The view data is asked for only when there is a display; otherwise the region stays invalid,
  // and a failed read then leaves the view settings alone.
  KvViewData* view = document->DisplayHandle() != nullptr ? document->ViewData() : nullptr;
  if (view == nullptr) return region;
  const double pixelsWide = view->GetVxlong();
  const double pixelsHigh = view->GetVylong();
  region.centre = QyGePoint2d(KvViewDataServices::VxToDx(*view, pixelsWide / 2, pixelsHigh / 2),
                              KvViewDataServices::VyToDy(*view, pixelsWide / 2, pixelsHigh / 2));
  // The point size is the drawing length of one pixel: 800 by 600 pixels at 0.5 show a region of
  // 400 by 300 units.
  region.width = pixelsWide * view->getPointSize();
  region.height = pixelsHigh * view->getPointSize();
  region.twist = view->GetViewAng();
  region.valid = true;
  return region;
}

void ResetInformation(KvDocArx* document) {
  if (CInformationFace* face = document->GetInformationFace()) face->RetSet();
}

// The zoom calls report through their last argument whether they have already regenerated; the
// regeneration here fills in only when they have not, so the work is not done twice.
void RegenUnlessDone(KvDocArx* document, bool regenerated) {
  if (!regenerated) Kv::Regen(document->QyApDoc(), QyDbObjectId());
}

void ZoomToExtents(KvDocArx* document) {
  bool regenerated = false;
  Kv::ZoomE(document->QyApDoc(), regenerated);
  RegenUnlessDone(document, regenerated);
}

Qycore::ErrorStatus ReadFile(KvDocArx* document, IKvReadDrawTarget* target, const CString& path,
                             bool readOnly, bool dwf, int32_t content, const wchar_t* password,
                             unsigned char* data, int32_t length, bool forceKvg,
                             const wchar_t* webFolder, bool partialLoad, bool pdf,
                             int32_t pdfOption, KvOutTimeControl& watch) {
  QyDbDatabaseImp* database = document->DataBase()->imp();
  // The import kinds are tested first, so with dwf or pdf set neither the extension nor forceKvg
  // matters, and a memory image is not passed on.
  if (dwf) {
    uint32_t colour = 0;
    const Qycore::ErrorStatus status = database->readDwfFile(path.GetString(), !readOnly, &colour);
    if (status == Qycore::eOk && target != nullptr) target->SetReadViewColor(colour);
    return status;
  }
  if (pdf) return database->readPdfFile(path.GetString(), pdfOption);
  const bool fromMemory = data != nullptr && length != 0;
  // For a memory image its own mark decides and forceKvg is ignored; for a file forceKvg decides.
  const bool ownFormat = fromMemory ? Kv::IsKvgFile(data, length) : forceKvg;
  // The extension alone is enough for the own format: "a.KVG" goes to readKvFile in any case.
  // "a.dwg" gets there as a file with forceKvg set, or as a memory image that carries the mark;
  // otherwise the DWG reader takes it. Only that reader is given the time-out watch.
  if (ExtensionOf(path).CompareNoCase(_T("kvg")) != 0 && !ownFormat)
    return database->readDwgFile(path.GetString(), 64, true, password, !readOnly, content, data,
                                 length, webFolder, partialLoad, &watch);
  return database->readKvFile(path.GetString(), password, data, length);
}

// Shows the saved viewport of the current layout; a record that does not open leaves no view
// to restore, so the drawing's extents are shown instead.
void RestoreSavedView(KvDocArx* document, int32_t content) {
  QyDbDatabase* database = document->DataBase();
  double width = 0.0, height = 0.0;
  QyGePoint2d centre;
  bool opened = false;
  {
    // The inner block ends the record's life before the zoom below. Locals are destroyed in
    // reverse order, so the record goes first, while both guards are still in force; declaring it
    // ahead of them would turn that round.
    CNoAutoUpdateGraphicsManager noUpdates(database);
    CTempDisableQyDbAbstractViewTableRecordCloseEvent noCloseEvent;
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(document->GetAcitveViewportId(),
                                                          QyDb::kForRead);
    if (record.openStatus() == Qycore::eOk) {
      width = record->width();
      height = record->height();
      centre = record->centerPoint();
      opened = true;
    }
  }
  if (!opened) {
    ZoomToExtents(document);
    return;
  }
  // The setting is global, so it is put back after the zoom and the regeneration, both of which
  // run under the changed value when the content bit is set.
  const bool savedBound = Kv::isRegenUseDatabaseBound();
  if ((content & 0x20000) != 0) Kv::setRegenUseDatabaseBound(false);
  bool regenerated = false;
  // ZoomW takes two corners: centre (100, 50) with width 40 and height 20 gives (80, 40) to (120,
  // 60).
  Kv::ZoomW(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
            centre.y + height / 2, document->QyApDoc(), regenerated);
  RegenUnlessDone(document, regenerated);
  Kv::setRegenUseDatabaseBound(savedBound);
}

void ApplyLayoutAndLineWeights(KvDocArx* document, IKvReadDrawTarget* target) {
  KvDabebaseSystemVariable& variables = document->DataBase()->imp()->SysVar();
  // A host that keeps model space skips the switch to the drawing's saved layout, but still gets
  // its line-weight settings below.
  if (target == nullptr || !target->IsKeepModelSpace()) {
    CString layout;
    variables.GetSysVar(_T("CTAB"), layout);
    if (!layout.IsEmpty() && layout.CompareNoCase(_T("Model")) != 0) {
      if (QyDbLayoutManager* layouts = document->HostApplicationServices()->layoutManager()) {
        // The newly current layout needs a display of its own. This has to come before the
        // line-weight part, which fetches the display handle afresh and so sets the display that
        // is really shown.
        layouts->setCurrentLayout(layout.GetString());
        ShowCurrentLayout(document);
      }
    }
  }
  int lineWeights = 0;
  // The variable is tried as an integer first and as a boolean if that fails; when neither can be
  // read, line weights are off. Only the value 1 counts as on.
  if (!variables.GetSysVar(_T("LWDISPLAY"), lineWeights)) {
    bool on = false;
    lineWeights = variables.GetSysVar(_T("LWDISPLAY"), on) && on ? 1 : 0;
  }
  double scale = 0.0;
  // An unreadable scale is handed on as 0.0 to both the host and the display.
  if (!variables.GetSysVar(_T("LWSCALE"), scale)) scale = 0.0;
  if (target != nullptr) target->SetLineWeightDisplay(lineWeights == 1, scale);
  if (void* display = document->DisplayHandle()) {
    KvDisplay::SetIsShowWidth(display, lineWeights == 1);
    KvDisplay::SetShowWidthScale(display, scale);
  }
}

// The end of every read, successful or not: the host sees the control.
void ShowWhenHidden(IKvReadDrawTarget* target) {
  if (target != nullptr) target->ShowWhenHidden();
}

int Loaded(KvDocArx* document, IKvReadDrawTarget* target, bool fromMemory, bool pdf,
           int32_t content, KvOutTimeControl& watch) {
  // The reading flag stays set through the zoom and the file-opened event and is cleared as the
  // last step, so reactors run while the host still counts as reading.
  if (target != nullptr) {
    target->SetReadingFile(true);
    target->UpdateLayoutTabs();
  }
  // For a memory image the path only stands for the data, so the document must not keep it as its
  // file name.
  if (fromMemory) document->QyApDocImp()->SetFileName(_T(""));
  ShowCurrentLayout(document);
  int status = Kv::kReadDrawOk;
  {
    std::unique_ptr<CSetRegenTimeOut> timeOut;
    // The guard has to span both the zoom and the layout switch, since either can generate display
    // data. Without a time-out none is made, and the status stays kReadDrawOk.
    if (watch.isEnable()) timeOut = std::make_unique<CSetRegenTimeOut>(&watch);
    if (KvDrawData::Get().autoZoomAll || pdf)
      ZoomToExtents(document);
    else
      RestoreSavedView(document, content);
    ApplyLayoutAndLineWeights(document, target);
    // Asked while the guard is still alive; the event below is fired after it is gone.
    if (timeOut != nullptr && CSetRegenTimeOut::isTimeOutReturn()) {
      Kv::ErrObj().Set2(_T("生成显示超时"));
      status = Kv::kReadDrawDisplayTimedOut;
    }
  }
  FireOpened(document, status);
  if (target != nullptr) target->RefreshAerialView();
  ResetInformation(document);
  if (target != nullptr) {
    if (!KvDrawData::Get().defCommand.IsEmpty()) target->StartDefCommandTimer();
    ShowWhenHidden(target);
    target->SetReadingFile(false);
  }
  return status;
}

// The empty drawing a failed read leaves keeps showing the region that was on screen before.
void KeepRegionOnScreen(KvDocArx* document, const ShownRegion& region) {
  // An invalid region means nothing was on screen before the read, so the record keeps its own
  // values.
  if (!region.valid) return;
  CNoAutoUpdateGraphicsManager noUpdates(document->DataBase());
  CTempDisableQyDbAbstractViewTableRecordCloseEvent noCloseEvent;
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(document->GetAcitveViewportId(),
                                                        QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return;
  record->setCenterPoint(region.centre);
  record->setWidth(region.width);
  record->setHeight(region.height);
  record->setViewTwist(region.twist);
}

int Failed(KvDocArx* document, IKvReadDrawTarget* target, const CString& path,
           const ShownRegion& region) {
  // Set only when the reader left no reason of its own. This relies on ReadDrawFileImp clearing
  // the error object before the read; an old text would otherwise be reported.
  if (Kv::ErrObj().Get().IsEmpty())
    Kv::ErrObj().Set1(_T("读取文件%s失败,错误码:%d"), path.GetString(), 3200);
  ResetInformation(document);
  if (target != nullptr) target->UpdateLayoutTabs();
  FireOpened(document, Kv::kReadDrawFailed);
  // The region goes into the viewport record before the current layout's display is made anew.
  KeepRegionOnScreen(document, region);
  ShowCurrentLayout(document);
  // The new display starts from a window of its own; it is brought to the kept region.
  if (region.valid) {
    bool regenerated = false;
    Kv::ZoomW(region.centre.x - region.width / 2, region.centre.y - region.height / 2,
              region.centre.x + region.width / 2, region.centre.y + region.height / 2,
              document->QyApDoc(), regenerated);
  }
  // Runs with or without a kept region, so the empty drawing is built and repainted even when no
  // view existed before; this is also why the zoom's regenerated flag is not looked at.
  Kv::BulidSpaceData(document->QyApDoc(), QyDbObjectId(), -1.0);
  if (void* display = document->DisplayHandle())
    KvDisplay::UpdateDisplay(document, display, nullptr, 0, 0, nullptr, 0, true, false);
  ShowWhenHidden(target);
  if (target != nullptr) {
    target->UpdateRulers();
    target->RefreshAerialView();
  }
  return Kv::kReadDrawFailed;
}

}  // namespace

namespace Kv {

int ReadDrawFileImp(KvDocArx* document, const CString& path, bool readOnly, bool dwf,
                    int32_t content, const wchar_t* password, unsigned char* data, int32_t length,
                    bool forceKvg, const wchar_t* webFolder, bool partialLoad, uint32_t timeOut,
                    bool pdf, int32_t pdfOption) {
  // Leaves before anything is touched: no event is fired and no host is called, only the error
  // text is set.
  if (document == nullptr || document->DataBase() == nullptr) {
    Kv::ErrObj().Set1(_T("读取文件%s失败,错误码:%d"), path.GetString(), 3200);
    return kReadDrawFailed;
  }
  // Null for a document that does not implement the host interface; the read then runs without the
  // host's steps.
  auto* target = dynamic_cast<IKvReadDrawTarget*>(document);
  // The reason a failure reports is this read's, never one left from before.
  Kv::ErrObj().Clear();
  KvOutTimeControl watch(timeOut, timeOut != 0);
  QyDbDatabase* database = document->DataBase();
  // Cleared ahead of the read because it is asked again after it, to decide on the conversion; a
  // mark from the previous drawing must not count.
  database->imp()->setHaveTzEntity(false);
  if (target != nullptr) target->SetConvertingTzEntity(false);
  // The read replaces every entity: a selection or grip kept across it would name freed ones.
  if (IntelliSelect* select = IntelliSelect::OfDocument(document)) {
    select->ClearGrips();
    select->ClearSelection(false, false);
  }
  // Must be taken before the read, which replaces the displays the region is computed from.
  const ShownRegion region = RegionOnScreen(document);
  const Qycore::ErrorStatus status =
      ReadFile(document, target, path, readOnly, dwf, content, password, data, length, forceKvg,
               webFolder, partialLoad, pdf, pdfOption, watch);
  if (status != Qycore::eOk) return Failed(document, target, path, region);
  const bool fromMemory = data != nullptr && length != 0;
  const int loaded = Loaded(document, target, fromMemory, pdf, content, watch);
  // The drawing-file module packs the TArch objects of a drawing read from a file only when
  // the read asks for that job and the conversion is ready; a worker then waits for that
  // package.
  constexpr int32_t kReadTArchJob = 0x80000;
  // Comes after the whole ending, so the drawing is already shown when the conversion starts; the
  // answer stays that of the load, whatever the conversion does.
  if (target != nullptr && !fromMemory && (content & kReadTArchJob) != 0 &&
      database->isHaveTzEntity() && Kv::isReadyProcessTz()) {
    target->SetConvertingTzEntity(true);
    target->StartTzConversion(path);
  }
  return loaded;
}

int OpenedDrawFileStatus() { return g_openedStatus; }

void ShowDocumentLayout(KvDocArx* document) {
  if (document != nullptr) ShowCurrentLayout(document);
}

// Unlike Loaded, this fires the event before the view is zoomed, so reactors hear of a good read
// while the extents are not yet shown.
bool FinishDxfRead(KvDocArx* document, bool read, const CString& path) {
  auto* target = dynamic_cast<IKvReadDrawTarget*>(document);
  ShowCurrentLayout(document);
  if (!read) Kv::ErrObj().Set1(_T("读取文件%s失败"), path.GetString());
  // A failed read resets the information ahead of the event, a good one only after the view has
  // been set.
  if (!read) ResetInformation(document);
  if (target != nullptr) target->UpdateLayoutTabs();
  FireOpened(document, read ? kReadDrawOk : kReadDrawFailed);
  if (read) {
    ZoomToExtents(document);
  } else {
    // Nothing is zoomed after a failure, so the empty drawing has to be built and repainted
    // explicitly.
    Kv::BulidSpaceData(document->QyApDoc(), QyDbObjectId(), -1.0);
    if (void* display = document->DisplayHandle())
      KvDisplay::UpdateDisplay(document, display, nullptr, 0, 0, nullptr, 0, true, false);
  }
  if (target != nullptr) {
    if (!read) target->UpdateRulers();
    target->RefreshAerialView();
  }
  if (read) ResetInformation(document);
  if (target != nullptr && read && !KvDrawData::Get().defCommand.IsEmpty())
    target->StartDefCommandTimer();
  ShowWhenHidden(target);
  return read;
}

}  // namespace Kv
