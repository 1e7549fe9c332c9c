#pragma once
// A bar of the kit: a title, a bar id, its controls in order, where it is docked (side, row and
// order in the row) and whether it is shown. A bar of a site is a child window of the site,
// which the command bars' layout places; the presenter's plain look draws it from this model.
// A click on an enabled button sends the button's id to the site as a command; a click on a
// pop-up control opens its pop-up and sends the chosen id. WM_IDLEUPDATECMDUI asks the site
// for every control's state (WM_KIT_UPDATECOMMANDUI). A right click opens the bars' context
// menu (CXTPCommandBars::ShowToolBarsContextMenu).
#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/ui/CXTPControls.h"

class CXTPCommandBars;

class CXTPCommandBar : public CWnd {
 public:
  DECLARE_DYNAMIC(CXTPCommandBar)

  CXTPCommandBar();
  ~CXTPCommandBar() override;

  CString GetTitle() const { return m_title; }
  void SetTitle(LPCTSTR title) { m_title = title != nullptr ? title : _T(""); }
  UINT GetBarID() const { return m_barId; }
  void SetBarID(UINT id) { m_barId = id; }
  CXTPControls* GetControls() { return &m_controls; }
  const CXTPControls* GetControls() const { return &m_controls; }

  XTPBarPosition GetPosition() const { return m_position; }
  // Docking: the sides the bar may go to and whether it may float (xtpFlagAlign..., Floating).
  void EnableDocking(DWORD flags) { m_dockFlags = flags; }
  DWORD GetDockFlags() const { return m_dockFlags; }

  BOOL IsVisible() const { return m_visible; }
  // Shows or hides the bar; the site's layout must run again for the others to move.
  void SetVisible(BOOL visible);

  // The controls as they are now become the bar's initial set, to which Reset returns.
  void CreateOriginalControls();
  const std::vector<int>& GetOriginalControlIds() const { return m_originalIds; }

  CXTPCommandBars* GetCommandBars() const { return m_commandBars; }
  // The bar's rectangle in its site's client coordinates, as the last layout gave it.
  CRect GetBarRect() const { return m_barRect; }
  // The size the bar needs laid out horizontally (top or bottom) or vertically (left or right).
  CSize CalcSize(bool horizontal) const;
  // Places the controls for a bar of the rectangle (site coordinates) and moves the window.
  void PlaceAt(const RECT& rect, bool horizontal);

  // The control under the point (bar client coordinates); null for none or a hidden one.
  CXTPControl* HitTest(POINT point) const;
  CXTPControl* GetHotControl() const { return m_hot; }
  // Asks the site for every control's state (what WM_IDLEUPDATECMDUI does).
  void UpdateCommandUi();
  // What a click on the control does: a button's id goes to the site as a posted WM_COMMAND;
  // a pop-up is tracked below the control and its choice goes the same way. Disabled and
  // hidden controls do nothing.
  virtual void OnExecute(CXTPControl* control);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Docking state, kept by the command bars.
  int m_dockRow = 0;
  int m_dockOrder = 0;

 protected:
  friend class CXTPCommandBars;
  CWnd* GetSite() const;
  XTPBarPosition m_position = xtpBarTop;
  CXTPCommandBars* m_commandBars = nullptr;

 private:
  CString m_title;
  UINT m_barId = 0;
  CXTPControls m_controls;
  DWORD m_dockFlags = xtpFlagAlignAny;
  BOOL m_visible = TRUE;
  std::vector<int> m_originalIds;
  CRect m_barRect;
  CXTPControl* m_hot = nullptr;
  CXTPControl* m_pressed = nullptr;
};
