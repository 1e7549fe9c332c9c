#pragma once
// A provider of the control's property pane, kept in the control's list of property-pane
// providers.
class COcxDlg;
class CWnd;
struct RECT;

class IKvObjectProperty {
 public:
  virtual ~IKvObjectProperty() = default;
  // Takes the control's property pane; non-zero keeps it.
  virtual int CreatePropertyEditWindow(CWnd* pane, COcxDlg* control) = 0;
  // Sizes the palette to the pane's client rectangle; non-zero when it took the call.
  virtual int MovePropertyEditWindow(const RECT& rect, COcxDlg* control) = 0;
  // Shows or hides the pane for the control; non-zero when it took the call.
  virtual int UpdatePropertyEditWindow(COcxDlg* control) = 0;
};
