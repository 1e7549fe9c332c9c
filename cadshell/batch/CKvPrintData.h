#pragma once
// The printer settings the desktop program's batch print works with: the settings and names
// blocks of the printer chosen last and the page margins kept in the profile. The drawing
// control keeps a fuller record of the same name for its own print roads; this one lives in the
// program's namespace so that each keeps its one definition.
#include <cstdint>

#include "platform/ui/GlobalMemory.h"
#include "platform/ui/WinSpool.h"

namespace KvCADBatch {

class CKvPrintData {
 public:
  CKvPrintData();
  CKvPrintData(const CKvPrintData&) = delete;
  CKvPrintData& operator=(const CKvPrintData&) = delete;
  // Releases both blocks.
  virtual ~CKvPrintData();

  // The program's one holder: the first one made while none is, among the program's static
  // objects; a holder of its own, kept to the end of the process, when the program made none.
  static CKvPrintData& Instance();

  // Reads the four margins from the profile the first time only (18 mm left and right, 14.4 mm
  // top and bottom by default).
  void LoadMargins();
  // Drops both blocks and takes the default printer's without showing a dialog (none without
  // printers). Always true.
  bool LoadDefaultPrinter();
  // A device context of the held printer with its settings; none without a names block. The
  // caller deletes it.
  HDC CreatePrinterDC() const;

  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  // Hundredths of a millimetre.
  std::int32_t m_marginLeft = 0;
  std::int32_t m_marginTop = 0;
  std::int32_t m_marginRight = 0;
  std::int32_t m_marginBottom = 0;
  bool m_marginsLoaded = false;
};

}  // namespace KvCADBatch
