#pragma once
// The program's answer to the drawing system's events: a new drawing view's control exists, so
// its work starts (read its file or show the remembered dock-bar dialog, run the start
// command); an opened file goes into the usage statistics; and the question whether a drawing
// with TArch objects goes to the online conversion is asked here, its answer remembered in the
// profile when the user wishes. One object for the whole process, registered before start-up;
// it unregisters itself when it goes.
#include "drawcore/core/CKvDrawSystemEventReactor.h"

class CSystemEventReactor : public CKvDrawSystemEventReactor {
 public:
  CSystemEventReactor() = default;
  ~CSystemEventReactor() override;
  CSystemEventReactor(const CSystemEventReactor&) = delete;
  CSystemEventReactor& operator=(const CSystemEventReactor&) = delete;

  void OcxDlgCreateComplete(QyApDocument* document) override;
  void OpenFileComplete(QyApDocument* document) override;
  bool askWhetherToConvertTz() override;

  // The conversion addresses go to the drawing control once per process, at the first yes; a
  // new process starts with them not handed over (tests start afresh with it).
  static void ForgetAddressesHandedOver();
};
