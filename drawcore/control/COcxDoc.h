#pragma once
// The document of a control window: the CAD API's document, knowing the control that owns it.
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/IKvReadDrawTarget.h"
#include "drawcore/commands/KvGridDraw.h"
#include "drawcore/commands/CLayoutControl.h"
#include "drawcore/commands/ViewCursorManager.h"

class COcxDlg;
class CStatusBarInformationManager;
class KvDrawAnimationData;

class COcxDoc : public KvDocArx, public IKvReadDrawTarget {
 public:
  // The document's view cursor manager hears its view's messages and real-time zooms from the
  // start.
  explicit COcxDoc(COcxDlg* owner);
  ~COcxDoc() override;
  COcxDlg* GetOcxDlg() const { return m_owner; }
  KvDrawAnimationData* AnimationData() const { return m_animation.get(); }
  // The status information of the document for the host's reactors, hearing the document's
  // information face from the start.
  CStatusBarInformationManager* StatusInformation() const { return m_statusInformation.get(); }
  // The window handle of the owning control; none without a control or before its window
  // exists.
  HWND GetOcxWnd() const override;
  ViewCursorManager& Cursors() { return *m_cursors; }
  // Whether the view shows line weights, kept while it has no display.
  int ShowWeight() const { return m_showWeight; }
  void SetShowWeight(int show) { m_showWeight = show; }
  // The view's coordinate icon and scale bar: drawn, drawn at the drawing's origin, its texts
  // reversed; the scale bar drawn.
  struct CoordinateIcon {
    bool drawn = false;
    bool atOrigin = false;
    bool reversedTexts = false;
    bool scaleBar = false;
  };
  CoordinateIcon& Icon() { return m_icon; }
  // Whether the document's view shows a map under the drawing.
  bool IsGisMode() const { return m_gisMode; }
  void SetGisMode(bool on) { m_gisMode = on; }
  // The rest of the view's display settings: its background gradient (a colour and the
  // display's value), whether it activates itself, whether it draws in high quality, and the
  // document's largest count of grid lines.
  struct ViewSettings {
    COLORREF gradientColour = 0;
    int gradientValue = 0;
    bool autoActive = false;
    bool highQuality = false;
    long maxGridNum = 200;
  };
  ViewSettings& Settings() { return m_settings; }
  // The grid of the model view, a reactor of the database the document was made with.
  KvGridDraw& Grid() { return *m_grid; }
  // The layout tabs of the document, hearing its database from the start.
  CLayoutControl* LayoutControl() const { return m_layouts.get(); }
  // The name of the drawing whose TArch conversion is pending; empty when none is.
  CString& PendingTzFile() override { return m_pendingTzFile; }

  // What a drawing read asks of the control (defined with the control's reads).
  void SetReadingFile(bool reading) override { m_reading = reading; }
  bool IsReadingFile() const override { return m_reading; }
  void SetKeepModelSpace(bool keep) { m_keepModelSpace = keep; }
  bool IsKeepModelSpace() const override { return m_keepModelSpace; }
  void SetConvertingTzEntity(bool converting) override { m_convertingTz = converting; }
  bool IsConvertingTzEntity() const override { return m_convertingTz; }
  // Keeps the drawing's name for the load of its converted drawing and starts a worker of the
  // TArch display's pool, which posts to the control window.
  void StartTzConversion(const CString& path) override;
  // The host keeps the control hidden: a read leaves a hidden control hidden.
  void SetHiddenByHost(bool hidden) { m_hiddenByHost = hidden; }
  bool IsHiddenByHost() const { return m_hiddenByHost; }
  void SetReadViewColor(uint32_t colour) override;
  void UpdateLayoutTabs() override;
  void StartDefCommandTimer() override;
  void ShowWhenHidden() override;
  void SetLineWeightDisplay(bool show, double scale) override;
  bool IsLineWeightShown() const { return m_lineWeightShown; }
  double LineWeightScale() const { return m_lineWeightScale; }
  void UpdateRulers() override;
  void RefreshAerialView() override;
  // What the host sets on this control alone: key messages handed on to the view, text editing
  // switched off, the frame around extended grips (unset: the library's default), its user
  // parameters (keys upper-cased) and the numbers of its running numbered user timers.
  struct HostOptions {
    bool translateKeyMessages = true;
    bool disableEditText = false;
    std::optional<bool> drawExGripFrame;
    std::map<CString, CString> userParams;
    std::set<unsigned> userTimers;
  };
  HostOptions& Host() { return m_host; }
  // The password the drawing was read with (empty for none), handed on when the drawing is
  // saved back to its own file.
  CString& ReadPassword() { return m_readPassword; }

  // The cursor operations the kernel and the CAD API ask of a control's document; a document
  // of no control has no cursor and changes nothing (null, false).
  static HCURSOR GetCursorOf(KvDocBase* document);
  // Makes the cursor (null: the default one) current and the view's, and shows it; the cursor
  // shown before.
  static HCURSOR SetCursorOf(KvDocBase* document, HCURSOR cursor);
  // When the default cursor is current: none becomes current, the cursor is hidden, true.
  static bool ReleaseCursorOf(KvDocBase* document);

 private:
  COcxDlg* m_owner;
  std::unique_ptr<ViewCursorManager> m_cursors;
  int m_showWeight = 0;
  CoordinateIcon m_icon;
  bool m_gisMode = false;
  ViewSettings m_settings;
  std::unique_ptr<KvGridDraw> m_grid;
  // The database the grid was added to, which the document owns until after this destructor.
  QyDbDatabase* m_gridDatabase = nullptr;
  std::unique_ptr<CLayoutControl> m_layouts;
  CString m_pendingTzFile;
  bool m_reading = false;
  // The clones of the entities the control animates; made with the document, deleted with it.
  std::unique_ptr<KvDrawAnimationData> m_animation;
  bool m_keepModelSpace = false;
  bool m_convertingTz = false;
  bool m_hiddenByHost = false;
  bool m_lineWeightShown = false;
  double m_lineWeightScale = 0.0;
  CString m_readPassword;
  HostOptions m_host;
  std::unique_ptr<CStatusBarInformationManager> m_statusInformation;
};
