#pragma once
// The printer settings the desktop program's batch print works with: the control's print data
// (the settings and names blocks of the printer chosen last and the page margins kept in the
// profile), held once by the program. It lives in the program's namespace so that the control's
// class of the same name keeps its one definition.
#include "drawcore/output/CKvPrintData.h"
#include "platform/ui/WinSpool.h"

namespace KvCADBatch {

class CKvPrintData : public ::CKvPrintData {
 public:
  CKvPrintData();
  ~CKvPrintData() override;

  // The program's one holder: the first one made while none is, among the program's static
  // objects; a holder of its own, kept to the end of the process, when the program made none.
  static CKvPrintData& Instance();

  // A device context of the held printer with its settings; none without a names block. The
  // caller deletes it.
  HDC CreatePrinterDC() const;
};

}  // namespace KvCADBatch
