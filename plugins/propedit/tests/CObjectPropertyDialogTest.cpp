// The property palette of a control: its grid and type list over a selection, narrowing to one
// type, merged values, the keys it keeps, the hidden pane, its layout and which
// grid reports it passes on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/InputInjector.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/WinMessage.h"
#include "plugins/propedit/CKvGridColorProperty.h"
#include "plugins/propedit/CKvGridVertexCoordProperty.h"
#include "plugins/propedit/CKvGridVertexProperty.h"
#include "plugins/propedit/CKvGridVertexWidthProperty.h"
#include "plugins/propedit/CDynamicDrawPoint.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CObjectPropertyDialogContainer.h"
#include "plugins/propedit/KvPaletteEntries.h"
#include "plugins/propedit/PropEditCommandRow.h"
#include "cadapi/editor/QyApDocManager.h"
#include "plugins/propedit/CObjectPropertyManager.h"
#include "plugins/propedit/RegisterPropertyProviders.h"

using KvPropEdit::CObjectPropertyDialog;

namespace {

// Takes the pane so that the control's property window exists; the palette is made by hand.
class PaneTaker : public IKvObjectProperty {
 public:
  int CreatePropertyEditWindow(CWnd*, COcxDlg*) override { return 1; }
  int MovePropertyEditWindow(const RECT&, COcxDlg*) override { return 1; }
  int UpdatePropertyEditWindow(COcxDlg*) override { return 1; }
};

// What the palette's commands were handed: the items of each call's argument list.
struct Sent {
  CString command;
  std::vector<short> types;
  std::vector<void*> values;
};
// The one list shared by the recording commands and the tests. It outlives each test, so the
// fixture empties it on the way in and on the way out.
std::vector<Sent>& SentCalls() {
  static std::vector<Sent> calls;
  return calls;
}
void Record(const TCHAR* command) {
  Sent sent{command, {}, {}};
  for (resbuf* item = Kv::qyedGetArgs(); item != nullptr; item = item->rbnext) {
    sent.types.push_back(item->restype);
    // Only an object id item has its number kept; any other type gets a null, so that `types` and
    // `values` stay the same length and index alike.
    sent.values.push_back(item->restype == KvRb::kObjectId
                              ? reinterpret_cast<void*>(item->resval.mnLongPtr)
                              : nullptr);
  }
  SentCalls().push_back(sent);
}
void RecordEdit() { Record(_T("Kv_MProperties")); }
void RecordPick() { Record(_T("Kv_CoordProperties")); }
const wchar_t kProbeGroup[] = L"PALETTEPROBE";
// A command that reports a grid change while it runs.
CMFCPropertyGridProperty* g_changedWhileRunning = nullptr;
// Counts the runs, so that a test can tell a dropped report from a command that did not run at
// all.
int g_busyRuns = 0;
void ReportWhileRunning() {
  ++g_busyRuns;
  if (g_changedWhileRunning != nullptr)
    g_changedWhileRunning->GetGrid()->OnPropertyChanged(g_changedWhileRunning);
}

// The fixture sets up a control whose property pane is shown and a palette made by hand for it. By
// default the palette's two commands are replaced by recorders, so a test sees what would be sent
// without any entity being changed; tests of the real commands swap them in themselves.
class Palette : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    KvDraw::EnablePropertyEditWindow(true);
    // The taker is registered before the control is made and its pane shown, since the checks
    // below need a property window that exists.
    KvDraw::RegistPropertyEditReactor(&taker);
    KvPropEdit::RegisterPropertyProviders();
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::ShowPropertyEditWindow(control, 1);
    ASSERT_EQ(KvDraw::IsShowPropertyEditWindow(control), 1);
    palette = std::make_unique<CObjectPropertyDialog>(control);
    ASSERT_TRUE(palette->Create(CObjectPropertyDialog::kTemplateId, &host));
    // Drops whatever was recorded before the test body starts, so the tests can compare exact call
    // counts.
    SentCalls().clear();
    // Flag 0x8000000 keeps the selection as the palette's own commands do.
    Kv::qyedRegCmds()->addCommand(kProbeGroup, L"Kv_MProperties", L"Kv_MProperties", 0x8000000,
                                  &RecordEdit);
    Kv::qyedRegCmds()->addCommand(kProbeGroup, L"Kv_CoordProperties", L"Kv_CoordProperties",
                                  0x8000000, &RecordPick);
  }
  void TearDown() override {
    (void)Kv::qyedRegCmds()->removeGroup(kProbeGroup);
    SentCalls().clear();
    // The palette goes before the control it was made for, which the base class takes down last.
    palette.reset();
    // The taker is a member of the fixture, so the registered pointer must be removed before the
    // fixture is destroyed.
    KvDrawData::Get().propertyEditReactors->RemoveReactor(&taker);
    KvDraw::EnablePropertyEditWindow(false);
    ControlTest::TearDown();
  }
  // Appends the entity to model space and closes it, so that the palette can open it afterwards.
  // The layer is set while the entity is still open from the append; without a name it keeps its
  // default.
  QyDbObjectId Add(QyDbEntity* entity, const TCHAR* layer = nullptr) {
    QyDbDatabase* database = KvDraw::GetDatabase(control);
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    if (layer != nullptr) entity->setLayer(layer);
    entity->close();
    return id;
  }
  // Line(0) runs from (0,0,0) to (10,5,0) and Line(20) from (20,0,0) to (30,5,0): the X values
  // differ while the Y values agree, which the tests of merged values rely on.
  QyDbObjectId Line(double x) {
    return Add(new QyDbLine(QyGePoint3d(x, 0, 0), QyGePoint3d(x + 10, 5, 0)));
  }
  QyDbObjectId Circle() {
    return Add(new QyDbCircle(QyGePoint3d(1, 2, 0), QyGeVector3d(0, 0, 1), 3));
  }
  // An empty list stands for no selection and rebuilds the palette too.
  void Select(const std::vector<QyDbObjectId>& ids) {
    QyArray<QyDbObjectId> array;
    for (const QyDbObjectId& id : ids) array.append(id);
    palette->SetSelection(array);
  }
  // The top level of the grid holds the categories; the values lie one level below.
  std::vector<CString> Categories() const {
    std::vector<CString> out;
    for (int i = 0; i < palette->Grid().GetPropertyCount(); ++i)
      out.push_back(palette->Grid().GetProperty(i)->GetName());
    return out;
  }
  std::vector<CString> TypeLines() const {
    std::vector<CString> out;
    for (int i = 0; i < palette->TypeCombo().GetCount(); ++i) {
      CString text;
      palette->TypeCombo().GetLBText(i, text);
      out.push_back(text);
    }
    return out;
  }
  // The first value entry of the name, searched through every category.
  CMFCPropertyGridProperty* Entry(const CString& name) const {
    for (int i = 0; i < palette->Grid().GetPropertyCount(); ++i) {
      CMFCPropertyGridProperty* category = palette->Grid().GetProperty(i);
      for (int j = 0; j < category->GetSubItemsCount(); ++j)
        if (category->GetSubItem(j)->GetName() == name) return category->GetSubItem(j);
    }
    return nullptr;
  }
  void ChooseType(int line) {
    palette->TypeCombo().SetCurSel(line);
    // Setting the selection of a combo box by code sends no notification, so the one a user's
    // choice would cause is sent by hand.
    palette->SendMessage(WM_COMMAND, MAKEWPARAM(CObjectPropertyDialog::kTypeComboId, CBN_SELCHANGE),
                         0);
  }

  QyDbObjectId Polyline(int vertices) {
    auto* polyline = new QyDbPolyline();
    // Vertex i lies at (10i, i²), which gives each vertex its own coordinates: index 2 is (20, 4).
    for (int i = 0; i < vertices; ++i)
      polyline->addVertexAt(static_cast<unsigned>(i), QyGePoint2d(i * 10.0, i * i * 1.0));
    return Add(polyline);
  }
  // Reports the entry's change as the grid does.
  void Change(CMFCPropertyGridProperty* entry, const CString& text) {
    // Setting the value alone reports nothing; the call after it is what starts the palette's
    // handling.
    entry->SetValue(COleVariant(text));
    palette->Grid().OnPropertyChanged(entry);
  }

  PaneTaker taker;
  COcxDlg* control = nullptr;
  std::unique_ptr<CObjectPropertyDialog> palette;
};

// Even without a selection the grid is not empty: it keeps one category with a read-only entry.
TEST_F(Palette, NothingSelectedShowsTheVersionAndNoChoice) {
  Select({});
  EXPECT_EQ(Categories(), std::vector<CString>{CString(L"基本")});
  CMFCPropertyGridProperty* version = Entry(L"版本号");
  ASSERT_NE(version, nullptr);
  EXPECT_FALSE(version->IsEnabled());
  EXPECT_FALSE(version->FormatProperty().IsEmpty());
  EXPECT_EQ(TypeLines(), std::vector<CString>{CString(L"无选择")});
  EXPECT_EQ(palette->TypeCombo().GetCurSel(), 0);
}

TEST_F(Palette, TypeListCountsClassesAndNarrowsTheGrid) {
  // Two lines and a circle give three list lines: one for all three entities and one for each of
  // the two classes.
  Select({Line(0), Line(20), Circle()});
  const std::vector<CString> lines = TypeLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], CString(L"全部(3)"));
  EXPECT_EQ(palette->TypeCombo().GetItemData(0), 0u);
  EXPECT_EQ(palette->TypeCombo().GetCurSel(), 0);
  int circleLine = -1;
  for (int i = 1; i < 3; ++i) {
    // A position above 0 means that some text, the class's name, stands before the count.
    EXPECT_TRUE(lines[i].Find(L"(2)") > 0 || lines[i].Find(L"(1)") > 0) << lines[i].GetString();
    // The circle's line is found by its count of 1, so the test depends neither on the class's
    // shown name nor on its place in the sorted list.
    if (lines[i].Find(L"(1)") > 0) circleLine = i;
  }
  ASSERT_GT(circleLine, 0);
  // The list is sorted by text.
  EXPECT_LT(lines[1].CompareNoCase(lines[2]), 0);
  // Kept to show that going back to the line for all entities restores the whole grid.
  const size_t allCategories = Categories().size();
  // Mixed classes share only the levels every one of them has.
  EXPECT_EQ(Entry(L"开始点X"), nullptr);

  ChooseType(circleLine);
  EXPECT_NE(Entry(L"半径"), nullptr);
  EXPECT_EQ(Entry(L"开始点X"), nullptr) << "only the circle's rows stay";
  EXPECT_EQ(TypeLines(), lines) << "narrowing keeps the type list";
  // Both classes stay remembered although the grid now shows the circle alone; the way back to all
  // entities depends on it.
  EXPECT_EQ(palette->SavedTypes().size(), 2u);

  ChooseType(0);
  EXPECT_EQ(Categories().size(), allCategories);
  EXPECT_EQ(TypeLines(), lines);
  EXPECT_EQ(palette->TypeCombo().GetCurSel(), 0);
}

TEST_F(Palette, DifferingValuesShowVariesFirstInTheirLists) {
  // The start points are (0,0,0) and (20,0,0), so X varies while Y is shown as the common value.
  Select({Line(0), Line(20)});
  CMFCPropertyGridProperty* startX = Entry(L"开始点X");
  ASSERT_NE(startX, nullptr);
  EXPECT_EQ(startX->FormatProperty(), CString(L"*多种*"));
  CMFCPropertyGridProperty* startY = Entry(L"开始点Y");
  ASSERT_NE(startY, nullptr);
  EXPECT_EQ(startY->FormatProperty(), CString(L"0.000"));
  CMFCPropertyGridProperty* layer = Entry(L"图层");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->FormatProperty(), CString(L"0")) << "both lie on layer 0";
  ASSERT_GE(layer->GetOptionCount(), 1);
  // With equal values the list begins with a real layer; the text for differing values must not be
  // offered as a choice.
  EXPECT_NE(CString(layer->GetOption(0)), CString(L"*多种*"));

  // Both lines still have the colour they were created with. The cast to a reference throws if the
  // entry is of another class, which fails the test.
  EXPECT_FALSE(dynamic_cast<KvPropEdit::CKvGridColorProperty&>(*Entry(L"颜色")).varies);

  auto* red = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
  red->setColorIndex(1);
  // The same pair of classes as before, but one line now has colour index 1, so only the compared
  // value changes the outcome.
  Select({Line(0), Add(red)});
  auto* colour = dynamic_cast<KvPropEdit::CKvGridColorProperty*>(Entry(L"颜色"));
  ASSERT_NE(colour, nullptr);
  EXPECT_TRUE(colour->varies);
  EXPECT_EQ(colour->FormatProperty(), CString(L"*多种*"));
}

// Enter (13) and Escape (27) would by default end a dialog with OK or Cancel. True means that the
// message was consumed and does not get that far.
TEST_F(Palette, EnterAndEscapeDoNotCloseIt) {
  for (WPARAM key : {WPARAM{13}, WPARAM{27}}) {
    MSG msg{};
    msg.hwnd = palette->Grid().GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(palette->PreTranslateMessage(&msg)) << key;
  }
  // An ordinary letter must pass through, or nothing could be typed into the grid.
  MSG other{};
  other.message = WM_KEYDOWN;
  other.wParam = 'A';
  EXPECT_FALSE(palette->PreTranslateMessage(&other));
}

TEST_F(Palette, HiddenPaneEmptiesTheGridAndShowingRebuildsIt) {
  Select({Line(0)});
  ASSERT_GT(palette->Grid().GetPropertyCount(), 0);
  const std::vector<CString> lines = TypeLines();
  // Sends the close button's click as its command message, taking the same path as a user's click.
  palette->SendMessage(WM_COMMAND, MAKEWPARAM(CObjectPropertyDialog::kCloseButtonId, BN_CLICKED),
                       0);
  EXPECT_EQ(KvDraw::IsShowPropertyEditWindow(control), 0);
  // Hiding only changes the state of the pane; it is the following refresh that is checked to
  // empty the grid.
  palette->Refresh(nullptr);
  EXPECT_EQ(palette->Grid().GetPropertyCount(), 0);
  // The manager's order of categories has to be emptied with the grid, so that no old category is
  // left for the next build.
  EXPECT_TRUE(palette->Manager()->categoryOrder.empty());
  EXPECT_EQ(TypeLines(), lines) << "the type list keeps its old lines";
  KvDraw::ShowPropertyEditWindow(control, 1);
  palette->Refresh(nullptr);
  EXPECT_NE(Entry(L"开始点X"), nullptr);
}

// Entries and rows travel through messages and commands as bare addresses, so each one has to be
// matched against the entries a palette has now before it is used.
TEST_F(Palette, OnlyItsOwnLiveEntriesAreReported) {
  Select({Line(0)});
  CMFCPropertyGridProperty* startX = Entry(L"开始点X");
  ASSERT_NE(startX, nullptr);
  EXPECT_EQ(CObjectPropertyDialog::FindOwner(startX), palette.get());
  // The entry's data holds the address of its row.
  auto* row = reinterpret_cast<KvPropEdit::CObjectPropertyData*>(startX->GetData());
  EXPECT_EQ(CObjectPropertyDialog::FindOwner(startX, row), palette.get());
  // A real entry that was put into no grid: valid memory, yet not the palette's.
  CMFCPropertyGridProperty stranger(_T("X"), COleVariant(_T("1")));
  EXPECT_EQ(CObjectPropertyDialog::FindOwner(&stranger), nullptr);
  // A live entry paired with a wrong row is refused too. The address passed here is not that of a
  // row, so the lookup may only compare it.
  EXPECT_EQ(CObjectPropertyDialog::FindOwner(
                startX, reinterpret_cast<const KvPropEdit::CObjectPropertyData*>(&stranger)),
            nullptr);
  // The commands look the entry and its row up by number.
  CMFCPropertyGridProperty* found = nullptr;
  KvPropEdit::CObjectPropertyData* foundRow = nullptr;
  EXPECT_TRUE(KvPropEdit::KvPaletteEntries::Find(reinterpret_cast<int64_t>(startX),
                                                 reinterpret_cast<int64_t>(row), found, foundRow));
  EXPECT_EQ(found, startX);
  // Taken before the rebuild. From then on the old entry is used as an address to look up and must
  // not be dereferenced.
  const int64_t stale = reinterpret_cast<int64_t>(startX);
  const CMFCPropertyGridProperty* staleEntry = startX;
  Select({});
  EXPECT_EQ(CObjectPropertyDialog::FindOwner(staleEntry), nullptr)
      << "a rebuild retires the entries";
  EXPECT_FALSE(KvPropEdit::KvPaletteEntries::FindEntry(stale, found, foundRow));
  // A report of a stranger is dropped without reaching the command runner.
  EXPECT_EQ(palette->SendMessage(AFX_WM_PROPERTY_CHANGED, CObjectPropertyDialog::kGridId,
                                 reinterpret_cast<LPARAM>(&stranger)),
            0);
}

TEST_F(Palette, AnEditGoesToTheDocumentWithItsEntryAndRow) {
  Select({Line(0)});
  CMFCPropertyGridProperty* endX = Entry(L"结束点X");
  ASSERT_NE(endX, nullptr);
  EXPECT_EQ(endX->FormatProperty(), CString(L"10.000"));
  // The line ends at X = 10, so 25 is a real change. The recorder stands in for the command, and
  // the entity keeps its old value.
  Change(endX, L"25");
  ASSERT_EQ(SentCalls().size(), 1u);
  const Sent& sent = SentCalls()[0];
  EXPECT_EQ(sent.command, CString(L"Kv_MProperties"));
  // The command receives exactly two items, first the entry and then its row, both passed as
  // object id numbers.
  ASSERT_EQ(sent.types, (std::vector<short>{KvRb::kObjectId, KvRb::kObjectId}));
  EXPECT_EQ(sent.values[0], static_cast<void*>(endX));
  EXPECT_EQ(sent.values[1], reinterpret_cast<void*>(endX->GetData()));
}

// Choosing a vertex only selects what the coordinate and width entries show; it is no edit of the
// polyline, so no command may be sent.
TEST_F(Palette, VertexChoiceMovesTheMarkerAndSendsNothing) {
  Select({Polyline(4)});
  auto* selector = dynamic_cast<KvPropEdit::CKvGridVertexProperty*>(Entry(L"顶点"));
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->FormatProperty(), CString(L"1"));
  // One option for each vertex, numbered from 1, so the option at index 3 reads "4".
  ASSERT_EQ(selector->GetOptionCount(), 4);
  EXPECT_EQ(CString(selector->GetOption(3)), CString(L"4"));
  ASSERT_NE(selector->xProperty, nullptr);
  ASSERT_NE(selector->endWidthProperty, nullptr);
  // Building the grid shows vertex 1 but places no marker; that waits for a choice.
  EXPECT_EQ(palette->VertexMarker(), nullptr);

  // Choice 3 is index 2 of the polyline, at (2 * 10, 2 * 2) = (20, 4).
  Change(selector, L"3");
  EXPECT_TRUE(SentCalls().empty());
  ASSERT_NE(palette->VertexMarker(), nullptr);
  EXPECT_TRUE(palette->VertexMarker()->visible);
  EXPECT_DOUBLE_EQ(palette->VertexMarker()->point.x, 20.0);
  EXPECT_DOUBLE_EQ(palette->VertexMarker()->point.y, 4.0);
  EXPECT_EQ(selector->xProperty->FormatProperty(), CString(L"20.000"));
  EXPECT_EQ(selector->yProperty->FormatProperty(), CString(L"4.000"));
  EXPECT_EQ(selector->startWidthProperty->FormatProperty(), CString(L"0.000"));

  // Numbers out of range or not numbers change nothing.
  for (const wchar_t* bad : {L"0", L"5", L"x1", L""}) {
    // With four vertices, 0 and 5 lie just outside the range 1 to 4. The X entry keeping 20.000
    // shows that the last good choice stays in force.
    Change(selector, bad);
    EXPECT_EQ(selector->xProperty->FormatProperty(), CString(L"20.000")) << bad;
  }
  EXPECT_TRUE(SentCalls().empty());
  // A rebuild takes the marker away.
  palette->Refresh(nullptr);
  EXPECT_EQ(palette->VertexMarker(), nullptr);
}

TEST_F(Palette, TooManyVerticesShowNoVertexEntries) {
  // Far more vertices than the other tests use; the selector then shows a message without options,
  // and the coordinate entries are not made at all.
  Select({Polyline(3000)});
  CMFCPropertyGridProperty* selector = Entry(L"顶点");
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->FormatProperty(), CString(L"端点数太多"));
  EXPECT_EQ(selector->GetOptionCount(), 0);
  EXPECT_EQ(Entry(L"顶点X"), nullptr);
}

TEST_F(Palette, TheDeferredColourDialogCommitsATrueColour) {
  Select({Line(0)});
  auto* colour = dynamic_cast<KvPropEdit::CKvGridColorProperty*>(Entry(L"颜色"));
  ASSERT_NE(colour, nullptr);
  ASSERT_TRUE(palette->Grid().EditItem(colour));
  // The entry has to be in editing, with its combo box open, before the message about another
  // colour arrives.
  ASSERT_NE(colour->GetComboWnd(), nullptr);
  palette->SendMessage(KvPropEdit::WM_PE_OTHERCOLOR, 0, reinterpret_cast<LPARAM>(colour));
  // The message only remembers the entry; the dialog is opened later, when the timer fires.
  EXPECT_EQ(palette->PendingColorEditor(), colour);
  EXPECT_TRUE(SentCalls().empty()) << "the dialog waits for its timer";
  UiDialogScript script;
  // The script must be ready before the timer message: the modal dialog runs inside that
  // SendMessage, which returns only after the dialog has ended.
  script.Then([](CDialog& dialog) {
    static_cast<CColorDialog&>(dialog).UiSetColor(RGB(10, 200, 30));
    dialog.EndDialog(IDOK);
  });
  // Sent by hand, so the test does not wait for the real timer.
  palette->SendMessage(WM_TIMER, CObjectPropertyDialog::kColorTimer, 0);
  EXPECT_EQ(script.Unexpected(), 0u);
  // The remembered entry is cleared once handled, so a further timer message finds nothing to do.
  EXPECT_EQ(palette->PendingColorEditor(), nullptr);
  ASSERT_EQ(SentCalls().size(), 1u);
  EXPECT_EQ(SentCalls()[0].values[0], static_cast<void*>(colour));
  EXPECT_TRUE(colour->color.isByColor());
  // The mask compares the three colour bytes only and ignores the top one. RGB(10, 200, 30) is
  // 0x1EC80A, with red in the lowest byte.
  EXPECT_EQ(colour->rgb & 0xFFFFFFu, static_cast<uint32_t>(RGB(10, 200, 30)));
  EXPECT_FALSE(colour->varies);
}

// Like the colour dialog, a pick is put off: the message remembers the entry and the timer runs
// the command.
TEST_F(Palette, APickedPointIsShownThroughItsGroup) {
  Select({Line(0)});
  CMFCPropertyGridProperty* startX = Entry(L"开始点X");
  ASSERT_NE(startX, nullptr);
  palette->SendMessage(KvPropEdit::WM_PE_PICKPOINT, 0, reinterpret_cast<LPARAM>(startX));
  EXPECT_EQ(palette->PendingCoordEditor(), startX);
  palette->SendMessage(WM_TIMER, CObjectPropertyDialog::kPickTimer, 0);
  EXPECT_EQ(palette->PendingCoordEditor(), nullptr);
  // Further calls may follow the pick, so only the first one is checked.
  ASSERT_GE(SentCalls().size(), 1u);
  EXPECT_EQ(SentCalls()[0].command, CString(L"Kv_CoordProperties"));
  // The pick command gets the entry alone, where the edit command also gets the row.
  EXPECT_EQ(SentCalls()[0].types, std::vector<short>{KvRb::kObjectId});
  EXPECT_EQ(SentCalls()[0].values[0], static_cast<void*>(startX));
}

TEST_F(Palette, ATypedEndXIsWrittenByTheEditCommandAndOneUndoRestoresIt) {
  (void)Kv::qyedRegCmds()->removeGroup(kProbeGroup);
  // The recorders were removed first because they hold the same command names; otherwise the edit
  // would be recorded instead of written.
  KvPropEdit::RegisterPropEditCommands();
  const QyDbObjectId id = Line(0);
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  ASSERT_NE(database->imp()->UndoController(), nullptr);
  // Recording starts only after the line was added, and the history is then cleared. The edit is
  // therefore the one thing to undo, and a single U must not take the line away.
  database->imp()->UndoController()->SetRecordUndo(true);
  KvDraw::ClearUndoData(control);
  Select({id});
  CMFCPropertyGridProperty* endX = Entry(L"结束点X");
  ASSERT_NE(endX, nullptr);
  Change(endX, L"25");
  // Opens the line afresh for each call and closes it on return, so it does not stand in the way
  // of the commands. The point given on failure matches none of the expected values, so a failed
  // open fails the check.
  auto endPoint = [&id] {
    QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
    return line.openStatus() == Qycore::eOk ? line->endPoint() : QyGePoint3d(-1, -1, -1);
  };
  EXPECT_DOUBLE_EQ(endPoint().x, 25.0);
  EXPECT_DOUBLE_EQ(endPoint().y, 5.0) << "only X changes";
  // The rebuild reads the written value back.
  palette->Refresh(nullptr);
  // The refresh has replaced the entries, so the old pointer is stale and the entry must be looked
  // up again.
  endX = Entry(L"结束点X");
  ASSERT_NE(endX, nullptr);
  EXPECT_EQ(endX->FormatProperty(), CString(L"25.000"));
  EXPECT_TRUE(KvDraw::HasUndo(control));
  QyApDocument* document = Kv::qyDocManager()->document(database);
  // The checks that follow expect the undo to have been carried out by the time this call returns.
  Kv::qyDocManager()->sendStringToExecute(document, _T("U"), true, false, false);
  EXPECT_DOUBLE_EQ(endPoint().x, 10.0);
  EXPECT_DOUBLE_EQ(endPoint().y, 5.0);
  (void)Kv::qyedRegCmds()->removeGroup(KvPropEdit::kCommandGroup);
}

TEST_F(Palette, APointPickedThroughTheButtonIsWrittenWhole) {
  (void)Kv::qyedRegCmds()->removeGroup(kProbeGroup);
  KvPropEdit::RegisterPropEditCommands();
  const QyDbObjectId id = Line(0);
  Select({id});
  CMFCPropertyGridProperty* startX = Entry(L"开始点X");
  ASSERT_NE(startX, nullptr);
  // The answer is queued before the pick starts, because the command asks for its point while the
  // timer message is still being handled.
  InputInjector input(control->GetDocument()->GetViewWindow(),
                      control->GetDocument()->GetCmdFace()->GetWindow());
  input.SetExhaustedHandler([](const char*) {});
  // No Z is typed, and the expected start point has Z = 0.
  input.Text(L"7,8").Enter();
  palette->SendMessage(KvPropEdit::WM_PE_PICKPOINT, 0, reinterpret_cast<LPARAM>(startX));
  palette->SendMessage(WM_TIMER, CObjectPropertyDialog::kPickTimer, 0);
  QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
  ASSERT_EQ(line.openStatus(), Qycore::eOk);
  // The button belonged to the X entry, yet Y changes from 0 to 8 as well: a pick writes the whole
  // point, unlike a typed coordinate.
  EXPECT_EQ(line->startPoint(), QyGePoint3d(7, 8, 0));
  EXPECT_EQ(line->endPoint(), QyGePoint3d(10, 5, 0));
  line.close();
  (void)Kv::qyedRegCmds()->removeGroup(KvPropEdit::kCommandGroup);
}

TEST_F(Palette, TheDialogsColourIsStoredOnTheEntityAsATrueColour) {
  (void)Kv::qyedRegCmds()->removeGroup(kProbeGroup);
  KvPropEdit::RegisterPropEditCommands();
  const QyDbObjectId id = Line(0);
  Select({id});
  auto* colour = dynamic_cast<KvPropEdit::CKvGridColorProperty*>(Entry(L"颜色"));
  ASSERT_NE(colour, nullptr);
  ASSERT_TRUE(palette->Grid().EditItem(colour));
  // As in the test with the recorders, this only notes the entry; the script set up next answers
  // the dialog that the timer opens.
  palette->SendMessage(KvPropEdit::WM_PE_OTHERCOLOR, 0, reinterpret_cast<LPARAM>(colour));
  UiDialogScript script;
  script.Then([](CDialog& dialog) {
    static_cast<CColorDialog&>(dialog).UiSetColor(RGB(250, 20, 90));
    dialog.EndDialog(IDOK);
  });
  palette->SendMessage(WM_TIMER, CObjectPropertyDialog::kColorTimer, 0);
  EXPECT_EQ(script.Unexpected(), 0u);
  // Reads the entity itself rather than the grid entry, so the check covers the write by the real
  // command.
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  ASSERT_EQ(entity.openStatus(), Qycore::eOk);
  EXPECT_TRUE(entity->color().isByColor());
  // Three different components, so that swapped channels would show.
  EXPECT_EQ(entity->color().red(), 250);
  EXPECT_EQ(entity->color().green(), 20);
  EXPECT_EQ(entity->color().blue(), 90);
  entity.close();
  (void)Kv::qyedRegCmds()->removeGroup(KvPropEdit::kCommandGroup);
}

// The probe command reports a grid change from inside its own run, the moment at which the palette
// must not start another command.
TEST_F(Palette, ReportsWhileACommandRunsAreDropped) {
  Select({Line(0)});
  CMFCPropertyGridProperty* endX = Entry(L"结束点X");
  ASSERT_NE(endX, nullptr);
  Kv::qyedRegCmds()->addCommand(kProbeGroup, L"PALETTEBUSY", L"PALETTEBUSY", 0x8000000,
                                &ReportWhileRunning);
  g_changedWhileRunning = endX;
  g_busyRuns = 0;
  QyApDocument* document = Kv::qyDocManager()->document(KvDraw::GetDatabase(control));
  Kv::qyDocManager()->sendStringToExecute(document, _T("PALETTEBUSY"), true, false, false);
  // Reset at once, so that no pointer to an entry outlives this test's grid.
  g_changedWhileRunning = nullptr;
  // Shows that the probe really ran; without this check an empty list of calls would prove
  // nothing.
  EXPECT_EQ(g_busyRuns, 1);
  EXPECT_TRUE(SentCalls().empty());
  // Idle again, the same report goes through.
  palette->Grid().OnPropertyChanged(endX);
  EXPECT_EQ(SentCalls().size(), 1u);
}

// The container's own palette per document, made for the control of the document's database.
class Container : public KvPropEdit::CObjectPropertyDialogContainer {
 public:
  using CObjectPropertyDialogContainer::createData;
};

TEST_F(Palette, TheContainerKeepsOnePalettePerDocumentUntilItGoes) {
  QyApDocument* document = Kv::qyDocManager()->document(KvDraw::GetDatabase(control));
  ASSERT_NE(document, nullptr);
  Container container;
  // The first request makes the palette; the second one below must return the same object, not a
  // new one.
  CObjectPropertyDialog* made = container.docData(document);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Control(), control);
  EXPECT_EQ(container.docData(document), made);
  EXPECT_EQ(container.createData(nullptr), nullptr) << "no document, no palette";
  // Called by hand in place of a real closing, so the document still exists and can be asked about
  // afterwards.
  container.documentToBeDestroyed(document);
  EXPECT_FALSE(container.hasData(document));
}

TEST_F(Palette, LayoutFollowsTheSize) {
  palette->RecalcLayout(300, 500);
  RECT button{}, grid{}, combo{};
  auto rect = [this](CWnd& w) {
    RECT r{};
    // Window rectangles come in screen coordinates and are converted, so the expected numbers are
    // relative to the palette.
    w.GetWindowRect(&r);
    palette->ScreenToClient(&r);
    return r;
  };
  button = rect(palette->CloseButton());
  // The button's height is the unit of the top row. If it were 20, the button would span 280 to
  // 300 and the list 10 to 270, with a gap of half a button on either side.
  const int h = button.bottom - button.top;
  EXPECT_EQ(button.left, 300 - h);
  EXPECT_EQ(button.right - button.left, h);
  combo = rect(palette->TypeCombo());
  EXPECT_EQ(combo.left, h / 2);
  EXPECT_EQ(combo.right, 300 - h - h / 2);
  grid = rect(palette->Grid());
  EXPECT_EQ(grid.left, 2);
  EXPECT_EQ(grid.top, combo.bottom + 2);
  // A margin of 2 on both sides leaves 300 - 4 = 296.
  EXPECT_EQ(grid.right - grid.left, 296);
  // The 4 is the gap of 2 below the type list plus the margin of 2 at the bottom edge.
  EXPECT_EQ(grid.bottom - grid.top, 500 - combo.bottom - 4);
  EXPECT_EQ(palette->CloseButton().GetTooltipText(), CString(L"关闭"));
}

}  // namespace
