#pragma once
// The process-wide print data of the control's print roads: the printer settings and names
// blocks (movable global memory) of the printer chosen last, the page margins kept in the
// application profile, and what the settings dialog hands to the print job (origin, twist, scale,
// copies). There are two instances for the life of the process: the dialogs' own and the one the
// print object borrows the default printer's settings from.
#include <cstdint>

#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/GlobalMemory.h"

class CKvPrintData {
 public:
  CKvPrintData() = default;
  CKvPrintData(const CKvPrintData&) = delete;
  CKvPrintData& operator=(const CKvPrintData&) = delete;
  // Releases both blocks.
  virtual ~CKvPrintData();

  // The main, batch and settings dialogs' print data.
  static CKvPrintData& DialogData();
  // The default printer's settings, lent to print objects that print without a printer name.
  static CKvPrintData& DefaultPrinterData();

  // Reads the margins from the profile the first time only (defaults 18 mm left and right, 14.4
  // mm top and bottom) and clears the fit-area flag then.
  void LoadMargins();
  // Writes the four margins to the profile.
  void SaveMargins() const;
  // Drops both blocks and takes the default printer's from the system's print set-up dialog
  // without showing it (none without printers). Always true.
  bool LoadDefaultPrinter();
  // Writes the orientation (1 portrait, 2 landscape) into the settings, loading the default
  // printer first when none are held; true when the value changed, false without settings or
  // names.
  bool SetOrientation(int orientation);

  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
  // Hundredths of a millimetre.
  int32_t m_marginLeft = 0;
  int32_t m_marginTop = 0;
  int32_t m_marginRight = 0;
  int32_t m_marginBottom = 0;
  // A print area handed to the dialogs is fitted to the paper by rewriting the margins.
  bool m_fitArea = false;
  // The lower-left corner of the print window before rotation, in drawing units.
  QyGePoint2d m_origin;
  double m_angle = 0.0;  // radians
  double m_scale = 1.0;  // drawing units per paper millimetre
  int32_t m_copies = 1;
  bool m_marginsLoaded = false;
};

// The one way print blocks are let go: unlocked as often as they are locked, then freed; the
// handle becomes none.
void KvReleasePrintBlock(HGLOBAL& block);
