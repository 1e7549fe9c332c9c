#pragma once
// The system's page set-up dialog over the printer table, headless, answered by the dialog
// script as the print dialog is (caption "Page Setup"): a step chooses the printer, paper,
// orientation and margins. Sizes are in hundredths of a millimetre (PSD_INHUNDREDTHSOFMILLIMETERS)
// or thousandths of an inch. OK hands back new settings and names blocks (the ones given are
// freed), the paper size as it lies, the printer's unprintable edges as the least margins and the
// chosen margins, never below them; Cancel leaves everything. PSD_RETURNDEFAULT shows nothing
// and fills the default printer's blocks and sizes.
#include "platform/ui/CDialog.h"
#include "platform/ui/WinSpool.h"

constexpr DWORD PSD_DEFAULTMINMARGINS = 0x00000000;
constexpr DWORD PSD_MINMARGINS = 0x00000001;
constexpr DWORD PSD_MARGINS = 0x00000002;
constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x00000004;
constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008;
constexpr DWORD PSD_DISABLEMARGINS = 0x00000010;
constexpr DWORD PSD_DISABLEPRINTER = 0x00000020;
constexpr DWORD PSD_NOWARNING = 0x00000080;
constexpr DWORD PSD_DISABLEORIENTATION = 0x00000100;
constexpr DWORD PSD_DISABLEPAPER = 0x00000200;
constexpr DWORD PSD_RETURNDEFAULT = 0x00000400;

struct PAGESETUPDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  DWORD Flags;
  POINT ptPaperSize;
  RECT rtMinMargin;
  RECT rtMargin;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPageSetupHook;
  void* lpfnPagePaintHook;
  LPCWSTR lpPageSetupTemplateName;
  HGLOBAL hPageSetupTemplate;
};
using PAGESETUPDLG = PAGESETUPDLGW;
using LPPAGESETUPDLGW = PAGESETUPDLGW*;

BOOL PageSetupDlgW(LPPAGESETUPDLGW dialog);
inline BOOL PageSetupDlg(LPPAGESETUPDLGW dialog) { return PageSetupDlgW(dialog); }

class CPageSetupDialog : public CDialog {
  DECLARE_DYNAMIC(CPageSetupDialog)

 public:
  explicit CPageSetupDialog(DWORD flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS,
                            CWnd* parent = nullptr);

  // IDOK or IDCANCEL (also for a failure, which CommDlgExtendedError tells).
  INT_PTR DoModal() override;
  CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
  void GetMargins(LPRECT margins, LPRECT minMargins) const;
  CString GetDeviceName() const;
  // The settings block locked (the caller unlocks it); null without one.
  DEVMODEW* GetDevMode() const;

  // What a person does in the dialog (a dialog script step), in the dialog's units. False for a
  // printer or paper the table does not have.
  bool UiChoosePrinter(const CString& name);
  bool UiChoosePaper(const CString& name);
  void UiChooseOrientation(int orientation) { m_orientation = orientation == 2 ? 2 : 1; }
  void UiChooseMargins(const RECT& margins) { m_margins = margins; }
  RECT UiShownMargins() const { return m_margins; }

  PAGESETUPDLGW m_psd{};

  // The dialog's run over the structure, for PageSetupDlgW.
  BOOL Run(PAGESETUPDLGW& psd);

 private:
  CString m_printer;
  short m_paper = 0;
  int m_orientation = 0;
  RECT m_margins{};
};
