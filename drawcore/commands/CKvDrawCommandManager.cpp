#include "drawcore/commands/CKvDrawCommandManager.h"

#include <array>
#include <string_view>
#include <utility>

#include "cadapi/editor/QyEditor.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvDrawCommandTable.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/IntelliKvExGrip.h"
#include "drawcore/commands/KvDrawCommandHandlers.h"
#include "drawcore/commands/KvDrawDiagnosticCommands.h"
#include "drawcore/commands/KvDrawOpenCommands.h"
#include "drawcore/commands/KvClipboard.h"
#include "drawcore/commands/KvDrawViewAids.h"
#include "drawcore/commands/KvDrawSaveCommands.h"
#include "drawcore/commands/KvDrawWindowZoom.h"
#include "drawcore/commands/KvDrawZoomR.h"
#include "drawcore/commands/KvDrawDisplayCommands.h"
#include "drawcore/commands/KvDrawLayerCommands.h"
#include "drawcore/commands/KvDrawPlotCommand.h"
#include "drawcore/commands/KvDrawViewCommands.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

using Row = KvDrawCommandTable::Row;

// Flag bits as the command runner reads them: 0x1000000 leaves no undo boundary before the
// callback; 0x4000000 keeps the command from being repeated by an empty Enter and from the
// history.
constexpr int32_t kNoUndoBoundary = 0x1000000;
constexpr int32_t kNotRepeated = 0x4000000;

constexpr std::array<Row, 46> kRows = {{
    {L"P", 1},
    {L"ZoomR", 1},
    {L"Zoom", 0},
    {L"IntelliSel", kNoUndoBoundary | kNotRepeated},
    {L"Kv_DeleteHotKey", kNotRepeated},
    {L"GridEdit", kNotRepeated},
    {L"GridEditEx", kNotRepeated},
    {L"U", kNoUndoBoundary},
    {L"Redo", 1},
    {L"OpenDwg", 1},
    {L"Kv_OpenKvg", 1},
    {L"FastOpenDwg", 1},
    {L"Re", kNoUndoBoundary},
    {L"ZoomP", 1},
    {L"PLOT", 1},
    {L"WindowZoom", 1},
    {L"ZoomE", 1},
    {L"SaveDwg", 1},
    {L"SaveAsDwg", 1},
    {L"Kv_SaveAsKvg", 1},
    {L"ExportDwf", 1},
    {L"ExportPdf", 1},
    {L"ImportDwf", 1},
    {L"KvLayerManager", 1},
    {L"KvLayoutTablSelChange", 1},
    {L"MagnifyingGlass", 1},
    {L"DsViewer", 1},
    {L"DViewTW45", 1},
    {L"_SelOffLayer", 1},
    {L"_OpenAllLayer", 1},
    {L"_OpenWebDwg", 1},
    {L"_ViewColor", 1},
    {L"_DrawModle", 1},
    {L"_ExportJpg", 1},
    {L"_ShowLineWeight", 1},
    {L"Kv_About", 1},
    {L"Kv_CopyClip", kNotRepeated},
    {L"Kv_CopyBaseClip", kNotRepeated},
    {L"Kv_PasteClip", kNotRepeated},
    {L"Pasteori", kNotRepeated},
    {L"Kv_CutClip", kNotRepeated},
    {L"KvBug", 0},
    {L"KvLog", 0},
    {L"KvTestSHE", 0},
    {L"KvFullScreen", 0},
    {L"Kv_ToolbarOption", 0},
}};

constexpr size_t kLayerManagerRow = 23;
constexpr size_t kLayoutTabRow = 24;
constexpr size_t kWindowZoomRow = 15;
constexpr size_t kZoomRRow = 1;
constexpr size_t kMagnifyingGlassRow = 25;
constexpr size_t kDsViewerRow = 26;
static_assert(std::wstring_view(kRows[kMagnifyingGlassRow].name) == L"MagnifyingGlass");
static_assert(std::wstring_view(kRows[kDsViewerRow].name) == L"DsViewer");
constexpr size_t kTestEntryRow = 43;
// "SaveDwg", then "SaveAsDwg", "Kv_SaveAsKvg", "ExportDwf" and "ExportPdf"; and "_ExportJpg".
constexpr size_t kSaveDwgRow = 17;
constexpr size_t kGridEditRow = 5;
static_assert(std::wstring_view(kRows[kGridEditRow].name) == L"GridEdit");
constexpr size_t kGridEditExRow = 6;
static_assert(std::wstring_view(kRows[kGridEditExRow].name) == L"GridEditEx");
constexpr size_t kExportJpgRow = 33;
constexpr size_t kDeleteHotKeyRow = 4;
static_assert(std::wstring_view(kRows[kDeleteHotKeyRow].name) == L"Kv_DeleteHotKey");
// "OpenDwg", then "Kv_OpenKvg" and "FastOpenDwg".
constexpr size_t kOpenDwgRow = 9;
static_assert(std::wstring_view(kRows[kOpenDwgRow].name) == L"OpenDwg");
static_assert(std::wstring_view(kRows[kOpenDwgRow + 2].name) == L"FastOpenDwg");
constexpr size_t kImportDwfRow = 22;
static_assert(std::wstring_view(kRows[kImportDwfRow].name) == L"ImportDwf");
constexpr size_t kOpenWebDwgRow = 30;
static_assert(std::wstring_view(kRows[kOpenWebDwgRow].name) == L"_OpenWebDwg");
constexpr size_t kAboutRow = 35;
static_assert(std::wstring_view(kRows[kAboutRow].name) == L"Kv_About");
// "KvBug", then "KvLog"; the test entry follows them.
constexpr size_t kBugRow = 41;
static_assert(std::wstring_view(kRows[kBugRow].name) == L"KvBug");
static_assert(std::wstring_view(kRows[kTestEntryRow].name) == L"KvTestSHE");

// The view, layer and display rows.
constexpr size_t kPanRow = 0;
static_assert(std::wstring_view(kRows[kPanRow].name) == L"P");
constexpr size_t kZoomRow = 2;
static_assert(std::wstring_view(kRows[kZoomRow].name) == L"Zoom");
constexpr size_t kIntelliSelRow = 3;
static_assert(std::wstring_view(kRows[kIntelliSelRow].name) == L"IntelliSel");
constexpr size_t kUndoRow = 7;
static_assert(std::wstring_view(kRows[kUndoRow].name) == L"U");
constexpr size_t kRedoRow = 8;
static_assert(std::wstring_view(kRows[kRedoRow].name) == L"Redo");
constexpr size_t kRegenRow = 12;
static_assert(std::wstring_view(kRows[kRegenRow].name) == L"Re");
constexpr size_t kZoomPreviousRow = 13;
static_assert(std::wstring_view(kRows[kZoomPreviousRow].name) == L"ZoomP");
constexpr size_t kPlotRow = 14;
static_assert(std::wstring_view(kRows[kPlotRow].name) == L"PLOT");
constexpr size_t kZoomExtentsRow = 16;
static_assert(std::wstring_view(kRows[kZoomExtentsRow].name) == L"ZoomE");
constexpr size_t kTurnViewRow = 27;
static_assert(std::wstring_view(kRows[kTurnViewRow].name) == L"DViewTW45");
constexpr size_t kSelOffLayerRow = 28;
static_assert(std::wstring_view(kRows[kSelOffLayerRow].name) == L"_SelOffLayer");
constexpr size_t kOpenAllLayerRow = 29;
static_assert(std::wstring_view(kRows[kOpenAllLayerRow].name) == L"_OpenAllLayer");
constexpr size_t kViewColorRow = 31;
static_assert(std::wstring_view(kRows[kViewColorRow].name) == L"_ViewColor");
constexpr size_t kDrawModeRow = 32;
static_assert(std::wstring_view(kRows[kDrawModeRow].name) == L"_DrawModle");
constexpr size_t kLineWeightRow = 34;
static_assert(std::wstring_view(kRows[kLineWeightRow].name) == L"_ShowLineWeight");
constexpr size_t kFullScreenRow = 44;
static_assert(std::wstring_view(kRows[kFullScreenRow].name) == L"KvFullScreen");
constexpr size_t kToolbarOptionRow = 45;
static_assert(std::wstring_view(kRows[kToolbarOptionRow].name) == L"Kv_ToolbarOption");
constexpr size_t kCopyClipRow = 36;
static_assert(std::wstring_view(kRows[kCopyClipRow].name) == L"Kv_CopyClip");
constexpr size_t kCopyBaseClipRow = 37;
static_assert(std::wstring_view(kRows[kCopyBaseClipRow].name) == L"Kv_CopyBaseClip");
constexpr size_t kPasteClipRow = 38;
static_assert(std::wstring_view(kRows[kPasteClipRow].name) == L"Kv_PasteClip");
constexpr size_t kPasteoriRow = 39;
static_assert(std::wstring_view(kRows[kPasteoriRow].name) == L"Pasteori");
constexpr size_t kCutClipRow = 40;
static_assert(std::wstring_view(kRows[kCutClipRow].name) == L"Kv_CutClip");

// The callback of a row whose work is not there yet.
constexpr auto kCancelled = KvDrawCommandTable::CancelledRows<kRows>();

QyRxFunctionPtr CallbackOf(size_t index) {
  if (index == kLayerManagerRow) return &KvDrawCommandHandlers::KvLayerManager;
  if (index == kLayoutTabRow) return &KvDrawCommandHandlers::KvLayoutTablSelChange;
  if (index == kWindowZoomRow) return &KvDrawCommands::WindowZoom;
  if (index == kZoomRRow) return &KvDrawCommands::ZoomR;
  if (index == kMagnifyingGlassRow) return &KvDrawCommands::MagnifyingGlass;
  if (index == kDsViewerRow) return &KvDrawCommands::DsViewer;
  if (index == kGridEditRow) return &IntelliGridEdit::GridEditCommand;
  if (index == kGridEditExRow) return &IntelliKvExGrip::GridEditExCommand;
  if (index == kDeleteHotKeyRow) return &KvDrawCommandHandlers::KvDeleteHotKey;
  if (index == kOpenDwgRow) return &KvDrawOpenCommands::OpenDwg;
  if (index == kOpenDwgRow + 1) return &KvDrawOpenCommands::OpenKvg;
  if (index == kOpenDwgRow + 2) return &KvDrawOpenCommands::FastOpenDwg;
  if (index == kImportDwfRow) return &KvDrawOpenCommands::ImportDwf;
  if (index == kOpenWebDwgRow) return &KvDrawOpenCommands::OpenWebDwg;
  if (index == kAboutRow) return &KvDrawDiagnosticCommands::About;
  if (index == kBugRow) return &KvDrawDiagnosticCommands::CopyDumpFiles;
  if (index == kBugRow + 1) return &KvDrawDiagnosticCommands::CopyLogFiles;
  if (index == kTestEntryRow) return &KvDrawDiagnosticCommands::TestExceptionHandler;
  if (index == kPanRow) return &KvDrawViewCommands::Pan;
  if (index == kZoomRow) return &KvDrawViewCommands::Zoom;
  if (index == kIntelliSelRow) return &KvDrawViewCommands::IntelliSel;
  if (index == kUndoRow) return &KvDrawViewCommands::Undo;
  if (index == kRedoRow) return &KvDrawViewCommands::Redo;
  if (index == kRegenRow) return &KvDrawViewCommands::Regen;
  if (index == kZoomPreviousRow) return &KvDrawViewCommands::ZoomPrevious;
  if (index == kPlotRow) return &KvDrawCommands::Plot;
  if (index == kZoomExtentsRow) return &KvDrawViewCommands::ZoomExtents;
  if (index == kTurnViewRow) return &KvDrawViewCommands::TurnView45;
  if (index == kSelOffLayerRow) return &KvDrawLayerCommands::SelOffLayer;
  if (index == kOpenAllLayerRow) return &KvDrawLayerCommands::OpenAllLayer;
  if (index == kViewColorRow) return &KvDrawDisplayCommands::ViewColor;
  if (index == kDrawModeRow) return &KvDrawDisplayCommands::DrawMode;
  if (index == kLineWeightRow) return &KvDrawDisplayCommands::ShowLineWeight;
  if (index == kFullScreenRow) return &KvDrawDisplayCommands::FullScreen;
  if (index == kToolbarOptionRow) return &KvDrawDisplayCommands::ToolbarOption;
  if (index == kCopyClipRow) return &KvClipboard::CopyClipCommand;
  if (index == kCopyBaseClipRow) return &KvClipboard::CopyBaseClipCommand;
  if (index == kPasteClipRow) return &KvClipboard::PasteClipCommand;
  if (index == kPasteoriRow) return &KvClipboard::PasteInPlaceCommand;
  if (index == kCutClipRow) return &KvClipboard::CutClipCommand;
  switch (index) {
    case kSaveDwgRow:
      return &KvDrawSaveCommands::SaveDwg;
    case kSaveDwgRow + 1:
      return &KvDrawSaveCommands::SaveAsDwg;
    case kSaveDwgRow + 2:
      return &KvDrawSaveCommands::SaveAsKvg;
    case kSaveDwgRow + 3:
      return &KvDrawSaveCommands::ExportDwf;
    case kSaveDwgRow + 4:
      return &KvDrawSaveCommands::ExportPdf;
    case kExportJpgRow:
      return &KvDrawSaveCommands::ExportJpg;
    default:
      break;
  }
  return kCancelled[index];
}

// The one reactor of the process.
CKvDrawCommandManager g_manager;

}  // namespace

CKvDrawCommandManager::CKvDrawCommandManager() { Kv::SystemEventManager().RegisterReactor(this); }

CKvDrawCommandManager::~CKvDrawCommandManager() { Kv::SystemEventManager().RemoveReactor(this); }

std::vector<KvDrawCommandRow> CKvDrawCommandManager::Table(bool withTestEntries) {
  return KvDrawCommandTable::Make<kRows>(kTestEntryRow, withTestEntries, &CallbackOf);
}

void CKvDrawCommandManager::SystemInited() {
  KvDrawCommandTable::Register(kGroup, Table(kWithTestEntries));
}
