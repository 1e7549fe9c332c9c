#pragma once
// The calibration dialog of the annotation scale: it shows the picked distance, takes the true
// one and sets the scale to their ratio, kept in the profile at once.
#include "platform/ui/CDialog.h"

class AnnoSelectScale : public CDialog {
 public:
  enum : UINT { IDD = 3001, kEdit = 3008, kAccept = 3002, kCancel = 3003, kHint = 3010 };

  explicit AnnoSelectScale(CWnd* parent = nullptr);
  void setMeasuredDistance(double distance) { m_measured = distance; }
  double measuredDistance() const { return m_measured; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The typed distance, rounded to single precision, over the measured one. A typed value not
  // above 0, or a measured distance of 0 (both picks on one point), would give no finite
  // positive scale: the entry is refused and the measured distance shown again.
  void OnAccept();
  void ShowDistance(double value);

  double m_measured = 0.0;
};
