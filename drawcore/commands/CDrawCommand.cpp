#include "drawcore/commands/CDrawCommand.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/core/KvDebug.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvDrawCommandTable.h"
#include "drawcore/commands/KvDrawInsertCommands.h"
#include "drawcore/commands/KvDrawCurveCommands.h"
#include "drawcore/commands/KvDrawDimensionCommands.h"
#include "drawcore/commands/KvDrawEditCommands.h"
#include "drawcore/commands/KvDrawOffsetCommands.h"
#include "drawcore/commands/KvDrawShapeCommands.h"
#include "drawcore/commands/KvDrawTransformCommands.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/MessageBox.h"

namespace {

using Row = KvDrawCommandTable::Row;

// No undo boundary before the callback (0x1000000), never repeated nor in the history
// (0x4000000), and the selection's grips and current selection left alone (0x8000000).
constexpr int32_t kLoadTzFlags = 0xd000000;

constexpr std::array<Row, 27> kRows = {{
    {L"_Line", 1},
    {L"_DrawRect", 1},
    {L"_DrawArc", 1},
    {L"_DrawCircle", 1},
    {L"_DrawSpline", 1},
    {L"_DrawEllipse", 1},
    {L"_DrawEllipseArc", 1},
    {L"_DrawPoint", 1},
    {L"_InsertBlock", 1},
    {L"_DrawText", 1},
    {L"_InsertImage", 1},
    {L"_Erase", 1},
    {L"_Move", 1},
    {L"_Rotation", 1},
    {L"_Copy", 1},
    {L"_Scale", 1},
    {L"_Offset", 1},
    {L"_Mirror", 1},
    {L"_SampleCurve", 1},
    {L"_DrawAlignedDimension", 1},
    {L"_DrawRotatedDimension", 1},
    {L"_DrawRadialDimension", 1},
    {L"_DrawDiametricDimension", 1},
    {L"_Draw2LineAngularDimension", 1},
    {L"_ObliqueDimension", 1},
    {L"Kv_TestException", 1},
    {L"Kv_LoadTzEntity", kLoadTzFlags},
}};

constexpr size_t kTestExceptionRow = 25;
static_assert(std::wstring_view(kRows[kTestExceptionRow].name) == L"Kv_TestException");
constexpr size_t kLoadTzRow = 26;
constexpr size_t kEraseRow = 11;
static_assert(std::wstring_view(kRows[kEraseRow].name) == L"_Erase");
constexpr size_t kMoveRow = 12;
static_assert(std::wstring_view(kRows[kMoveRow].name) == L"_Move");
constexpr size_t kCopyRow = 14;
static_assert(std::wstring_view(kRows[kCopyRow].name) == L"_Copy");
constexpr size_t kRotationRow = 13;
static_assert(std::wstring_view(kRows[kRotationRow].name) == L"_Rotation");
constexpr size_t kScaleRow = 15;
static_assert(std::wstring_view(kRows[kScaleRow].name) == L"_Scale");
constexpr size_t kMirrorRow = 17;
static_assert(std::wstring_view(kRows[kMirrorRow].name) == L"_Mirror");

// The control window's message that a TArch conversion has finished: the control loads the
// converted entities once its document is idle.
constexpr UINT kTzConvertedMessage = 34082;

constexpr auto kCancelled = KvDrawCommandTable::CancelledRows<kRows>();

QyRxFunctionPtr CallbackOf(size_t index) {
  if (index == kRotationRow) return &KvDrawTransform::Rotation;
  if (index == kScaleRow) return &KvDrawTransform::Scale;
  if (index == kMirrorRow) return &KvDrawTransform::Mirror;
  switch (index) {
    case 0:
      return &KvDrawShapes::Line;
    case 1:
      return &KvDrawShapes::DrawRect;
    case 2:
      return &KvDrawShapes::DrawArc;
    case 3:
      return &KvDrawShapes::DrawCircle;
    case 4:
      return &KvDrawCurves::DrawSpline;
    case 5:
      return &KvDrawCurves::DrawEllipse;
    case 6:
      return &KvDrawCurves::DrawEllipseArc;
    case 7:
      return &KvDrawCurves::DrawPoint;
    case 8:
      return &KvDrawInsert::InsertBlock;
    case 9:
      return &KvDrawInsert::DrawText;
    case 10:
      return &KvDrawInsert::InsertImage;
    case 19:
      return &KvDrawDimensions::DrawAlignedDimension;
    case 20:
      return &KvDrawDimensions::DrawRotatedDimension;
    case 21:
      return &KvDrawDimensions::DrawRadialDimension;
    case 22:
      return &KvDrawDimensions::DrawDiametricDimension;
    case 23:
      return &KvDrawDimensions::Draw2LineAngularDimension;
    case 24:
      return &KvDrawDimensions::ObliqueDimension;
    case 16:
      return &KvDrawOffset::Offset;
    case 18:
      return &KvDrawOffset::SampleCurveCommand;
    case kTestExceptionRow:
      return &CDrawCommand::TestException;
    case kLoadTzRow:
      return &CDrawCommand::LoadTzEntity;
    case kEraseRow:
      return &KvDrawEdit::Erase;
    case kMoveRow:
      return &KvDrawEdit::Move;
    case kCopyRow:
      return &KvDrawEdit::Copy;
    default:
      return kCancelled[index];
  }
}

// The one reactor of the process.
CDrawCommand g_drawCommand;

}  // namespace

CDrawCommand::CDrawCommand() { Kv::SystemEventManager().RegisterReactor(this); }

CDrawCommand::~CDrawCommand() { Kv::SystemEventManager().RemoveReactor(this); }

std::vector<KvDrawCommandRow> CDrawCommand::Table(bool withTestEntries) {
  return KvDrawCommandTable::Make<kRows>(kTestExceptionRow, withTestEntries, &CallbackOf);
}

void CDrawCommand::SystemInited() { KvDrawCommandTable::Register(kGroup, Table(kWithTestEntries)); }

void CDrawCommand::TestException() {
  // The exception handler of this build reports what reaches it on the debugger output.
  const std::runtime_error test("Kv_TestException");
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                            __LINE__);
  Kv::BugObj().OutInfoEnd(L"test exception: %hs", test.what());
  CString text;
  text.Format(_T("%d"), 100);
  Kv::KvMessageBox(text, MB_OK, nullptr);
}

void CDrawCommand::LoadTzEntity() {
  const HWND control = KvDrawCommand::ActiveControlWindow();
  if (control != nullptr) PostMessage(control, kTzConvertedMessage, 0, 0);
}
