#include "drawcore/core/CKvInISet.h"

#include <algorithm>
#include <cstdint>

#include "base/core/CStrList.h"
#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxOptions.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Crt.h"
#include "platform/win/Debug.h"

namespace {

bool IsYes(const CString& value) { return value == L"Y"; }
bool IsNotNo(const CString& value) { return value != L"N"; }

// "N" clears, "Y" sets, any other value keeps.
void SetOrClear(bool& field, const CString& value) {
  if (value == L"N") field = false;
  if (value == L"Y") field = true;
}

bool IsNumber(const CString& value) { return !value.IsEmpty() && KvT::IsNumerical(value); }

// Red in the lowest byte; each part keeps only its own byte, whatever was written.
uint32_t ColourOf(const CString& value) {
  CStrList parts(value);
  const auto red = static_cast<uint32_t>(parts.GetIntAt(0));
  const auto green = static_cast<uint32_t>(parts.GetIntAt(1));
  const auto blue = static_cast<uint32_t>(parts.GetIntAt(2));
  return (red & 0xFFu) + ((green * 256u) & 0xFF00u) + ((blue * 65536u) & 0xFF0000u);
}

void ApplyKernelRow(const CString& key, const CString& value) {
  if (key == L"ViewBlkColor") {
    if (!value.IsEmpty()) Kv::SetDefBkColor(ColourOf(value));
  } else if (key == L"ReadDwgExRecord") {
    Kv::SetIsReadDwgExRecord(IsNotNo(value));
  } else if (key == L"IsSupportEntHandle") {
    Kv::SetIsSupportEntHandle(IsNotNo(value));
  } else if (key == L"ReadNamedObjectsDictionary") {
    Kv::SetIsReadNamedObjectsDictionary(IsNotNo(value));
  } else if (key == L"IsUseBlackAndWhitePrint") {
    Kv::SetIsUseBlackAndWhitePrint(IsNotNo(value));
  } else if (key == L"IsDynToolTip") {
    Kv::SetDynToolTip(IsNotNo(value));
  } else if (key == L"DynToolTipTime") {
    if (IsNumber(value)) Kv::SetDynToolTipTime(std::max(_wtoi(value.GetString()), 50));
  } else if (key == L"TransparenceRunToolBarCommand") {
    Kv::SetIsUseTmpMessageCycle(!IsYes(value));
  } else if (key == L"EnableUndoRecord") {
    Kv::SetIsEnableUndo(IsYes(value));
  } else if (key == L"HighQualityDraw") {
    Kv::SetIsHighQualityDraw(IsYes(value));
  } else if (key == L"EnableCustomEntity") {
    Kv::SetEnableCustomEntity(IsYes(value));
  } else if (key == L"DefaultUseArrowCursor") {
    Kv::SetDefaultCursor(IsYes(value) ? LoadCursor(nullptr, IDC_ARROW) : nullptr);
  } else if (key == L"IsDisplaySmallObject") {
    Kv::SetIsDisplaySmallObject(IsYes(value));
  } else if (key == L"IsDrawCoord") {
    Kv::SetDrawCoord(IsYes(value));
  } else if (key == L"IsEnableDrawOrder") {
    Kv::SetEnableDrawOrder(IsYes(value));
  } else if (key == L"IsSpecialDrawTTT") {
    Kv::SetIsSpecialDrawTTT(IsYes(value));
  } else if (key == L"ArcDisplayDensity") {
    if (IsNumber(value)) Kv::SetArcDisplayDensity(_wtof(value.GetString()));
  }
}

void ApplyShowRow(KvDrawData& data, const CString& key, const CString& value) {
  if (key == L"ShowCommandWindow") {
    SetOrClear(data.showCommandWindow, value);
  } else if (key == L"ShowToolBar") {
    data.showToolBar = IsNotNo(value);
  } else if (key == L"ShowStatusBar") {
    data.showStatusBar = IsNotNo(value);
  } else if (key == L"UseExToolBarTip") {
    data.useExToolBarTip = IsYes(value);
  } else if (key == L"UseIntelliSelect") {
    data.useIntelliSelect = IsYes(value);
  } else if (key == L"EnableSaveDwgButton") {
    data.enableSaveDwgButton = IsYes(value);
  } else if (key == L"ShowModelBar") {
    data.showModelBar = IsYes(value);
  } else if (key == L"ShowCustomStatusBar") {
    data.showCustomStatusBar = IsYes(value);
  } else if (key == L"ShowMenuBar") {
    SetOrClear(data.showMenuBar, value);
  } else {
    ApplyKernelRow(key, value);
  }
}

// A cipher key row: kept only when it holds exactly `length` ASCII characters, as the ciphers
// take each character as one byte; any other value leaves the key as it was.
void SetCipherKey(CString& field, const CString& value, int length) {
  if (value.GetLength() != length) return;
  for (int i = 0; i < length; ++i) {
    const auto ch = static_cast<unsigned long>(value.GetAt(i));
    if (ch < 1 || ch > 127) return;
  }
  field = value;
}

void ApplyRow(KvDrawData& data, const CString& key, const CString& value) {
  if (key == L"DisableExitProcess") {
    data.disableExitProcess = IsYes(value);
    if (data.disableExitProcess) OutputDebugString(L"DisableExitProcess");
  } else if (key == L"DefCommand") {
    data.defCommand = value;
  } else if (key == L"IsRButtonDownZoomWindow") {
    data.rButtonDownZoomWindow = IsNotNo(value);
  } else if (key == L"IsOnlyReadOpen") {
    data.onlyReadOpen = IsNotNo(value);
  } else if (key == L"CoordDisplayPrecision") {
    data.coordDisplayPrecision = _wtoi(value.GetString());
  } else if (key == L"ResDir") {
    data.resDir = value;
  } else if (key == L"BarFileHosts") {
    data.barFileHosts = value;
  } else if (key == L"CommandEditMessgaeProcModify") {
    if (value == L"0") data.commandMessageModify = 0;
    if (value == L"1") data.commandMessageModify = 1;
  } else if (key == L"LogoBmp") {
    data.logoBmp = value;
  } else if (key == L"LogoUrl") {
    data.logoUrl = value;
  } else if (key == L"IsUseLeftButtonMoveView") {
    data.leftButtonMoveView = IsYes(value);
  } else if (key == L"DesTextKey") {
    SetCipherKey(data.desTextKey, value, 2);
  } else if (key == L"DesServerKey") {
    SetCipherKey(data.desServerKey, value, 7);
  } else if (key == L"MagnifyingClassScale") {
    if (IsNumber(value))
      data.magnifyingClassScale = std::clamp(_wtof(value.GetString()), 1.0, 12.0);
  } else {
    ApplyShowRow(data, key, value);
  }
}

}  // namespace

CKvInISet::CKvInISet() = default;

CKvInISet::~CKvInISet() = default;

int CKvInISet::LoadTable(const CString& path) { return m_table.Open(path); }

void CKvInISet::FirstPass() {
  const int count = m_table.GetRowCount();
  for (int i = 0; i < count; ++i) {
    CStrList row;
    if (m_table.GetRowAt(i, row) == 0) continue;
    if (row.GetStrAt(0) == L"ShxDir") Kv::SetShxFileDir(row.GetStrAt(1));
  }
}

void CKvInISet::SecondPass(KvDrawData& data) {
  const int count = m_table.GetRowCount();
  for (int i = 0; i < count; ++i) {
    CStrList row;
    if (m_table.GetRowAt(i, row) == 0) continue;
    ApplyRow(data, row.GetStrAt(0), row.GetStrAt(1));
  }
}

void CKvInISet::SecondPass() { SecondPass(KvDrawData::Get()); }
