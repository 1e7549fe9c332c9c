#pragma once
// The object snap page of the drafting settings: the enable check and the thirteen running snap
// modes of the document's OSMODE.
#include "platform/ui/CPropertyPage.h"

class KvDocArx;

class CSModeSetPage : public CPropertyPage {
 public:
  explicit CSModeSetPage(KvDocArx* document);

  // Reads OSMODE of the document's database into the checks and shows them.
  BOOL OnInitDialog() override;
  // "全部选择" and "全部取消".
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Paints each mode's picture left of its check box.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSelectAll() { SetAllModes(true); }
  void OnClearAll() { SetAllModes(false); }

  // Takes the checks from the controls; the OSMODE they give: 16384 when snapping is off, plus
  // the bit of every checked mode. Bits no control carries (1024, and any beyond the known ones)
  // keep the value read when the page opened, so that the dialog never drops a setting it does
  // not show.
  int TakeOsmode();

  // The check states: the enable check first, then the modes in control order.
  static constexpr int kChecks = 14;
  int m_checks[kChecks] = {};

 private:
  void SetAllModes(bool on);
  void TakeChecks();
  void ShowChecks();
  void PaintPictures();
  KvDocArx* m_document;
  int m_opened = 0;
};
