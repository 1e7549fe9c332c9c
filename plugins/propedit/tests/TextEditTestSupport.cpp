/*
 * Builds a fixture around a live control. SetUp makes the message container, then the reactor on
 * top of it, and the control last; TearDown releases the reactor first and the container at the
 * very end. The Add helpers fill the model space of the control's drawing, DoubleClick sends a
 * view message at a drawing point, and TypeAndOk gives a dialog step that suits either text
 * editor. A layer has to be added before a text names it, because setLayer is expected to succeed.
 */
#include "plugins/propedit/tests/TextEditTestSupport.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/desktop/KvMessageManager.h"
#include "platform/ui/CEdit.h"
#include "platform/win/Time.h"
#include "plugins/propedit/CMTextEditDialog.h"
#include "plugins/propedit/CPESystemEventReactor.h"
#include "plugins/propedit/CTextPropertyDilaog.h"
#include "plugins/propedit/CWinMsgContainer.h"
#include "plugins/propedit/PropEditDialogTemplates.h"

using namespace KvPropEdit;

void TextEditTest::SetUp() {
  ControlTest::SetUp();
  PropEditDialogTemplates::Register();
  filters = std::make_unique<CWinMsgContainer>();
  reactor = std::make_unique<CPESystemEventReactor>(*filters);
  KvDraw::RegistSystemEventReactor(reactor.get());
  control = Make();
  ASSERT_NE(control, nullptr);
  // The control window reports its creation complete a few milliseconds after it is made.
  WinTestClockAdvance(20);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  // Registered once the queued messages are dispatched, so this filter comes behind one added
  // while they were handled.
  KvDraw::RegisterFilterWinMsg(control, &later);
}

void TextEditTest::TearDown() {
  // The control is null when SetUp stopped at its assertion, and TearDown still runs then.
  if (control != nullptr) KvDraw::UnRegisterFilterWinMsg(control, &later);
  reactor.reset();
  ControlTest::TearDown();
  filters.reset();
}

QyDbDatabase* TextEditTest::Database() const { return KvDraw::GetDatabase(control); }

// The entity is closed on return, so callers go on with the id and no longer with the pointer.
QyDbObjectId TextEditTest::Add(QyDbEntity* entity, const wchar_t* layer) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
  QyDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
  // A layer is found by name once the entity is in the drawing.
  if (layer != nullptr) {
    EXPECT_EQ(entity->setLayer(layer), Qycore::eOk);
  }
  entity->close();
  return id;
}

QyDbObjectId TextEditTest::AddText(const QyGePoint3d& at, const wchar_t* text,
                                   const wchar_t* layer) {
  auto* entity = new QyDbText(at, text);
  entity->setHeight(5);
  return Add(entity, layer);
}

QyDbObjectId TextEditTest::AddMText(const QyGePoint3d& at, const wchar_t* contents, double height) {
  auto* entity = new QyDbMText();
  entity->setLocation(at);
  entity->setTextHeight(height);
  entity->setWidth(60);
  entity->setContents(contents);
  return Add(entity);
}

// A state other than 1, 2 or 3 sets no flag and gives a plain layer.
void TextEditTest::AddLayer(const wchar_t* name, int state) {
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(Database()->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbLayerTableRecord();
  record->setName(name);
  if (state == 1) record->setIsLocked(true);
  if (state == 2) record->setIsFrozen(true);
  if (state == 3) record->setIsOff(true);
  QyDbObjectId id;
  EXPECT_EQ(static_cast<QyDbLayerTable*>(table)->add(id, record), Qycore::eOk);
  record->close();
  table->close();
}

int64_t TextEditTest::DoubleClick(const QyGePoint3d& at) {
  const CPoint pixel = KvDraw::DocToViewCoord(control, at);
  COcxDoc* document = control->GetDocument();
  MSG msg{
      document->GetViewWindow(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(pixel.x, pixel.y), 0, POINT{0, 0}};
  // The message is handed over directly, not posted, so its result is there on return without a
  // message loop.
  return Kv::GetDocMessageManager(document)->ViewMsg(msg);
}

// The step captures the pointer, not the characters, so the text must live until the step has run;
// a literal does.
UiDialogScript::Step TextEditTest::TypeAndOk(const wchar_t* text) {
  return [text](CDialog& dialog) {
    if (auto* single = dynamic_cast<CTextPropertyDilaog*>(&dialog)) {
      single->edit->SetWindowText(text);
    } else if (auto* multi = dynamic_cast<CMTextEditDialog*>(&dialog)) {
      multi->editor.Control().SetWindowText(text);
    }
    // This is what a click on the OK button sends, so the dialog's own command handling runs.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
}
