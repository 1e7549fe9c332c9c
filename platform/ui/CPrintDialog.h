#pragma once
// The system's print and print set-up dialog over the printer table, headless. With
// PD_RETURNDEFAULT it shows nothing and hands back the default printer's settings and names;
// otherwise it runs as a modal dialog of its own (caption "Print", or "Print Setup" with
// PD_PRINTSETUP) that the dialog script answers: a step chooses what a person would (printer,
// paper, orientation, copies) and ends the dialog. OK hands back new settings and names blocks
// (the ones given are freed) and, with PD_RETURNDC, a device context; Cancel leaves them. Without
// a script the dialog is cancelled and logged. Failures are told by CommDlgExtendedError.
#include "platform/ui/CDialog.h"
#include "platform/ui/WinSpool.h"

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// What CommDlgExtendedError answers after a print or page set-up dialog.
constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
constexpr DWORD PDERR_NODEVICES = 0x1007;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
constexpr DWORD PDERR_DNDMMISMATCH = 0x1009;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD PDERR_DEFAULTDIFFERENT = 0x100C;

struct PRINTDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPrintHook;
  void* lpfnSetupHook;
  LPCWSTR lpPrintTemplateName;
  LPCWSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};
using PRINTDLG = PRINTDLGW;
using LPPRINTDLGW = PRINTDLGW*;

// The error of the last print or page set-up dialog of the thread; 0 after success or cancel.
DWORD CommDlgExtendedError();
BOOL PrintDlgW(LPPRINTDLGW dialog);
inline BOOL PrintDlg(LPPRINTDLGW dialog) { return PrintDlgW(dialog); }

class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)

 public:
  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                      PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        CWnd* parent = nullptr);

  // IDOK or IDCANCEL (also for a failure, which CommDlgExtendedError tells).
  INT_PTR DoModal() override;
  // The default printer's blocks into m_pd without showing anything.
  BOOL GetDefaults();
  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  // The settings block locked (the caller unlocks it); null without one.
  DEVMODEW* GetDevMode() const;
  int GetCopies() const;
  // A device context of the chosen printer (DeleteDC frees it); null without one.
  HDC CreatePrinterDC();

  // What a person does in the dialog (a dialog script step). False for a printer or paper the
  // printer table does not have.
  bool UiChoosePrinter(const CString& name);
  bool UiChoosePaper(const CString& name);
  void UiChooseOrientation(int orientation) { m_orientation = orientation == 2 ? 2 : 1; }
  void UiChooseCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }
  CString UiChosenPrinter() const { return m_printer; }

  PRINTDLGW m_pd{};

  // The dialog's run over the structure, for PrintDlgW.
  BOOL Run(PRINTDLGW& pd);

 private:
  CString m_printer;
  short m_paper = 0;
  int m_orientation = 1;
  int m_copies = 1;
};
