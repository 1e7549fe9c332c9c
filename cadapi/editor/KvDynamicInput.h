#pragma once
// Dynamic input: while a jig drags, small windows beside the cursor show the prompt and, by
// what the jig asks for, the cursor's coordinates or its distance and angle from a base point.
// Keys typed during the drag go into the active field, Tab moves to the other field, and Enter
// turns the fields into command-line text that the jig reads as if it had been typed.
//
// Shown and committed values are in the user coordinate system of the drawing, because typed
// points are read as user coordinates: the world point goes through the inverse of the UCS
// matrix before it is shown, and a committed distance and angle are measured from the base
// point in user coordinates. Desktop family only.
#include <memory>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/win/CString.h"

class KvDocArx;
class KvViewData;
class QyEdImpJig;
class QyDbDatabase;
class QyGeMatrix3d;
class QyEdJigSubGraphData;
class KvDynamicTipWindow;
class KvDynamicInputWindow;
class KvDynamicWindow;

class KvDynamicInput : public IKvDynamicInput {
 public:
  KvDynamicInput();
  // Destroys each window that still exists and deletes them all.
  ~KvDynamicInput() override;
  KvDynamicInput(const KvDynamicInput&) = delete;
  KvDynamicInput& operator=(const KvDynamicInput&) = delete;

  // When enabled and the active field's window exists: hands the message to the field's
  // beginEdit and answers true.
  bool SendKeyboardMsgToInputWindow(const MSG& msg) override;
  // The active field's editing flag.
  bool IsEnableEdit() override;
  bool isEnable() const override { return m_enabled; }
  // Stores the flag and shows or hides the windows; switching on places them at the cursor's
  // last point, switching off asks the jig to redraw, so that the guide goes.
  void setEnable(bool on) override;
  // Key messages (256 to 265) go to SendKeyboardMsgToInputWindow; others are not taken.
  virtual bool onKeyMessage(const MSG& msg);
  // Commits the fields to the command line; false when it did not (off, no field, not editing).
  virtual bool onEnter() { return false; }
  // Draws the guide into the jig's dynamic-input graph data.
  virtual void drawGraphics(QyEdJigSubGraphData* graphData, QyDbDatabase* database);
  // Follows the cursor: the world point of the new sample.
  virtual void updatePosition(const QyGePoint3d& point);
  virtual void arrangeWindows() {}
  // Tab: the other field of the pair becomes the active one and starts editing.
  virtual void nextField(const MSG* msg);
  virtual void showWindows(bool show);
  virtual bool createWindows();

  // The common fields the jig fills.
  void SetPrompt(const CString& text) { m_text = text; }
  const CString& Prompt() const { return m_text; }
  void SetDocument(KvDocArx* document) { m_document = document; }
  void SetInitialEnable(bool on) { m_enabled = on; }
  void SetViewData(KvViewData* view) { m_viewData = view; }
  void SetView(HWND view) { m_view = view; }
  void SetJig(QyEdImpJig* jig) { m_jig = jig; }

  KvDynamicTipWindow* TipWindow() const { return m_tip.get(); }
  KvDynamicInputWindow* FirstField() const { return m_first.get(); }
  KvDynamicInputWindow* SecondField() const { return m_second.get(); }
  KvDynamicInputWindow* ActiveField() const { return m_activeField; }

 protected:
  // The view pixel (client, truncated) of a world point, on the screen; false without a view.
  bool ScreenPoint(const QyGePoint3d& world, POINT& screen) const;
  // The world size of one view pixel (1 without view data).
  double PixelSize() const;
  // The drawing's UCS matrix and its inverse (identity without a database).
  QyGeMatrix3d UcsToWorld() const;
  QyDbDatabase* Database() const;
  bool CreateField(std::unique_ptr<KvDynamicInputWindow>& field, bool active);
  // Keeps the cursor's last world point, also while switched off, and answers whether
  // updatePosition may move the windows.
  bool Follow(const QyGePoint3d& point);
  // Shows every window that is hidden.
  void ShowHidden();
  // Tab: the editing moves from the active field to the other one. The kind's own guard keeps
  // the new field's focus change from switching back while this runs.
  void SwitchActiveField(bool& guard, const MSG* msg);

  CString m_text;
  KvDocArx* m_document = nullptr;
  bool m_enabled = false;
  KvViewData* m_viewData = nullptr;
  HWND m_view = nullptr;
  QyEdImpJig* m_jig = nullptr;
  std::unique_ptr<KvDynamicTipWindow> m_tip;
  std::unique_ptr<KvDynamicInputWindow> m_first;
  std::unique_ptr<KvDynamicInputWindow> m_second;
  KvDynamicInputWindow* m_activeField = nullptr;
  QyGePoint3d m_cursor;
  bool m_hasCursor = false;
};

// The prompt beside the cursor only.
class KvDynamicTip : public KvDynamicInput {
 public:
  void updatePosition(const QyGePoint3d& point) override;
};

// The cursor's X and Y in two fields.
class KvDynamicInputXYCoord : public KvDynamicInput {
 public:
  // The tip, the X field (active) and the Y field.
  bool createWindows() override;
  bool onEnter() override;
  void updatePosition(const QyGePoint3d& point) override;
  // The Y field 3 pixels right of the X field, at its top.
  void arrangeWindows() override;
  void nextField(const MSG* msg) override;
};

// The distance and angle of the cursor from a base point, with a guide drawn in the view: an
// entity never added to a database, drawn into the jig's dynamic-input display data.
class KvDynamicInputDistance : public KvDynamicInput, public QyDbEntity {
 public:
  explicit KvDynamicInputDistance(const QyGePoint3d& base = QyGePoint3d());
  // The guide, while enabled: dots at both ends of the offset dimension line and on the X axis
  // at the cursor's distance, the dimension and extension lines, the arc of the angle and the
  // line along X, grey, dashed with "ACAD_ISO07W100" when the drawing has it.
  void drawGraphics(QyEdJigSubGraphData* graphData, QyDbDatabase* database) override;
  bool worldDraw(QyGiWorldDraw* draw) override;
  bool onEnter() override;
  void updatePosition(const QyGePoint3d& point) override;
  void nextField(const MSG* msg) override;
  bool createWindows() override;
  const QyGePoint3d& BasePoint() const { return m_base; }
  const QyGePoint3d& CurrentPoint() const { return m_current; }
  // The dash linetype of the guide: "ACAD_ISO07W100" of the working database when it has one.
  const QyDbObjectId& DashLinetype() const { return m_dash; }

 private:
  QyGePoint3d m_base;
  QyGePoint3d m_current;
  QyDbObjectId m_dash;
};

// The text of a length or coordinate as dynamic input shows it: three decimals, nothing
// trimmed.
CString KvDynamicInputNumberText(double value);
