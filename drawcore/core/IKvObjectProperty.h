#pragma once
// A provider of the control's property pane, kept in the control's list of property-pane
// providers.
class COcxDlg;
class CWnd;
struct RECT;

class IKvObjectProperty {
 public:
  virtual ~IKvObjectProperty() = default;
  // Takes the control's property pane; true keeps it.
  virtual bool TakePane(CWnd* pane, COcxDlg* control) = 0;
  // Sizes the palette to the pane's client rectangle; true when it took the call.
  virtual bool Resize(const RECT& rect, COcxDlg* control) = 0;
  // Shows or hides the pane for the control.
  virtual bool ShowFor(COcxDlg* control) = 0;
};
