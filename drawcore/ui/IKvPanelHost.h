#pragma once
// The control window as its side panels see it: the dock bar and the property window sit in
// the control window, which lies in the folder above, and ask it through this face to place its
// children again, to repaint, and for the view window their splitters are dragged against.
class COcxDlg;
class CWnd;

class IKvPanelHost {
 public:
  virtual ~IKvPanelHost() = default;
  // The control window itself, as plug-in panels know it.
  virtual COcxDlg* PanelControl() = 0;
  // The control window's own window object.
  virtual CWnd* PanelWindow() = 0;
  // The drawing view's window; null before it is made.
  virtual CWnd* GetViewWnd() const = 0;
  // Places the bars, the view, the command window and the side panels again.
  virtual void LayoutChildWindows() = 0;
  // Repaints the control window with all its children, when it exists.
  virtual void RedrawAll() = 0;
};
