#pragma once
// A live control whose document has the double-click filter of the text editors (its
// container and its event reactor made before the control, as the module does at load), and
// helpers that put texts into the control's drawing and double-click them.
#include <memory>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/CDialog.h"
#include "plugins/propedit/CPESystemEventReactor.h"
#include "plugins/propedit/CWinMsgContainer.h"

class COcxDlg;
class QyDbDatabase;
class QyDbEntity;

// A filter after the editors' one: hears the double clicks passed on and the display updates.
class LaterFilter : public CKvDrawFilterWinMsgObject {
 public:
  int64_t OnViewLButtonDblClk(UINT, QyGePoint2d) override {
    ++doubleClicks;
    return 0;
  }
  void OnUpdateDisplay(bool, bool) override { ++updates; }
  int doubleClicks = 0;
  int updates = 0;
};

class TextEditTest : public ControlTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  QyDbDatabase* Database() const;
  // Appends the entity to model space (on the layer when one is named) and closes it.
  QyDbObjectId Add(QyDbEntity* entity, const wchar_t* layer = nullptr);
  QyDbObjectId AddText(const QyGePoint3d& at, const wchar_t* text, const wchar_t* layer = nullptr);
  QyDbObjectId AddMText(const QyGePoint3d& at, const wchar_t* contents, double height = 2.5);
  // A layer of the name: 1 locked, 2 frozen, 3 off, 0 plain.
  void AddLayer(const wchar_t* name, int state);
  // Shows the whole drawing and sends a left double click at the drawing point to the view;
  // the message manager's answer.
  int64_t DoubleClick(const QyGePoint3d& at);
  // A dialog step that puts the text into the focused dialog's text and presses OK.
  static UiDialogScript::Step TypeAndOk(const wchar_t* text);

  COcxDlg* control = nullptr;
  std::unique_ptr<KvPropEdit::CWinMsgContainer> filters;
  std::unique_ptr<KvPropEdit::CPESystemEventReactor> reactor;
  LaterFilter later;
};
