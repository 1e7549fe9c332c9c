// The static face's display settings of a control: view colours, tooltip times, the
// magnifier's factor, coordinate precision, draw order, grids, OLE display and the brightness
// of layers.
#include <algorithm>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CMagnifyingGlassClientDialog.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/CKvDwgBackGround.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

// Tooltip times are in milliseconds. A value below the least one selects the default instead of
// being raised to the least.
constexpr unsigned kLeastTipTime = 10;
constexpr unsigned kDefaultTipShowTime = 1000;
constexpr unsigned kDefaultTipHideTime = 5000;

// Null for a null control, which lets the tooltip methods skip their work with one test.
KvViewArx* ViewOf(COcxDlg* control) {
  return control != nullptr ? control->GetDocument()->GetViewArx() : nullptr;
}

// The result can still be null when there is no current control, so callers test it again.
COcxDlg* OrCurrent(COcxDlg* control) {
  return control != nullptr ? control : KvDraw::GetCurOcxHandle();
}

// Sets the brightness of one layer record; false when it does not open for write.
bool SetBright(const QyDbObjectId& layer, unsigned char bright) {
  QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) return false;
  record->setBright(bright);
  return true;
}

// Sets one switch of a control's coordinate icon: with a change, the display's pictures are
// invalid and the view repaints. The switch before; nothing is stored without a display.
bool SetIconSwitch(COcxDlg* control, bool COcxDoc::CoordinateIcon::*member, bool value) {
  COcxDoc* document = control->GetDocument();
  void* display = document->DisplayHandle();
  // A reference into the document's icon settings, picked by the member pointer, so one function
  // serves all four switches.
  bool& current = document->Icon().*member;
  // Copied before the store, because the reference would read the new value afterwards.
  const bool previous = current;
  if (display == nullptr || previous == value) return previous;
  current = value;
  KvDisplay::InvalidateAllBufer(display);
  KvDraw::UpdateDisplay(control);
  return previous;
}

// The control of the drawing shown behind the control's own while there is one.
COcxDlg* BackgroundControlOf(COcxDlg* control) {
  CKvDwgBackGround* background = control->DwgBackground();
  return background != nullptr ? background->BackgroundControl() : nullptr;
}

}  // namespace

// The stored switch has the opposite sense: fixed = true stores atOrigin = false. A null control
// changes the process-wide default, as in the other setters here that test for it.
void KvDraw::SetFixedPosDrawCoord(COcxDlg* control, bool fixed) {
  if (control == nullptr)
    Kv::SetIsDrawOriginPoint(!fixed);
  else
    SetIconSwitch(control, &COcxDoc::CoordinateIcon::atOrigin, !fixed);
}

bool KvDraw::SetDrawCoord(COcxDlg* control, bool draw) {
  if (control == nullptr) {
    const bool previous = Kv::IsDrawCoord();
    Kv::SetDrawCoord(draw);
    return previous;
  }
  // Without a display nothing is stored, and the answer is the process-wide default rather than
  // the control's own switch.
  if (control->GetDocument()->DisplayHandle() == nullptr) return Kv::IsDrawCoord();
  return SetIconSwitch(control, &COcxDoc::CoordinateIcon::drawn, draw);
}

bool KvDraw::SetDrawScaleBar(COcxDlg* control, bool draw) {
  if (control == nullptr) {
    const bool previous = Kv::IsDrawScaleBar();
    Kv::SetDrawScaleBar(draw);
    return previous;
  }
  if (control->GetDocument()->DisplayHandle() == nullptr) return Kv::IsDrawScaleBar();
  return SetIconSwitch(control, &COcxDoc::CoordinateIcon::scaleBar, draw);
}

void KvDraw::SetReverseDrawCoordText(COcxDlg* control, bool reverse) {
  if (control == nullptr)
    Kv::SetIsReverseDrawXY(reverse);
  else
    SetIconSwitch(control, &COcxDoc::CoordinateIcon::reversedTexts, reverse);
}

// Returns the colour before the change. For a control without a display or view data it returns 0,
// which is also the value of black, so 0 alone does not tell the two cases apart.
COLORREF KvDraw::SetViewColor(COcxDlg* control, COLORREF colour, bool repaint) {
  if (control == nullptr) {
    const COLORREF previous = Kv::GetDefBkColor();
    Kv::SetDefBkColor(colour);
    return previous;
  }
  COcxDoc* document = control->GetDocument();
  // Stored in the document before the display is checked, so GetViewColor can still answer with it
  // while there is no display.
  document->SetViewBkColor(colour);
  KvViewData* view = document->ViewData();
  if (document->DisplayHandle() == nullptr || view == nullptr) return 0;
  // Read from the view before it is overwritten; the document already holds the new colour at this
  // point.
  const COLORREF previous = view->GetBkColor();
  view->SetBkColor(colour);
  KvDisplay::InvalidateAllBufer(document->DisplayHandle());
  // The drawing behind keeps the same background.
  if (COcxDlg* behind = BackgroundControlOf(control)) SetViewColor(behind, colour, true);
  if (repaint) UpdateDisplay(control);
  return previous;
}

// The display's colour wins; the document's stored colour answers only while there is no display.
COLORREF KvDraw::GetViewColor(COcxDlg* control) {
  if (control == nullptr) return Kv::GetDefBkColor();
  COcxDoc* document = control->GetDocument();
  if (document->DisplayHandle() != nullptr) return KvDisplay::GetBkColor(document->DisplayHandle());
  return document->GetViewBkColor();
}

// Keeps three places in step: the document's value, the drawing's LWDISPLAY variable and the
// display's switch. The first two are written even without a display, and the result is then 0
// whatever the setting was.
int KvDraw::SetIsShowWeight(COcxDlg* control, int show) {
  if (control == nullptr) {
    const bool previous = Kv::IsShowWidth();
    Kv::SetShowWidth(show != 0);
    return previous ? 1 : 0;
  }
  COcxDoc* document = control->GetDocument();
  // The number is stored as given, while the drawing and the display get it reduced to on or off:
  // 5 is stored as 5 but sets LWDISPLAY to 1.
  document->SetShowWeight(show);
  if (QyDbDatabase* database = document->DataBase())
    database->imp()->SysVar().SetSysVar(_T("LWDISPLAY"), show != 0 ? 1 : 0);
  void* display = document->DisplayHandle();
  if (display == nullptr) return 0;
  const bool previous = KvDisplay::SetIsShowWidth(display, show != 0);
  UpdateDisplay(control);
  return previous ? 1 : 0;
}

int KvDraw::GetIsShowWeight(COcxDlg* control) {
  if (control == nullptr) return Kv::IsShowWidth() ? 1 : 0;
  void* display = control->GetDocument()->DisplayHandle();
  if (display != nullptr) return KvDisplay::IsShowWidth(display) ? 1 : 0;
  // This is the document's number, not reduced to 0 or 1, so callers should test for non-zero
  // rather than for 1.
  return control->GetDocument()->ShowWeight();
}

// The document's settings are written first and the view data only if there is a display, so a
// control without one still remembers the gradient for GetViewGradientColor.
void KvDraw::SetViewGradientColor(COcxDlg* control, COLORREF colour, int value, bool repaint) {
  if (control == nullptr) {
    Kv::SetBkGradientColor(colour, value);
    return;
  }
  COcxDoc* document = control->GetDocument();
  COcxDoc::ViewSettings& settings = document->Settings();
  settings.gradientColour = colour;
  settings.gradientValue = value;
  void* display = document->DisplayHandle();
  if (display == nullptr) return;
  if (KvViewData* view = KvDisplay::ViewData(display)) {
    view->SetGradientColor(colour);
    view->SetGradientMode(value);
    KvDisplay::InvalidateAllBufer(display);
  }
  // The control behind gets the same gradient through a recursive call and repaints even when
  // repaint is false; the recursion ends at a control with no background drawing.
  if (COcxDlg* behind = BackgroundControlOf(control))
    SetViewGradientColor(behind, colour, value, true);
  if (repaint) UpdateDisplay(control);
}

// Colour and value come from the same source, either the view data or the document's settings, so
// the pair stays consistent.
COLORREF KvDraw::GetViewGradientColor(COcxDlg* control, int& value) {
  if (control == nullptr) return Kv::GetBkGradientColor(value);
  void* display = control->GetDocument()->DisplayHandle();
  if (const KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr) {
    value = view->GetGradientMode();
    return view->GetGradientColor();
  }
  const COcxDoc::ViewSettings& settings = control->GetDocument()->Settings();
  value = settings.gradientValue;
  return settings.gradientColour;
}

void KvDraw::SetAutoActive(COcxDlg* control, bool on) {
  if (control == nullptr)
    Kv::SetAutoActive(on);
  else
    control->GetDocument()->Settings().autoActive = on;
}

void KvDraw::SetHightQualityDraw(COcxDlg* control, bool on) {
  if (control == nullptr) {
    Kv::SetIsHighQualityDraw(on);
    return;
  }
  COcxDoc* document = control->GetDocument();
  // Unlike the gradient, the switch is not stored without a display. An unchanged value returns
  // early and spares the invalidation and the repaint.
  if (document->DisplayHandle() == nullptr || document->Settings().highQuality == on) return;
  document->Settings().highQuality = on;
  KvDisplay::InvalidateAllBufer(document->DisplayHandle());
  UpdateDisplay(control);
}

void KvDraw::SetHighQualityTTf(bool on) { Kv::SetHighQualityTTf(on); }

void KvDraw::SetMaxGridNum(COcxDlg* control, long count) {
  // The process-wide field is an int, so the count is limited to its range before the cast; this
  // matters where long is wider than 32 bits.
  if (control == nullptr)
    KvDrawData::Get().maxGridNum = static_cast<int>(std::clamp<long>(count, INT32_MIN, INT32_MAX));
  else
    control->GetDocument()->Settings().maxGridNum = count;
  // The selection object keeps its own copy of the limit as gripLimit, so both must be set
  // together. A document without such an object is skipped.
  if (control != nullptr)
    if (IntelliSelect* select = IntelliSelect::OfDocument(control->GetDocument()))
      select->Options().gripLimit = count;
}

void KvDraw::SetEnableDrawOrder(bool enable) { Kv::SetEnableDrawOrder(enable); }

void KvDraw::SetLayoutViewColor(COLORREF colour, bool repaint) {
  Kv::SetLayoutBkColor(colour);
  // Only the current control is repainted here, although the colour is process-wide.
  if (repaint)
    if (COcxDlg* active = GetCurOcxHandle()) UpdateDisplay(active);
}

// A time of 5 becomes 1000, while 10 is passed on as 10. A null control is ignored.
void KvDraw::SetDynToolTipInitialTime(COcxDlg* control, unsigned ms) {
  if (KvViewArx* view = ViewOf(control))
    view->SetToolTipTime(ms < kLeastTipTime ? kDefaultTipShowTime : ms);
}

// Same rule as for the initial time with a longer default: 0 becomes 5000.
void KvDraw::SetDynToolTipPopTime(COcxDlg* control, unsigned ms) {
  if (KvViewArx* view = ViewOf(control))
    view->SetToolTipDelayTime(ms < kLeastTipTime ? kDefaultTipHideTime : ms);
}

void KvDraw::CallShowTip(COcxDlg* control, const CString& text, const CPoint* point) {
  if (KvViewArx* view = ViewOf(control)) view->CallShowTip(text, point);
}

void KvDraw::SetMagnifyingClassScale(double factor) {
  // A factor for which ClampFactor returns false leaves the stored scale as it was.
  if (CMagnifyingGlassClientDialog::ClampFactor(factor))
    KvDrawData::Get().magnifyingClassScale = factor;
}

int KvDraw::CoordDisplayPrecision() { return KvDrawData::Get().coordDisplayPrecision; }

void KvDraw::SetCoordDisplayPrecision(int decimals) {
  KvDrawData::Get().coordDisplayPrecision = decimals;
}

void KvDraw::EnableViewModifyNotify(bool enable) { KvDrawData::Get().viewModifyNotify = enable; }

void KvDraw::SetEntityDrawOrder(QyDbEntity* entity, long order) {
  if (entity != nullptr)
    Kv::SetEnityDrawOrder(entity,
                          static_cast<int32_t>(std::clamp<long>(order, INT32_MIN, INT32_MAX)));
}

// A null entity gives 0, which cannot be told from an entity whose order is 0.
long KvDraw::GetEntityDrawOrder(QyDbEntity* entity) {
  return entity != nullptr ? Kv::GetEnityDrawOrder(entity) : 0;
}

bool KvDraw::IsEnablePermanentGrid() { return Kv::IsEnablePermanentGrid(); }

void KvDraw::EnablePermanentGrid(bool enable) { Kv::SetEnablePermanentGrid(enable); }

bool KvDraw::EnableOleShow(bool enable) {
  const bool previous = Kv::IsEnableOleShow();
  Kv::SetEnableOleShow(enable);
  return previous;
}

// Brightness of a named layer in percent. Each failure, such as an empty name, an unknown layer or
// a record that does not open, answers 100, so callers cannot tell it from full brightness.
unsigned char KvDraw::GetDisplayBright(const wchar_t* layer, COcxDlg* control) {
  control = OrCurrent(control);
  if (control == nullptr || layer == nullptr || layer[0] == L'\0') return 100;
  QyDbDatabase* database = control->GetDocument()->DataBase();
  if (database == nullptr) return 100;
  QyDbObjectId id;
  {
    QyDbSymbolTable* table = nullptr;
    if (database->getLayerTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
      return 100;
    const Qycore::ErrorStatus found = table->getAt(layer, id);
    // Closed before the result is checked, so that the return below cannot leave the table open.
    table->close();
    if (found != Qycore::eOk || id.isNull()) return 100;
  }
  QyDbObjectPointer<QyDbLayerTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return 100;
  // The record holds 0 to 255. The division rounds down: 255 gives 100 and 127 gives 49.
  return static_cast<unsigned char>(record->bright() * 100 / 255);
}

// Sets the brightness of one layer, or of all layers when the name is null or empty. Ids are
// gathered first and the records written after the table is closed; false means that no layer was
// found or that a record did not open.
bool KvDraw::SetDisplayBright(unsigned char percent, const wchar_t* layer, COcxDlg* control,
                              bool repaint) {
  // Checked before the current control is looked up, so that a call without a control does nothing
  // while the application is going down.
  if (control == nullptr &&
      (KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying()))
    return false;
  control = OrCurrent(control);
  if (control == nullptr) return false;
  COcxDoc* document = control->GetDocument();
  if (document->IsFastExit() || document->DisplayHandle() == nullptr) return false;
  QyDbDatabase* database = document->DataBase();
  if (database == nullptr) return false;
  // Values above 100 count as 100. The product is worked out as unsigned, where 100 * 255 fits,
  // then divided: 50 gives 12750 / 100 = 127.
  const auto bright = static_cast<unsigned char>(std::min<unsigned>(percent, 100) * 255 / 100);
  QyDbSymbolTable* table = nullptr;
  if (database->getLayerTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return false;
  std::vector<QyDbObjectId> layers;
  if (layer != nullptr && layer[0] != L'\0') {
    QyDbObjectId id;
    if (table->getAt(layer, id) == Qycore::eOk && !id.isNull()) layers.push_back(id);
  } else {
    QyDbSymbolTableIterator* it = nullptr;
    if (table->newIterator(it) == Qycore::eOk && it != nullptr) {
      for (; !it->done(); it->step()) {
        QyDbObjectId id;
        if (it->getRecordId(id) == Qycore::eOk) layers.push_back(id);
      }
      // newIterator hands over ownership, so the iterator is deleted here, while the table is
      // still open.
      delete it;
    }
  }
  table->close();
  // Reached with an empty list when the named layer does not exist.
  if (layers.empty()) return false;
  for (const QyDbObjectId& id : layers)
    if (!SetBright(id, bright)) return false;
  KvDisplay::InvalidateAllBufer(document->DisplayHandle());
  if (repaint) UpdateDisplay(control);
  return true;
}
