// The layer tool in a control over a drawing made with ezdxf: its rows, the list's events
// (a press on the visibility cell toggles the layer and answers -1, a double click toggles
// twice, other kinds and columns do nothing), all layers off and on again with the button's
// texts, the inversion only while the panel is shown, and the colour dialog's choice (the
// colour the layer has already leaves the drawing unmodified). Saved as DXF, ezdxf reads the
// layers' off flags and colours.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/ui/CColorDialog.h"
#include "plugins/annotate/AnnotateRegistration.h"
#include "plugins/annotate/CLayerToolDialog.h"

namespace {

// Every layer: its name, 1 when off, its colour index and its true colour (-1 without one).
constexpr const char* kReader = R"PY(
for l in d.layers:
    rgb = l.rgb
    print('L' + l.dxf.name, 1 if l.is_off() else 0, abs(l.dxf.color),
          *(rgb if rgb is not None else (-1, -1, -1)))
)PY";

// Three layers for three cases: A has a plain colour index, B has a true colour over its index,
// and C starts switched off. Layer 0 is there without being added.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new()
d.layers.add('A', color=1)
b = d.layers.add('B', color=7)
b.rgb = (10, 20, 30)
d.layers.add('C', color=3).off()
m = d.modelspace()
m.add_line((0, 0), (10, 0), dxfattribs={'layer': 'A'})
m.add_line((0, 5), (10, 5), dxfattribs={'layer': 'B'})
d.saveas(sys.argv[1])
)PY";

// Opens the made drawing in a control and shows the panel over it, so each test starts with the
// panel visible and its list filled. The tests compare three views of a layer: the record (IsOff),
// the list (Image) and the saved file (SavedLayers).
class LayerTool : public DrawCommandTest {
 protected:
  LayerTool() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    annotate::RegisterAll();
    ASSERT_TRUE(OpenMade(folder->Write("layers.py", kDrawing), "layers.dxf"));
    // The panel is fetched for this control while the command is given none, so the two must agree
    // on which control is current.
    ASSERT_EQ(KvDraw::GetCurOcxHandle(), control);
    annotate::LayerToolCommand();
    panel = dynamic_cast<CLayerToolDialog*>(
        KvDraw::GetDockbarDialog(RUNTIME_CLASS(CLayerToolDialog), control));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CLayerToolDialog), control), 1);
  }
  // Rows are found by name, so the tests do not depend on the order of the list. A missing name
  // fails the test and gives row 0, which lets the caller carry on.
  int Row(const wchar_t* name) {
    for (int row = 0; row < panel->List().GetItemCount(); ++row)
      if (panel->List().GetItemText(row, CLayerToolDialog::kName) == name) return row;
    ADD_FAILURE() << "no row for " << CStringA(name).GetString();
    return 0;
  }
  QyDbObjectId Layer(const wchar_t* name) {
    QyDbObjectId id;
    // The row's item data holds the layer's id as an integer, and this turns it back into an id.
    id.setFromOldId(static_cast<int64_t>(panel->List().GetItemData(Row(name))));
    return id;
  }
  bool IsOff(const wchar_t* name) {
    // Asks the record in the drawing and not the list, so a list that has fallen behind shows up
    // as a difference from Image.
    QyDbObjectPointer<QyDbLayerTableRecord> layer(Layer(name), QyDb::kForRead);
    EXPECT_EQ(layer.openStatus(), Qycore::eOk);
    return layer.openStatus() == Qycore::eOk && layer->isOff();
  }
  int Image(const wchar_t* name) {
    return panel->List().GetItemImage(Row(name), CLayerToolDialog::kVisible);
  }
  // The event as the list sends it to the panel's window.
  LRESULT Send(int32_t kind, int row, int col) {
    // Double clicks and cell buttons each have their own pair of row and column fields; every
    // other kind uses the click pair. The event is a local whose address is sent, which works
    // because SendMessage returns only after the panel has answered.
    MyListEvent event;
    event.kind = kind;
    event.list = &panel->List();
    if (kind == MyListEvent::kDoubleClick) {
      event.doubleClickItem = row;
      event.doubleClickColumn = col;
    } else if (kind == MyListEvent::kButton) {
      event.buttonItem = row;
      event.buttonColumn = col;
    } else {
      event.clickItem = row;
      event.clickColumn = col;
    }
    return panel->SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&event), 0);
  }
  std::map<std::string, std::vector<double>> SavedLayers() {
    std::map<std::string, std::vector<double>> layers;
    // The reader prints L before each name, and substr(1) takes it off again: LA becomes A. The
    // numbers are the off flag at 0, the colour index at 1 and red, green and blue at 2 to 4.
    for (const Entity& e : Saved()) layers[e.type.substr(1)] = e.numbers;
    return layers;
  }
  CString ButtonText() {
    CString text;
    panel->GetDlgItem(CLayerToolDialog::kAllOffOn)->GetWindowText(text);
    return text;
  }
  CLayerToolDialog* panel = nullptr;
};

TEST_F(LayerTool, ListsEveryLayerWithItsVisibilityAndColour) {
  auto& list = panel->List();
  EXPECT_GE(list.GetItemCount(), 4);
  EXPECT_EQ(Image(L"A"), CLayerToolDialog::kOn);
  EXPECT_EQ(Image(L"C"), CLayerToolDialog::kOff);
  QyCmColor red;
  (void)red.setColor(static_cast<uint32_t>(list.GetItemData(Row(L"A"), CLayerToolDialog::kColor)));
  // A comes back as a colour index and B below as a true colour, so the single number in the
  // colour cell must keep the two kinds apart.
  EXPECT_EQ(red.colorIndex(), 1);
  QyCmColor b;
  (void)b.setColor(static_cast<uint32_t>(list.GetItemData(Row(L"B"), CLayerToolDialog::kColor)));
  EXPECT_TRUE(b.isByColor());
  EXPECT_EQ(RGB(b.red(), b.green(), b.blue()), RGB(10, 20, 30));
  EXPECT_EQ(list.GetGridCtrl().GetColumnCount(), 3);
  ASSERT_NE(list.GetImageList(), nullptr);
  EXPECT_EQ(list.GetImageList()->GetImageCount(), 2) << "the lit and the dark bulb";
}

// The answer -1 goes with a toggle, and 1 with an event that changed nothing.
TEST_F(LayerTool, ListEventsToggleOnlyTheVisibilityCell) {
  const struct {
    const char* what;
    int32_t kind;
    int col;
    LRESULT answer;
    bool off;
  } cases[] = {
      {"press on the visibility cell", MyListEvent::kLButtonDown, 1, -1, true},
      {"press on the name", MyListEvent::kLButtonDown, 0, 1, false},
      {"press on the colour", MyListEvent::kLButtonDown, 2, 1, false},
      {"double click on the visibility cell", MyListEvent::kDoubleClick, 1, -1, true},
      {"cell button on the visibility cell", MyListEvent::kButton, 1, 1, false},
      {"selection change", MyListEvent::kSelChange, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row of the table relies on A being on. Rows that toggle it send the event again below,
    // which turns it back on for the next one.
    ASSERT_FALSE(IsOff(L"A"));
    EXPECT_EQ(Send(c.kind, Row(L"A"), c.col), c.answer);
    EXPECT_EQ(IsOff(L"A"), c.off);
    EXPECT_EQ(Image(L"A"), c.off ? CLayerToolDialog::kOff : CLayerToolDialog::kOn);
    if (c.answer == -1) {
      EXPECT_EQ(Send(c.kind, Row(L"A"), c.col), -1) << "clicked again";
      EXPECT_FALSE(IsOff(L"A"));
    }
  }
  // A double click comes after its button press: the layer ends as it was.
  EXPECT_EQ(Send(MyListEvent::kLButtonDown, Row(L"C"), 1), -1);
  // C starts off: the press turns it on and the double click turns it off again.
  EXPECT_EQ(Send(MyListEvent::kDoubleClick, Row(L"C"), 1), -1);
  EXPECT_TRUE(IsOff(L"C"));
  EXPECT_EQ(Image(L"C"), CLayerToolDialog::kOff);
  // A row the list does not have is no layer.
  EXPECT_EQ(Send(MyListEvent::kLButtonDown, panel->List().GetItemCount(), 1), 1);
}

// C is off from the start, so this also shows that turning all on does not bring back the earlier
// states: C ends up on with the rest. The button's first text is shorter than the one it gets
// after a full round, and both are checked as they are.
TEST_F(LayerTool, TheButtonTurnsAllOffThenAllOnAndSaysWhatItWillDoNext) {
  EXPECT_EQ(ButtonText(), CString(L"关闭所有"));
  panel->SendMessage(WM_COMMAND, CLayerToolDialog::kAllOffOn, 0);
  EXPECT_EQ(ButtonText(), CString(L"打开所有图层"));
  for (const wchar_t* name : {L"0", L"A", L"B", L"C"}) {
    EXPECT_TRUE(IsOff(name)) << CStringA(name).GetString();
    EXPECT_EQ(Image(name), CLayerToolDialog::kOff);
  }
  auto saved = SavedLayers();
  // Read from the saved file, so the change must have reached the drawing and not only the list.
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(saved[name].at(0), 1) << name;
  panel->SendMessage(WM_COMMAND, CLayerToolDialog::kAllOffOn, 0);
  EXPECT_EQ(ButtonText(), CString(L"关闭所有图层"));
  for (const wchar_t* name : {L"0", L"A", L"B", L"C"}) {
    EXPECT_FALSE(IsOff(name)) << CStringA(name).GetString();
    EXPECT_EQ(Image(name), CLayerToolDialog::kOn);
  }
  saved = SavedLayers();
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(saved[name].at(0), 0) << name;
  panel->SendMessage(WM_COMMAND, CLayerToolDialog::kAllOffOn, 0);
  EXPECT_EQ(ButtonText(), CString(L"打开所有图层"));
  EXPECT_TRUE(IsOff(L"A"));
}

TEST_F(LayerTool, InvertFollowsTheListAndDoesNothingWhileThePanelIsHidden) {
  // Switched off behind the panel's back: the list still shows it on.
  {
    // The block closes the record before the command below has to open it for writing.
    QyDbObjectPointer<QyDbLayerTableRecord> a(Layer(L"A"), QyDb::kForWrite);
    ASSERT_EQ(a.openStatus(), Qycore::eOk);
    a->setIsOff(true);
  }
  // The list shows A on, B on and C off, and the inversion writes the opposite of each: A off, B
  // off, C on. Inverting the record of A instead would have turned it on.
  annotate::InvertLayersCommand();
  EXPECT_TRUE(IsOff(L"A")) << "the list showed it on, so inverted it is off";
  EXPECT_TRUE(IsOff(L"B"));
  EXPECT_FALSE(IsOff(L"C"));
  EXPECT_EQ(Image(L"C"), CLayerToolDialog::kOn);

  // The same command that showed the panel in SetUp hides it now.
  annotate::LayerToolCommand();
  ASSERT_EQ(KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CLayerToolDialog), control), 0);
  // Had this inverted again, B would be on and C off. Both stay as they were, in the list, the
  // drawing and the saved file.
  annotate::InvertLayersCommand();
  EXPECT_TRUE(IsOff(L"B"));
  EXPECT_FALSE(IsOff(L"C"));
  EXPECT_EQ(Image(L"B"), CLayerToolDialog::kOff);
  const auto saved = SavedLayers();
  EXPECT_EQ(saved.at("A").at(0), 1);
  EXPECT_EQ(saved.at("B").at(0), 1);
  EXPECT_EQ(saved.at("C").at(0), 0);
}

TEST_F(LayerTool, TheColourDialogSetsANewColourAndLeavesTheSameOneAlone) {
  QyDbDatabase* database = Doc()->GetDatabase();
  // Plays one visit to the colour dialog and returns the colour it opened with. The modified flag
  // is cleared just before the event, so what a check finds afterwards comes from this choice
  // alone.
  auto choose = [&](const wchar_t* name, COLORREF colour, int result) {
    UiDialogScript answer;
    COLORREF shown = 0;
    answer.Then([&](CDialog& d) {
      // The cast to a reference throws when some other dialog opens, so the step cannot go on with
      // the wrong one.
      auto& dialog = dynamic_cast<CColorDialog&>(d);
      shown = dialog.UiShownColor();
      dialog.UiSetColor(colour);
      d.EndDialog(result);
    });
    database->imp()->SetModifyed(false);
    EXPECT_EQ(Send(MyListEvent::kButton, Row(name), CLayerToolDialog::kColor), 1);
    return shown;
  };
  EXPECT_EQ(choose(L"B", RGB(10, 20, 30), IDOK), RGB(10, 20, 30)) << "starts at its colour";
  EXPECT_FALSE(database->imp()->IsModifyed()) << "the same colour leaves the record";
  // A has colour index 1, which the dialog shows as pure red. Cancel must drop the new colour, so
  // the next call opens on red again.
  EXPECT_EQ(choose(L"A", RGB(0, 128, 255), IDCANCEL), RGB(255, 0, 0));
  EXPECT_FALSE(database->imp()->IsModifyed());
  EXPECT_EQ(choose(L"A", RGB(0, 128, 255), IDOK), RGB(255, 0, 0));
  EXPECT_TRUE(database->imp()->IsModifyed());
  QyCmColor shown;
  (void)shown.setColor(
      static_cast<uint32_t>(panel->List().GetItemData(Row(L"A"), CLayerToolDialog::kColor)));
  // A started with a colour index; choosing in the dialog leaves it with a true colour.
  EXPECT_TRUE(shown.isByColor());
  EXPECT_EQ(RGB(shown.red(), shown.green(), shown.blue()), RGB(0, 128, 255));
  const auto saved = SavedLayers();
  ASSERT_EQ(saved.at("A").size(), 5u);
  EXPECT_EQ(saved.at("A")[2], 0);
  EXPECT_EQ(saved.at("A")[3], 128);
  EXPECT_EQ(saved.at("A")[4], 255);
  // B was visited too, and its true colour must come through the save unchanged.
  EXPECT_EQ(saved.at("B")[2], 10);
  EXPECT_EQ(saved.at("B")[4], 30);
}

}  // namespace
