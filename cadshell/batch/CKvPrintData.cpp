#include "cadshell/batch/CKvPrintData.h"

#include "drawcore/output/KvPrintManage.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/win/Profile.h"

namespace {

constexpr const wchar_t* kSection = L"KV_PRINTDATA_SECTION";
constexpr const wchar_t* kLeft = L"KV_PRINTDATA_Margin_Left";
constexpr const wchar_t* kTop = L"KV_PRINTDATA_Margin_Top";
constexpr const wchar_t* kRight = L"KV_PRINTDATA_Margin_Right";
constexpr const wchar_t* kBottom = L"KV_PRINTDATA_Margin_Bottom";

KvCADBatch::CKvPrintData* g_holder = nullptr;

void Release(HGLOBAL& block) {
  UiReleaseGlobal(block);
  block = nullptr;
}

}  // namespace

namespace KvCADBatch {

CKvPrintData::CKvPrintData() {
  if (g_holder == nullptr) g_holder = this;
}

CKvPrintData::~CKvPrintData() {
  if (g_holder == this) g_holder = nullptr;
  Release(m_hDevMode);
  Release(m_hDevNames);
}

CKvPrintData& CKvPrintData::Instance() {
  if (g_holder == nullptr) g_holder = new CKvPrintData();
  return *g_holder;
}

void CKvPrintData::LoadMargins() {
  if (m_marginsLoaded) return;
  m_marginsLoaded = true;
  m_marginLeft = WinGetProfileInt(kSection, kLeft, 1800);
  m_marginTop = WinGetProfileInt(kSection, kTop, 1440);
  m_marginRight = WinGetProfileInt(kSection, kRight, 1800);
  m_marginBottom = WinGetProfileInt(kSection, kBottom, 1440);
}

bool CKvPrintData::LoadDefaultPrinter() {
  Release(m_hDevMode);
  Release(m_hDevNames);
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_PRINTSETUP | PD_RETURNDEFAULT | PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
             PD_HIDEPRINTTOFILE | PD_NOSELECTION;
  if (PrintDlgW(&pd)) {
    m_hDevMode = pd.hDevMode;
    m_hDevNames = pd.hDevNames;
  }
  return true;
}

HDC CKvPrintData::CreatePrinterDC() const { return ::CreatePrinterDC(m_hDevNames, m_hDevMode); }

}  // namespace KvCADBatch
