/*
 * Keeps printer settings and page margins for the life of the process in two separately held
 * instances. Margins pass between the fields and the application profile, while the settings and
 * names blocks come from the system's print dialog call and are owned here until released.
 * SetOrientation edits the settings block in place and loads the default printer first if there is
 * none.
 */
#include "drawcore/output/CKvPrintData.h"

#include "platform/ui/CPrintDialog.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/Profile.h"

namespace {

constexpr const wchar_t* kSection = L"KV_PRINTDATA_SECTION";
constexpr const wchar_t* kLeft = L"KV_PRINTDATA_Margin_Left";
constexpr const wchar_t* kTop = L"KV_PRINTDATA_Margin_Top";
constexpr const wchar_t* kRight = L"KV_PRINTDATA_Margin_Right";
constexpr const wchar_t* kBottom = L"KV_PRINTDATA_Margin_Bottom";

}  // namespace

void KvReleasePrintBlock(HGLOBAL& block) {
  // The handle is taken by reference so that the owner's field is cleared and no freed handle
  // stays behind.
  UiReleaseGlobal(block);
  block = nullptr;
}

CKvPrintData::~CKvPrintData() {
  KvReleasePrintBlock(m_hDevMode);
  KvReleasePrintBlock(m_hDevNames);
}

CKvPrintData& CKvPrintData::DialogData() {
  // Kept to the end of the process: print roads may still run while statics go.
  static CKvPrintData* data = new CKvPrintData();
  return *data;
}

CKvPrintData& CKvPrintData::DefaultPrinterData() {
  static CKvPrintData* data = new CKvPrintData();
  return *data;
}

void CKvPrintData::LoadMargins() {
  // Later calls return here, so margins changed in memory are not overwritten from the profile.
  if (m_marginsLoaded) return;
  m_marginsLoaded = true;
  m_marginLeft = WinGetProfileInt(kSection, kLeft, 1800);
  m_marginTop = WinGetProfileInt(kSection, kTop, 1440);
  m_marginRight = WinGetProfileInt(kSection, kRight, 1800);
  m_marginBottom = WinGetProfileInt(kSection, kBottom, 1440);
  m_fitArea = false;
}

void CKvPrintData::SaveMargins() const {
  WinWriteProfileInt(kSection, kLeft, m_marginLeft);
  WinWriteProfileInt(kSection, kTop, m_marginTop);
  WinWriteProfileInt(kSection, kRight, m_marginRight);
  WinWriteProfileInt(kSection, kBottom, m_marginBottom);
}

bool CKvPrintData::LoadDefaultPrinter() {
  KvReleasePrintBlock(m_hDevMode);
  KvReleasePrintBlock(m_hDevNames);
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_PRINTSETUP | PD_RETURNDEFAULT | PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
             PD_HIDEPRINTTOFILE | PD_NOSELECTION;
  // PD_RETURNDEFAULT needs both handles null on entry, which the zeroed structure gives. The
  // returned blocks belong to the caller; on failure both fields stay null.
  if (PrintDlgW(&pd)) {
    m_hDevMode = pd.hDevMode;
    m_hDevNames = pd.hDevNames;
  }
  return true;
}

bool CKvPrintData::SetOrientation(int orientation) {
  if (m_hDevMode == nullptr) LoadDefaultPrinter();
  if (m_hDevMode == nullptr || m_hDevNames == nullptr) return false;
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(m_hDevMode));
  if (mode == nullptr) return false;
  // Compared before writing: asking for 2 when 2 is already set returns false, though the settings
  // are as wanted.
  const bool changed = mode->dmOrientation != orientation;
  mode->dmOrientation = static_cast<short>(orientation);
  // The driver reads dmOrientation only when this bit is set.
  mode->dmFields |= DM_ORIENTATION;
  GlobalUnlock(m_hDevMode);
  return changed;
}
