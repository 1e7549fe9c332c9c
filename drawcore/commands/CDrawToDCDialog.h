#pragma once
// The hidden host of a drawing control that draws a view of a drawing into a device context:
// made modeless without a parent and never shown, it opens the file into its control when it
// is made and keeps whether that worked. DrawViewToDC then sets the control's current view and
// lets the control draw that window of the drawing into the DC at the pixel size.
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/CDialog.h"

class COcxDlg;
class CStatusBarInformationReactor;

class CDrawToDCDialog : public CDialog {
 public:
  // The reactor (may be null) hears the control's status while the file opens.
  CDrawToDCDialog(const CString& path, CStatusBarInformationReactor* reactor, int openMode);
  // Frees the hosted control.
  ~CDrawToDCDialog() override;
  BOOL OnInitDialog() override;

  bool IsOpened() const { return m_opened; }
  COcxDlg* HostedControl() const { return m_control; }

 private:
  CString m_path;
  bool m_opened = false;
  COcxDlg* m_control = nullptr;
  CStatusBarInformationReactor* m_reactor;
  int m_openMode;
};

// Draws the view of the host's drawing around the centre, twisted by the angle (radians), at
// width x height pixels of the given drawing units each. False without a host, a hosted control
// or an opened file, and when the current view record cannot be opened for write.
bool DrawViewToDC(CDrawToDCDialog* host, CDC* dc, int width, int height, const QyGePoint3d& centre,
                  double angle, double unitsPerPixel);
