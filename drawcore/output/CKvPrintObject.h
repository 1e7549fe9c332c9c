#pragma once
// The printer of one print call or one nested print job: opens a printer by name (its own
// settings and names blocks, which it frees) or borrows the default printer's from the default
// printer's print data (which keeps them), and sets paper and orientation. Failures are false
// with the text in the error object.
#include "platform/ui/GlobalMemory.h"
#include "platform/win/CString.h"

class CKvPrintObject {
 public:
  CKvPrintObject() = default;
  CKvPrintObject(const CKvPrintObject&) = delete;
  CKvPrintObject& operator=(const CKvPrintObject&) = delete;
  virtual ~CKvPrintObject();

  // A named printer, or the default printer for an empty or no name.
  bool Open(const wchar_t* printerName);
  // Paper (as the driver names it) and orientation into the settings; see the source for when
  // the paper is looked up.
  bool SetPaper(const wchar_t* paperName, int orientation, bool force);
  // Frees owned blocks; then it owns none and uses no default printer.
  void Reset();

  HGLOBAL GetDevMode() const { return m_hDevMode; }
  HGLOBAL GetDevNames() const { return m_hDevNames; }
  const CString& GetPrinterName() const { return m_printerName; }
  bool UsesDefaultPrinter() const { return m_usesDefaultPrinter; }
  bool OwnsHandles() const { return m_ownsHandles; }

 private:
  bool OpenNamed(const wchar_t* printerName);
  bool OpenDefault();

  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  bool m_ownsHandles = true;
  CString m_printerName;
  bool m_usesDefaultPrinter = false;
};
