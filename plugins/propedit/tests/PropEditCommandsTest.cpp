// The plug-in's commands over a started control: the property window's switches, entities named
// by number taken only when they are live objects of the drawing, and the text editor function
// refusing any address but the control's own text.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvHandedMText.h"
#include "platform/win/Module.h"
#include "plugins/propedit/CQyExtensionModule.h"
#include "plugins/propedit/PropEditDialogTemplates.h"
#include "plugins/propedit/CommandArguments.h"
#include "plugins/propedit/PropEditCommands.h"
#include "plugins/propedit/ShowMTextDialogFunction.h"

namespace {

// Takes the pane so that the property window is available, and counts its updates.
class CountingPane : public IKvObjectProperty {
 public:
  // A result of 1 accepts the pane, where the palette in PropEditTestSupport.cpp answers 0.
  int CreatePropertyEditWindow(CWnd*, COcxDlg*) override { return 1; }
  int MovePropertyEditWindow(const RECT&, COcxDlg*) override { return 1; }
  int UpdatePropertyEditWindow(COcxDlg*) override {
    ++updates;
    return 1;
  }
  int updates = 0;
};

// A list with one item of type -8000.
resbuf* NumberList(int64_t value) {
  KvResbuf list;
  list.AddObjectId(value);
  return list.GetResbuf();
}

// Fixture with one control that is both freshly made and the current one, because the commands
// take no control argument. The pane is a member, so its update count starts at 0 for each test.
class PropEditCommands : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The window is enabled and the pane registered before Make, so the control is created with a
    // property pane already on offer.
    KvDraw::EnablePropertyEditWindow(true);
    KvDraw::RegistPropertyEditReactor(&pane);
    control = Make();
    ASSERT_NE(control, nullptr);
    // PropertiesCommand and ShowPropertiesCommand are called without a control, so the one that
    // Shown asks about has to be the current one.
    KvDraw::SetCurOcxHandle(control);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }
  void TearDown() override {
    // The registry holds the address of a fixture member. It has to be taken out here, before the
    // fixture is destroyed, or the registry would keep a dangling pointer into the next test.
    KvDrawData::Get().propertyEditReactors->RemoveReactor(&pane);
    KvDraw::EnablePropertyEditWindow(false);
    ControlTest::TearDown();
  }
  QyDbObjectId AddLine() {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbLine* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    // Appending hands the line to the database, so it is closed and not deleted. Once closed it
    // can be opened again through its id, as the erase in the entity test does.
    line->close();
    return id;
  }
  bool Shown() const { return KvDraw::IsShowPropertyEditWindow(control) != 0; }

  CountingPane pane;
  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

TEST_F(PropEditCommands, PropertiesTogglesTheWindowAndShowPropertiesOnlyShows) {
  // The starting state is read and not assumed, so the toggle checks hold whether the window
  // begins shown or hidden.
  const bool first = Shown();
  KvPropEdit::PropertiesCommand();
  EXPECT_NE(Shown(), first);
  KvPropEdit::PropertiesCommand();
  EXPECT_EQ(Shown(), first);  // pressed twice: back to the first state

  KvPropEdit::ShowPropertiesCommand();
  EXPECT_TRUE(Shown());
  // A second call on a window already shown tells this command from the toggle, which would hide
  // it here.
  KvPropEdit::ShowPropertiesCommand();
  EXPECT_TRUE(Shown());
}

TEST_F(PropEditCommands, TheSwitchesDoNothingWhileThePropertyWindowIsDisabled) {
  // Hidden first, so that a command which wrongly showed the window would turn the final check
  // from false to true.
  KvDraw::ShowPropertyEditWindow(control, 0);
  KvDraw::EnablePropertyEditWindow(false);
  // Counted after the hiding call, so an update caused by that call is not blamed on the commands.
  const int updates = pane.updates;
  KvPropEdit::PropertiesCommand();
  KvPropEdit::ShowPropertiesCommand();
  // The state is read with the window enabled again, so a change recorded while it was disabled
  // would come to light here.
  KvDraw::EnablePropertyEditWindow(true);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(pane.updates, updates);
}

TEST_F(PropEditCommands, AnEntityNumberIsTakenOnlyForALiveObjectOfTheDrawing) {
  const QyDbObjectId live = AddLine();
  const QyDbObjectId erased = AddLine();
  {
    // The braces close the entity before its id is used. The id itself stays non-null after the
    // erase, so only a look at the object can tell that it is gone.
    QyDbObjectPointer<QyDbEntity> entity(erased, QyDb::kForWrite);
    ASSERT_EQ(entity->erase(), Qycore::eOk);
  }
  // Its address is valid memory that holds no database record, so a refusal has to come from a
  // lookup and not from a null check.
  int local = 0;
  struct Case {
    const char* what;
    resbuf* list;
    QyDbObjectId expected;
  };
  KvResbuf text;
  text.AddString(_T("123"));
  // Each refused list expects the null id, and only the last case gets its own id back. The
  // numbers are the old ids, the same form in which a caller names an entity.
  const std::vector<Case> cases = {
      {"no list", nullptr, QyDbObjectId()},
      {"a text item", text.GetResbuf(), QyDbObjectId()},
      {"zero", NumberList(0), QyDbObjectId()},
      {"an address that is no record", NumberList(reinterpret_cast<intptr_t>(&local)),
       QyDbObjectId()},
      {"an erased entity", NumberList(erased.asOldId()), QyDbObjectId()},
      {"a live entity", NumberList(live.asOldId()), live},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvPropEdit::ArgumentEntity(c.list), c.expected) << c.what;
    // Each case's list is released once, after its check; the first case passes null here.
    Kv::qyutRelRb(c.list);
  }
}

TEST_F(PropEditCommands, TheEditorFunctionRefusesAnyAddressButTheHandedOverText) {
  // Neither a missing list nor one without items names a text, so both return false before any
  // dialog could wait for input.
  EXPECT_FALSE(KvPropEdit::ShowMTextDialogFunction(nullptr, nullptr));
  KvResbuf empty;
  EXPECT_FALSE(KvPropEdit::ShowMTextDialogFunction(&empty, nullptr));

  QyDbMText handed;
  QyDbMText other;
  const auto address = [](QyDbMText* text) {
    // The pointer passes through intptr_t to reach the 64-bit integer that a list item carries.
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(text));
  };
  EXPECT_EQ(KvHandedMText::Find(address(&handed)), nullptr);
  {
    // The mark lasts as long as this object: the address is found inside the braces and is unknown
    // again after them.
    const KvHandedMText mark(&handed);
    EXPECT_EQ(KvHandedMText::Find(address(&handed)), &handed);
    EXPECT_EQ(KvHandedMText::Find(address(&other)), nullptr);
    EXPECT_EQ(KvHandedMText::Find(0), nullptr);
    {
      // A nested mark replaces the outer one instead of joining it, so for this block only the
      // inner text is found.
      const KvHandedMText inner(&other);
      EXPECT_EQ(KvHandedMText::Find(address(&other)), &other);
      EXPECT_EQ(KvHandedMText::Find(address(&handed)), nullptr);
    }
    EXPECT_EQ(KvHandedMText::Find(address(&handed)), &handed);  // the outer mark is back
    KvResbuf foreign;
    // This is the address of a real, living text, yet it is refused because the mark in force
    // names another one.
    foreign.AddObjectId(address(&other));
    KvResbuf reply;
    EXPECT_FALSE(KvPropEdit::ShowMTextDialogFunction(&foreign, &reply));
    // A refusal leaves the reply without items, so a caller can't mistake it for an edited text.
    EXPECT_EQ(reply.GetCount(), 0);
  }
  EXPECT_EQ(KvHandedMText::Find(address(&handed)), nullptr);
}

// The positions are 0 contents, 1 height, 2 colour, 3 style name and 4 the flag. A value of the
// wrong type does not shift the ones after it: here item 0 is a real, yet 4.5 is still read as the
// height.
TEST_F(PropEditCommands, TheListedValuesAreReadByPositionAndAWrongTypeLeavesOneUnset) {
  KvResbuf input;
  input.AddDouble(1.5);  // a real where the contents belong
  input.AddDouble(4.5);
  input.AddLong(3);
  input.AddString(_T("Standard"));
  input.AddLong(1);
  QyDbMText text;
  bool flag = false;
  KvPropEdit::ReadMTextDialogInput(input, text, flag);
  EXPECT_EQ(text.contents(), CString());
  EXPECT_DOUBLE_EQ(text.textHeight(), 4.5);
  EXPECT_EQ(text.colorIndex(), 3);
  QyDbObjectId standard;
  {
    // The expected id is looked up by name in the current drawing's style table, since ids differ
    // from one drawing to the next.
    QyDbObjectPointer<QyDbTextStyleTable> styles(Kv::qydbCurDwg()->textStyleTableId(),
                                                 QyDb::kForRead);
    ASSERT_EQ(styles.openStatus(), Qycore::eOk);
    ASSERT_EQ(styles->getAt(_T("Standard"), standard), Qycore::eOk);
  }
  EXPECT_EQ(text.textStyle(), standard);
  EXPECT_TRUE(flag);

  KvResbuf second;
  second.AddString(_T("abc"));
  second.AddString(_T("tall"));    // not a real: the height stays
  second.AddString(_T("red"));     // not an integer: the colour stays
  second.AddString(_T("NoSuch"));  // no such style: none applied
  QyDbMText plain;
  // The untouched values come from a fresh text, so the test does not depend on what the defaults
  // are.
  const double height = plain.textHeight();
  const uint16_t color = plain.colorIndex();
  // The flag is still true from the first list, so the false checked below shows that the reader
  // writes it even when the item is absent.
  KvPropEdit::ReadMTextDialogInput(second, plain, flag);
  EXPECT_EQ(plain.contents(), CString(_T("abc")));
  EXPECT_DOUBLE_EQ(plain.textHeight(), height);
  EXPECT_EQ(plain.colorIndex(), color);
  EXPECT_TRUE(plain.textStyle().isNull());
  EXPECT_FALSE(flag);  // no fifth item
}

TEST_F(PropEditCommands, TheReplyListsContentsHeightColourAndStyleName) {
  QyDbObjectId standard;
  {
    QyDbObjectPointer<QyDbTextStyleTable> styles(Kv::qydbCurDwg()->textStyleTableId(),
                                                 QyDb::kForRead);
    ASSERT_EQ(styles.openStatus(), Qycore::eOk);
    ASSERT_EQ(styles->getAt(_T("Standard"), standard), Qycore::eOk);
  }
  struct Case {
    const char* what;
    QyDbObjectId style;
    CString name;
  };
  const std::vector<Case> cases = {{"a styled text", standard, _T("Standard")},
                                   {"a text of no style", QyDbObjectId(), CString()}};
  for (const Case& c : cases) {
    QyDbMText text;
    (void)text.setContents(_T("第一行"));
    (void)text.setTextHeight(2.5);
    (void)text.setColorIndex(5);
    // The second case skips the setter and keeps the null style of a new text.
    if (!c.style.isNull()) (void)text.setTextStyle(c.style);
    KvResbuf reply;
    KvPropEdit::WriteMTextDialogReply(text, reply);
    // The count is 4 even without a style: the name is then an empty string and not a missing
    // item, so readers can rely on the positions. The assertion stops the test before items are
    // read from a shorter list.
    ASSERT_EQ(reply.GetCount(), 4) << c.what;
    CString contents, name;
    double height = 0;
    int32_t color = 0;
    EXPECT_TRUE(reply.AtString(0, contents) && contents == _T("第一行")) << c.what;
    EXPECT_TRUE(reply.AtDouble(1, height) && height == 2.5) << c.what;
    EXPECT_TRUE(reply.AtLong(2, color) && color == 5) << c.what;
    EXPECT_TRUE(reply.AtString(3, name)) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
  }
}

TEST_F(PropEditCommands, TheModuleAttachesOnceAndItsResourcesAreCurrentForAScope) {
  // Only the address matters: it serves as an instance handle that equals no other handle in the
  // test.
  int instance = 0;
  KvPropEdit::CQyExtensionModule module;
  // Taken before attaching, because the module is expected to report this handle as the default
  // one, and the scope has to restore it at the end.
  const HINSTANCE before = AfxGetResourceHandle();
  EXPECT_TRUE(module.Attach(&instance));
  EXPECT_FALSE(module.Attach(nullptr));  // already attached: the first instance stays
  EXPECT_EQ(module.moduleResource(), &instance);
  EXPECT_EQ(module.defaultResource(), before);
  module.Detach();
  EXPECT_FALSE(module.attached());

  // This is the shared module object, not the local one above, and it may have no instance. The
  // scope then falls back to the dialog templates' own resources, which is why the expectation has
  // two branches.
  const HINSTANCE own = KvPropEdit::CQyExtensionModule::Get().moduleResource();
  {
    const KvPropEdit::KvModuleResourceScope scope;
    EXPECT_EQ(AfxGetResourceHandle(),
              own != nullptr ? own : KvPropEdit::PropEditDialogTemplates::Resources());
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace
