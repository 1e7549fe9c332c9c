#pragma once
// The status bar of a control window: the cursor's coordinates or a tip, a progress bar over the
// whole bar during long operations, the toggle panes of grid, ortho, polar tracking, object
// snap, object tracking, dynamic input and line weights, a feedback link, a logo picture and a
// hidden pane for the progress of TArch drawing conversions. It hears the document's
// information face.
#include <memory>

#include "drawcore/ui/CCustomProgressCtrl.h"
#include "kernel/core/CInformationObserver.h"
#include "platform/ui/CXTPStatusBar.h"

class CMenu;
class COcxDlg;
class CStatusBarInformationManager;
class KvDocArx;
class KvDocBase;

class CKvDrawStatusBar : public CXTPStatusBar, public CInformationObserver {
 public:
  // The panes' ids (their command ids and string ids).
  static constexpr UINT kTextPane = 4028;
  static constexpr UINT kGridPane = 158;
  static constexpr UINT kOrthoPane = 153;
  static constexpr UINT kPolarPane = 157;
  static constexpr UINT kOsnapPane = 150;
  static constexpr UINT kTrackPane = 155;
  static constexpr UINT kDynPane = 154;
  static constexpr UINT kLineWeightPane = 156;
  static constexpr UINT kLinkPane = 161;
  static constexpr UINT kLogoPane = 4002;
  static constexpr UINT kConvertPane = 4157;
  static constexpr UINT kProgressId = 55454;
  static constexpr int kTextMinWidth = 100;
  static constexpr int kLogoWidth = 111;
  static constexpr int kConvertWidth = 200;
  static constexpr COLORREF kLinkColour = RGB(0, 0, 255);

  // The manager makes the coordinate text (null: the plain numbers).
  CKvDrawStatusBar(KvDocBase* document, CStatusBarInformationManager* manager);
  ~CKvDrawStatusBar() override;
  CKvDrawStatusBar(const CKvDrawStatusBar&) = delete;
  CKvDrawStatusBar& operator=(const CKvDrawStatusBar&) = delete;

  // Makes the bar at the bottom of the control window with its hidden progress bar and its
  // panes, and attaches it to the document's information face; 0 when the kit's bar could not
  // be made.
  int Create(CWnd* parent, bool visible);

  void Update(CInformationFace* face) override;

  // The text of a TArch conversion's stage, replaced by the error kind's text for kinds 1 to 19.
  static CString GetTzConvertStatusText(int stage, int error);
  // A conversion's progress: stage 0 shows the conversion pane, stage 1 empties and hides it and
  // gives in `finished` the text to print when the stage had one, any other stage shows
  // "加载天正:%s" with the text.
  void OnTzConvertProgress(int stage, int error, CString& finished);

  // The right-button menus of the object snap, polar and grid panes: each opens 100 ms after the
  // press on its timer, and its commands change the drawing's variables or open the drafting
  // settings on their page for the document, owned by the control.
  static constexpr UINT_PTR kPolarMenuTimer = 6531;
  static constexpr UINT_PTR kOsnapMenuTimer = 6532;
  static constexpr UINT_PTR kGridMenuTimer = 6533;
  static constexpr UINT kMenuDelay = 100;
  void SetMenuOwner(KvDocArx* document, COcxDlg* control) {
    m_menuDocument = document;
    m_menuControl = control;
  }
  // The menu of the timer's pane as it is shown now; null for another timer.
  std::unique_ptr<CMenu> MakePaneMenu(UINT_PTR timer) const;
  // A command of the menus; false for another id.
  bool OnMenuCommand(UINT id);

  CCustomProgressCtrl* Progress() const { return m_progress.get(); }
  CString Text() const { return GetPaneText(0); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void AddPanes();
  void ShowProgress(CInformationFace* face);
  void FitProgress();
  void Detach();

  KvDocBase* m_document;
  CStatusBarInformationManager* m_manager;
  std::unique_ptr<CCustomProgressCtrl> m_progress;
  void OnRightButton(POINT point);
  void OnMenuTimer(UINT_PTR timer);

  bool m_updating = false;
  bool m_attached = false;
  KvDocArx* m_menuDocument = nullptr;
  COcxDlg* m_menuControl = nullptr;
  // Where the last right-button press of each menu's pane was (client coordinates).
  POINT m_osnapPoint{0, 0};
  POINT m_polarPoint{0, 0};
  POINT m_gridPoint{0, 0};
};
