// The layer manager run over the commands' document with its dialogs answered by scripts: its
// rows, the added names, the refused and the done deletions (an entity in any block record keeps
// its layer), the repeated-name check, the revived layer, black kept as colour 7, and which
// changes regenerate the drawing. Saved drawings are read back with ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/grid/CGridCellEdit.h"
#include "drawcore/ui/CLayerManagerDialog.h"
#include "drawcore/ui/CLineSelectDialog.h"
#include "drawcore/ui/KvLayerStateImages.h"
#include "drawcore/ui/KvLayerTexts.h"
#include "drawcore/ui/tests/LayerTestSupport.h"
#include "kernel/desktop/KvLanguage.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"

namespace {

using Step = std::function<void(CLayerManagerDialog&)>;

// Empties the thread's message queue without blocking, since PeekMessage returns at once when
// nothing is waiting. A handler that opens a modal dialog keeps this call busy until that dialog
// has closed.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// Wide text as UTF-8, so that gtest's narrow messages and traces can show the Chinese layer names.
std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

// A language whose texts a case gives.
class Language : public IKvLanguageSource {
 public:
  // Installs itself for the whole process, so it has to outlive the dialog run that reads its
  // texts.
  explicit Language(std::map<std::string, CStringW> texts) : m_texts(std::move(texts)) {
    Kv::SetLanguageSource(this);
  }
  // Leaves no source installed instead of restoring an earlier one, so two of these must not be
  // nested.
  ~Language() override { Kv::SetLanguageSource(nullptr); }
  // False for an unknown key leaves the text untouched. The "native" case below relies on this:
  // with an empty map the added rows get the dialog's built-in Chinese names.
  bool GetLanguageString(const char* key, CStringW& text) override {
    auto found = m_texts.find(key);
    if (found == m_texts.end()) return false;
    text = found->second;
    return true;
  }
  CStringW GetLanguage() override { return L"en"; }

 private:
  std::map<std::string, CStringW> m_texts;
};

// Each test starts with three rows: layer "0", Walls and Doors. The helpers return steps, closures
// that Run plays inside the open dialog, so a test can list its actions before any dialog exists.
class LayerManager : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    CLayerManagerDialog::RegisterTemplate();
    KvLayerStateImages::Register();
    walls = AddLayer({L"Walls", 1});
    // Doors starts off and locked but neither frozen nor unplottable, so the state tests have one
    // row that differs from layer "0". One click on each of its four state cells leaves it on,
    // unlocked, frozen and unplottable.
    AddLayer({L"Doors", 3, true, false, true});
  }

  // Runs the dialog: the steps act in it, then OK is pressed (or the dialog is cancelled); the
  // button that ended it. A step that ends the dialog itself leaves OK unpressed.
  INT_PTR Run(const std::vector<Step>& steps, bool ok = true) {
    // DoModal blocks until the dialog ends, so the answers are queued before it is called. The
    // lambda's references stay valid because DoModal returns within this scope.
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      auto& dialog = dynamic_cast<CLayerManagerDialog&>(d);
      for (const Step& step : steps) {
        step(dialog);
        // Checked after each step, because a pressed OK ends the dialog only when the input is
        // accepted. Once it has ended, the remaining steps are dropped too, so a value that a
        // later step should have recorded keeps its initial value.
        if (!dialog.IsModalLoopRunning()) return;
      }
      if (ok) {
        // OK goes through a click on the button, so the dialog's own checks run and may keep it
        // open. Cancelling below ends the modal loop directly.
        Press(IDOK)(dialog);
      } else {
        dialog.EndDialog(IDCANCEL);
      }
    });
    CLayerManagerDialog dialog(Database(), &host);
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(script.Unexpected(), 0u);
    return result;
  }
  // The button pressed through the injector.
  static Step Press(UINT id) {
    // The button is looked up when the step runs, as the dialog does not exist yet when the step
    // is made. The point (2, 2) counts from the button's own corner, and Pump then delivers what
    // the click posted.
    return [id](CLayerManagerDialog& d) {
      InputInjector input(d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd());
      input.LClick(2, 2);
      input.ApplyNextStep();
      Pump();
    };
  }
  // A click on the cell of the named row.
  static Step Click(const wchar_t* name, int col) {
    return [name, col](CLayerManagerDialog& d) {
      const int row = Row(d, name);
      // A failed ASSERT returns from this step alone; the script goes on with the next one.
      ASSERT_GE(row, 0) << Utf8(name);
      CRect cell;
      // The grid counts its header as row 0, so list item 0 is grid row 1. GetItemText and
      // SetCurSel take the list's own number, without the shift.
      d.List().GetGridCtrl().GetCellRect(row + 1, col, &cell);
      InputInjector input(d.List().GetGridCtrl().GetSafeHwnd());
      input.LClick((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
      input.ApplyNextStep();
      Pump();
    };
  }
  // Moves the selection directly, without a click, so no cell reacts on the way.
  static Step Select(const wchar_t* name) {
    return [name](CLayerManagerDialog& d) { d.List().SetCurSel(Row(d, name)); };
  }
  // The name as typed into the row's name cell.
  static Step Rename(const wchar_t* from, const wchar_t* to) {
    return [from, to](CLayerManagerDialog& d) {
      const int row = Row(d, from);
      ASSERT_GE(row, 0) << Utf8(from);
      // Changes just the text in the row. The layer's record keeps its old name until OK, which
      // the tests of repeated names and of deleting a renamed row depend on.
      d.List().SetItemText(row, CLayerManagerDialog::kName, to);
    };
  }
  // The first row with exactly this name, case included, or -1. After Doors is renamed to "walls",
  // "Walls" and "walls" therefore still find two different rows.
  static int Row(CLayerManagerDialog& d, const wchar_t* name) {
    for (int row = 0; row < d.List().GetItemCount(); ++row)
      if (d.List().GetItemText(row, CLayerManagerDialog::kName) == name) return row;
    return -1;
  }
  static std::vector<CString> Names(CLayerManagerDialog& d) {
    std::vector<CString> names;
    for (int row = 0; row < d.List().GetItemCount(); ++row)
      names.push_back(d.List().GetItemText(row, CLayerManagerDialog::kName));
    return names;
  }
  // A click on the row's linetype cell, with the selection dialog it opens answered by the step.
  static Step PickLinetype(const wchar_t* name, std::function<void(CLineSelectDialog&)> answer) {
    return [name, answer](CLayerManagerDialog& d) {
      // Queued before the click, because the selection is modal: it opens, is answered and closes
      // while the click is still being handled. This script works inside the step of the outer one
      // that Run holds.
      UiDialogScript script;
      script.Then([&d, answer](CDialog& c) {
        auto& select = dynamic_cast<CLineSelectDialog&>(c);
        EXPECT_EQ(select.GetParent(), &d) << "the layer manager owns the selection";
        answer(select);
      });
      Click(name, CLayerManagerDialog::kLinetype)(d);
      // A click that opened nothing would leave the answer waiting, and the test would otherwise
      // go on as if a linetype had been picked.
      EXPECT_EQ(script.Pending(), 0u) << "the click opened the selection";
      EXPECT_EQ(script.Unexpected(), 0u);
    };
  }
  // A linetype of two dashes in the working database.
  QyDbObjectId AddLinetype(const wchar_t* name, const wchar_t* description) {
    QyDbObjectPointer<QyDbLinetypeTable> table(Database()->linetypeTableId(), QyDb::kForWrite);
    auto* record = new QyDbLinetypeTableRecord();
    EXPECT_EQ(record->setName(name), Qycore::eOk);
    record->setNumDashes(2);
    // A positive length is a drawn dash and a negative one a gap. The pattern length set below is
    // the sum without signs: 0.5 + 0.25 = 0.75.
    record->setDashLengthAt(0, 0.5);
    record->setDashLengthAt(1, -0.25);
    record->setPatternLength(0.75);
    // After the dashes: a new pattern starts with a description of its own.
    record->setComments(description);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    // Once added, the record belongs to the table, so it is closed here and not deleted.
    record->close();
    return id;
  }
  // A null id stands for a record that does not open, so a comparison with a real linetype fails
  // instead of the test reading through a bad pointer.
  QyDbObjectId LinetypeOf(const QyDbObjectId& layer) const {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    return record.openStatus() == Qycore::eOk ? record->linetypeObjectId() : QyDbObjectId();
  }

  // The paper space's block record, made when the drawing has none yet.
  QyDbObjectId PaperSpace() {
    {
      // The inner braces close the table, open here for reading, before NewBlock opens the same
      // table for writing.
      QyDbObjectPointer<QyDbBlockTable> table(Database()->blockTableId(), QyDb::kForRead);
      QyDbObjectId id;
      if (table->getAt(_T("*Paper_Space"), id) == Qycore::eOk) return id;
    }
    return NewBlock(L"*Paper_Space");
  }
  QyDbObjectId NewBlock(const wchar_t* name) {
    QyDbObjectPointer<QyDbBlockTable> table(Database()->blockTableId(), QyDb::kForWrite);
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    return id;
  }

  CKvDrawLocalResource resources;
  // The id of the Walls record from SetUp. It lets a test look at the record itself, whatever name
  // its row shows.
  QyDbObjectId walls;
};

TEST_F(LayerManager, ListsEveryLayerWithItsStateAndKeepsTheNameOfLayerZero) {
  std::vector<CString> names;
  std::map<CString, std::vector<int>> images;
  // Both flags start as the opposite of what is expected, so the test fails if the step that sets
  // them does not run.
  bool zeroEditable = true, wallsEditable = false;
  CString title, colour, linetype;
  // Everything is copied out during the step, since the dialog and its grid are gone once Run
  // returns.
  Run({[&](CLayerManagerDialog& d) {
        names = Names(d);
        for (const CString& name : names) {
          const int row = Row(d, name);
          // These are the four state columns, read in the order in which the expected images are
          // listed below.
          for (int col : {1, 3, 4, 6}) images[name].push_back(d.List().GetItemImage(row, col));
        }
        auto& grid = d.List().GetGridCtrl();
        zeroEditable = dynamic_cast<CGridCellEdit*>(grid.GetCell(Row(d, L"0") + 1, 0)) != nullptr;
        wallsEditable =
            dynamic_cast<CGridCellEdit*>(grid.GetCell(Row(d, L"Walls") + 1, 0)) != nullptr;
        title = d.GetWindowText();
        colour = d.List().GetItemText(Row(d, L"Walls"), CLayerManagerDialog::kColor);
        linetype = d.List().GetItemText(Row(d, L"Walls"), CLayerManagerDialog::kLinetype);
      }},
      false);
  EXPECT_EQ(names.size(), 3u);
  // Layer "0" is on and unlocked, which gives 0 and 2 in the first two state columns. Doors is off
  // and locked, so the same columns give 1 and 3, while the last two agree: 4 and 6.
  EXPECT_EQ(images[L"0"], (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(images[L"Doors"], (std::vector<int>{1, 3, 4, 6}));
  EXPECT_FALSE(zeroEditable);
  EXPECT_TRUE(wallsEditable);
  EXPECT_NE(title.Find(_T("图层管理")), -1);
  EXPECT_FALSE(colour.IsEmpty());
  // The cell may join a description to the name, as in "FENCE,Fence ---x---", so just the ten
  // letters of "Continuous" are compared.
  EXPECT_EQ(linetype.Left(10), CString(_T("Continuous")));
}

TEST_F(LayerManager, AddedRowsTakeTheFirstFreeNumberInAnyCaseAndBecomeLayersAtOk) {
  struct Case {
    const char* what;
    std::map<std::string, CStringW> texts;
    const wchar_t* existing;  // a layer there before, or null
    std::vector<CString> added;
  };
  // In the second case LAYER2 is there already. Layer1 is free, Layer2 is taken because case is
  // ignored, and so the next two rows become Layer3 and Layer4.
  const Case cases[] = {
      {"native", {}, nullptr, {L"新建图层1", L"新建图层2", L"新建图层3"}},
      {"translated, a name taken in another case",
       {{"ID_KV_NEWLAYER", L"Layer1"}, {"ID_KV_NEWLAYER2_", L"Layer%d"}},
       L"LAYER2",
       {L"Layer1", L"Layer3", L"Layer4"}},
  };
  // Both cases share one drawing, so the layers saved by the first are still there in the second.
  // Their names do not collide with the translated ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Language language(c.texts);
    if (c.existing != nullptr) AddLayer({c.existing});
    // Made after the existing layer is added, so that the events counted below come from the
    // dialog's run.
    EventRecorder recorder;
    std::vector<CString> names;
    EXPECT_EQ(
        Run({Press(IDC_ADDLAYER_BUTTON), Press(IDC_ADDLAYER_BUTTON), Press(IDC_ADDLAYER_BUTTON),
             [&](CLayerManagerDialog& d) {
               names = Names(d);
               // New rows go to the end of the list, so the last three are the added ones, however
               // many layers the drawing had before.
               names.erase(names.begin(), names.end() - 3);
             }}),
        IDOK);
    EXPECT_EQ(names, c.added);
    // Three new layers are reported by a single event at OK, not by one event each.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, CString(_T("Kv_NewAddLayer")));
    std::vector<int64_t> ids;
    for (const CString& name : c.added) {
      const QyDbObjectId id = LayerId(name);
      ASSERT_FALSE(id.isNull()) << Utf8(name);
      ids.push_back(id.asOldId());
      QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForRead);
      EXPECT_EQ(layer->color().colorIndex(), 7);
      EXPECT_FALSE(layer->isOff());
      EXPECT_TRUE(layer->isPlottable());
    }
    // Compared as a sequence, so the event has to give the ids in the order in which the rows were
    // added.
    EXPECT_EQ(recorder.events[0].ids, ids);
  }
}

TEST_F(LayerManager, NamesRepeatedInAnyCaseStopOkWithTheirMessage) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  bool stillOpen = false;
  // The refused OK leaves the dialog running, so the third step still gets its turn and records
  // that. Had OK been accepted, Run would have skipped the step and stillOpen would be false.
  EXPECT_EQ(Run({Rename(L"Doors", L"walls"), Press(IDOK),
                 [&](CLayerManagerDialog& d) { stillOpen = d.IsModalLoopRunning(); }},
                false),
            IDCANCEL);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // The message gives the name in capitals, though the two rows read "Walls" and "walls".
  EXPECT_EQ(boxes.Shown()[0].text, "图层名:WALLS重复，无效图层名");
  EXPECT_FALSE(LayerId(L"Doors").isNull()) << "nothing was written";
  // Holds whether or not the lookup ignores case. What it rules out is a second layer that has
  // taken the name.
  EXPECT_TRUE(LayerId(L"walls").isNull() || LayerId(L"walls") == walls);
}

// An entity in another layout or inside a block keeps its layer as surely as one in model space.
TEST_F(LayerManager, DeletionIsRefusedForLayerZeroTheCurrentLayerAndLayersWithEntitiesAnywhere) {
  // Each added layer has a single reason to be kept: a line in model space, one in paper space,
  // one inside a block, or being the current layer.
  AddLayer({L"Model"});
  AddLayer({L"Paper"});
  AddLayer({L"Inside"});
  AddLayer({L"Current"});
  AddLine(L"Model");
  ASSERT_FALSE(PaperSpace().isNull());
  // The check above has made the paper space if it was missing, so this call finds that same
  // record and adds no second one.
  AddLine(L"Paper", PaperSpace());
  AddLine(L"Inside", NewBlock(L"Part"));
  ASSERT_EQ(Database()->setClayer(LayerId(L"Current")), Qycore::eOk);
  struct Case {
    const wchar_t* layer;
    const char* message;
  };
  const Case cases[] = {
      {L"0", "不能删除图层:\"0\",因为图层为系统默认图层"},
      {L"Current", "不能删除图层:\"Current\",因为图层为当前层"},
      {L"Model", "不能删除图层:\"Model\",因为图层上还有依赖的对象"},
      {L"Paper", "不能删除图层:\"Paper\",因为图层上还有依赖的对象"},
      {L"Inside", "不能删除图层:\"Inside\",因为图层上还有依赖的对象"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.layer));
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    size_t rows = 0;
    Run({Select(c.layer), Press(IDC_DEL_BUTTON),
         [&](CLayerManagerDialog& d) { rows = static_cast<size_t>(d.List().GetItemCount()); }},
        false);
    // Layer "0", Walls, Doors and the four layers added above make seven, so a refused deletion
    // has taken no row away.
    EXPECT_EQ(rows, 7u);
    // One box means that the refusal comes in place of the yes/no question, not after it.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, c.message);
    EXPECT_FALSE(LayerId(c.layer).isNull());
  }
  // GTEST_SKIP returns from the test, so the part that needs ezdxf comes last and the checks above
  // have run in any case.
  if (const std::string why = WhyNoEzdxf(); !why.empty()) GTEST_SKIP() << why;
  // Every entity of every block record names a layer the saved drawing has.
  const std::string said = SaveAndRead(
      "names = {layer.dxf.name.lower() for layer in doc.layers}\n"
      "missing = [e.dxf.layer for block in doc.blocks for e in block\n"
      "           if e.dxf.layer.lower() not in names]\n"
      "print('missing', len(missing), 'errors', len(doc.audit().errors))\n");
  EXPECT_EQ(said, "missing 0 errors 0\n");
}

TEST_F(LayerManager, ADeletedLayerGoesAtOnceAndComesBackWhenAddedAgainUnderItsName) {
  const QyDbObjectId old = AddLayer({L"Old", 2});
  EventRecorder recorder;
  {
    // The braces end this script before the next one is made further down.
    WinMessageBoxScript boxes;
    boxes.Answer(IDYES);
    CString selected;
    Run({Select(L"Old"), Press(IDC_DEL_BUTTON),
         [&](CLayerManagerDialog& d) {
           selected = d.List().GetItemText(d.List().GetCurSel(), CLayerManagerDialog::kName);
         }},
        false);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "你确定要删除图层:\"Old\"?");
    // The low four bits of the type hold the set of buttons. Masking drops the icon and
    // default-button flags, so the comparison holds with any icon.
    EXPECT_EQ(boxes.Shown()[0].type & 0xF, static_cast<UINT>(MB_YESNO));
    EXPECT_FALSE(selected.IsEmpty()) << "the row now at its place, or the last, is selected";
  }
  EXPECT_TRUE(LayerId(L"Old").isNull()) << "Cancel does not bring it back";
  // With the second argument true the lookup finds erased records as well. The deleted layer is
  // still there under its old id, which is what makes reviving it possible.
  EXPECT_EQ(LayerId(L"Old", true), old);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].name, CString(_T("Kv_DeleteLayer")));
  EXPECT_EQ(recorder.events[0].texts, std::vector<CString>{CString(_T("Old"))});

  recorder.events.clear();
  // The new row is given the deleted layer's name before OK, and it is at OK that the name is
  // matched with the erased record.
  EXPECT_EQ(Run({Press(IDC_ADDLAYER_BUTTON), Rename(L"新建图层1", L"Old")}), IDOK);
  EXPECT_EQ(LayerId(L"Old"), old) << "the erased record itself is revived";
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].name, CString(_T("Kv_NewAddLayer")));
  EXPECT_EQ(recorder.events[0].ids, std::vector<int64_t>{old.asOldId()});

  // Deleted and added again while the same dialog is open.
  const QyDbObjectId older = AddLayer({L"Older", 4});
  recorder.events.clear();
  WinMessageBoxScript boxes;
  boxes.Answer(IDYES);
  // The added row is called 新建图层1 once more, because the earlier row of that name was saved as Old
  // and the number is free again.
  EXPECT_EQ(Run({Select(L"Older"), Press(IDC_DEL_BUTTON), Press(IDC_ADDLAYER_BUTTON),
                 Rename(L"新建图层1", L"Older")}),
            IDOK);
  EXPECT_EQ(LayerId(L"Older"), older);
  // The deletion reports at once and the addition at OK, so the addition is the second event, with
  // the id that the layer had before.
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[1].name, CString(_T("Kv_NewAddLayer")));
  EXPECT_EQ(recorder.events[1].ids, std::vector<int64_t>{older.asOldId()});
}

TEST_F(LayerManager, BlackFromTheColourDialogIsStoredAsColourSeven) {
  // Makes a step that picks the colour for Walls by mouse: the cell is opened for editing, its
  // button is clicked, and the colour dialog this brings up is answered by the nested script.
  auto chooseColour = [](COLORREF colour) {
    return [colour](CLayerManagerDialog& d) {
      UiDialogScript answer;
      answer.Then([colour](CDialog& c) {
        dynamic_cast<CColorDialog&>(c).UiSetColor(colour);
        c.EndDialog(IDOK);
      });
      // A double click edits the colour cell, whose "..." button takes the focus.
      auto& grid = d.List().GetGridCtrl();
      CRect cell;
      grid.GetCellRect(Row(d, L"Walls") + 1, CLayerManagerDialog::kColor, &cell);
      InputInjector input(grid.GetSafeHwnd());
      input.LDoubleClick((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
      while (input.ApplyNextStep()) Pump();
      // The button belongs to the cell being edited and is found through the focus. If the focus
      // were still on the grid, the double click would not have started the edit and the next
      // click would miss.
      HWND button = ::GetFocus();
      ASSERT_NE(button, grid.GetSafeHwnd());
      ASSERT_NE(button, nullptr);
      // From here the injector's coordinates count from the button instead of the grid.
      input.SetView(button);
      input.LClick(2, 2);
      while (input.ApplyNextStep()) Pump();
      Pump();
      EXPECT_EQ(answer.Pending(), 0u);
    };
  };
  struct Case {
    COLORREF chosen;
    int index;
  };
  // Blue shows that an ordinary colour gets its own index, 5, so that 7 is special to black and
  // not the answer to every choice.
  for (const Case& c : {Case{RGB(0, 0, 0), 7}, Case{RGB(0, 0, 255), 5}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(Run({chooseColour(c.chosen)}), IDOK);
    QyDbObjectPointer<QyDbLayerTableRecord> layer(walls, QyDb::kForRead);
    EXPECT_EQ(layer->color().colorIndex(), c.index);
  }
  if (const std::string why = WhyNoEzdxf(); !why.empty()) GTEST_SKIP() << why;
  // The loop ended with blue, so black is chosen again before the drawing is saved.
  EXPECT_EQ(Run({chooseColour(RGB(0, 0, 0))}), IDOK);
  // The saved layer must hold the plain index 7 and no true colour, which would carry the chosen
  // black into the file.
  EXPECT_EQ(SaveAndRead("layer = doc.layers.get('Walls')\n"
                        "print(layer.dxf.color, layer.dxf.hasattr('true_color'))\n"),
            "7 False\n");
}

// The display is emptied before the dialog runs: a regeneration fills it again.
TEST_F(LayerManager, OnAndLockChangesDoNotRegenerateWhileFreezeAndPlotChangesDo) {
  const QyDbObjectId line = AddLine(L"Walls");
  struct Case {
    const wchar_t* layer;
    int col;
    bool regenerates;
  };
  const Case cases[] = {
      {L"Doors", CLayerManagerDialog::kVisible, false},
      {L"Doors", CLayerManagerDialog::kLock, false},
      {L"Doors", CLayerManagerDialog::kFrozen, true},
      {L"Doors", CLayerManagerDialog::kPrint, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    // The full regeneration comes first, so each case starts from a display in the drawing's
    // present state, which is then emptied.
    Kv::Regen(doc->QyApDoc(), QyDbObjectId());
    ASSERT_TRUE(KvDisplay::ReSetSpaceData(doc->DisplayHandle()));
    EXPECT_EQ(Run({Click(c.layer, c.col)}), IDOK);
    std::vector<int64_t> found;
    // The line is on Walls while the clicks change Doors. Finding it again therefore shows that
    // the whole drawing was regenerated, not just what lies on the changed layer.
    KvDisplay::GetFastSelectIds(-1, -1, 11, 6, doc->DisplayHandle(), SpaceData::kGetCross, found);
    EXPECT_EQ(std::count(found.begin(), found.end(), line.asOldId()) > 0, c.regenerates);
  }
  // The four runs were each saved with OK and add up on the same layer, so its record now shows
  // one change in each state.
  QyDbObjectPointer<QyDbLayerTableRecord> doors(LayerId(L"Doors"), QyDb::kForRead);
  EXPECT_FALSE(doors->isOff()) << "Doors was off and was clicked once";
  EXPECT_FALSE(doors->isLocked());
  EXPECT_TRUE(doors->isFrozen());
  EXPECT_FALSE(doors->isPlottable());
}

TEST_F(LayerManager, AllOffTurnsEveryRowOffUntilOkAndInvertFlipsEachRow) {
  std::vector<int> afterAll, afterInvert;
  CString button;
  EXPECT_EQ(Run({Press(IDC_OFF_BUTTON),
                 [&](CLayerManagerDialog& d) {
                   for (int row = 0; row < d.List().GetItemCount(); ++row)
                     afterAll.push_back(d.List().GetItemImage(row, 1));
                   button = d.GetDlgItem(IDC_OFF_BUTTON)->GetWindowText();
                   EXPECT_FALSE(LayerId(L"Walls").isNull());
                 },
                 Press(IDC_REVERSE_OFF_BUTTON),
                 [&](CLayerManagerDialog& d) {
                   for (int row = 0; row < d.List().GetItemCount(); ++row)
                     afterInvert.push_back(d.List().GetItemImage(row, 1));
                 }},
                false),
            IDCANCEL);
  // Doors was off from the start and stays off, so the button sets a state for all rows and does
  // not flip them one by one.
  EXPECT_EQ(afterAll, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(afterInvert, (std::vector<int>{0, 0, 0}));
  // The caption was read after the first press: with everything off, the button now offers to turn
  // all layers on.
  EXPECT_EQ(button, CString(_T("打开所有图层")));
  QyDbObjectPointer<QyDbLayerTableRecord> layer(walls, QyDb::kForRead);
  EXPECT_FALSE(layer->isOff()) << "nothing is written before OK";
}

}  // namespace

namespace {

// Typing into a name cell after a double click edits every name but that of layer "0".
TEST_F(LayerManager, TypingEditsTheNamesButNotThatOfLayerZero) {
  // Goes through mouse and keyboard, unlike Rename, because whether a cell lets itself be edited
  // shows only that way.
  auto typeInto = [](const wchar_t* name) {
    return [name](CLayerManagerDialog& d) {
      CRect cell;
      d.List().GetGridCtrl().GetCellRect(Row(d, name) + 1, 0, &cell);
      InputInjector input(d.List().GetGridCtrl().GetSafeHwnd());
      input.LDoubleClick((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
      input.Text(L"Q").Enter();
      while (input.ApplyNextStep()) Pump();
      Pump();
    };
  };
  std::vector<CString> names;
  Run({typeInto(L"0"), typeInto(L"Walls"), [&](CLayerManagerDialog& d) { names = Names(d); }},
      false);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(std::count(names.begin(), names.end(), CString(_T("0"))), 1);
  // Just the loss of the old name is checked, so it does not matter whether the typed letter
  // replaces the name or is added to it.
  EXPECT_EQ(std::count(names.begin(), names.end(), CString(_T("Walls"))), 0);
}

}  // namespace

namespace {

// A row whose name was edited but not saved yet deletes its own layer, never the layer whose
// name it now shows.
TEST_F(LayerManager, ARenamedRowDeletesItsOwnLayer) {
  const QyDbObjectId doors = LayerId(L"Doors");
  WinMessageBoxScript boxes;
  boxes.Answer(IDYES);
  Run({[](CLayerManagerDialog& d) {
         // The row number is taken before the renaming. Afterwards two rows read "Doors", and a
         // lookup by name would return the first of them.
         const int row = Row(d, L"Walls");
         d.List().SetItemText(row, CLayerManagerDialog::kName, L"Doors");
         d.List().SetCurSel(row);
       },
       Press(IDC_DEL_BUTTON)},
      false);
  EXPECT_TRUE(LayerId(L"Walls").isNull());
  EXPECT_EQ(LayerId(L"Doors"), doors);
}

TEST(LayerTexts, AValueTakesThePlaceOfTheFirstMarkAndIsNeverReadAsAFormat) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;  // null: the number 12
    const wchar_t* result;
  };
  // A number without a mark is put at the end, so NewLayer gives NewLayer12, while a text without
  // a mark is dropped. The value "a%sb%n" has marks of its own, and they must come out unchanged.
  const Case cases[] = {
      {L"新建图层%d", nullptr, L"新建图层12"}, {L"Layer %d of %d", nullptr, L"Layer 12 of %d"},
      {L"NewLayer", nullptr, L"NewLayer12"},   {L"\"%s\"?", L"a%sb%n", L"\"a%sb%n\"?"},
      {L"no mark", L"x", L"no mark"},
  };
  for (const Case& c : cases) {
    const CString made = c.text == nullptr ? KvLayerTexts::WithNumber(c.pattern, 12)
                                           : KvLayerTexts::WithText(c.pattern, c.text);
    EXPECT_EQ(made, CString(c.result)) << Utf8(c.pattern);
  }
}

}  // namespace

namespace {

// The selection's answers: the row of a name chosen with OK, or cancelled; the selected row's
// name is kept either way.
std::function<void(CLineSelectDialog&)> Answer(const wchar_t* choose, CString* selected) {
  return [choose, selected](CLineSelectDialog& select) {
    CMyListCtrl& list = select.List();
    const int current = list.GetCurSel();
    // Read before the loop below moves the selection, so it tells which row the dialog started on.
    if (selected != nullptr && current >= 0 && current < list.GetItemCount())
      *selected = list.GetItemText(current, 0);
    // Case is ignored, so "fence" finds FENCE. If no row matches, the selection stays where it was
    // and OK takes that row.
    for (int row = 0; choose != nullptr && row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 0).CompareNoCase(choose) == 0) list.SetCurSel(row);
    if (choose == nullptr) {
      select.EndDialog(IDCANCEL);
    } else {
      // SendMessage returns after the OK handler has run, so no injected click or pumping is
      // needed inside this nested dialog.
      select.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
  };
}

// The cell takes the chosen linetype with its description, and the next selection starts on it
// by the record's name rather than the cell's joined text; a cancelled selection, or a cancelled
// manager, leaves the layer as it was.
TEST_F(LayerManager, TheLinetypeCellOpensTheSelectionWhoseChoiceTheLayerTakesAtOk) {
  const QyDbObjectId fence = AddLinetype(L"FENCE", L"Fence ---x---");
  const QyDbObjectId continuous = LinetypeOf(walls);
  // LinetypeOf gives a null id on failure, and two null ids would make the later comparisons pass
  // without meaning anything.
  ASSERT_FALSE(continuous.isNull());
  CString firstStart, secondStart, cell, doorsCell;
  const QyDbObjectId doors = LayerId(L"Doors");
  // The first selection picks FENCE; the second is cancelled and serves to record which row it
  // starts on.
  EXPECT_EQ(Run({PickLinetype(L"Walls", Answer(L"fence", &firstStart)),
                 PickLinetype(L"Walls", Answer(nullptr, &secondStart)),
                 [&](CLayerManagerDialog& d) {
                   cell = d.List().GetItemText(Row(d, L"Walls"), CLayerManagerDialog::kLinetype);
                   doorsCell =
                       d.List().GetItemText(Row(d, L"Doors"), CLayerManagerDialog::kLinetype);
                   EXPECT_EQ(LinetypeOf(walls), continuous) << "nothing is written before OK";
                 }}),
            IDOK);
  EXPECT_EQ(firstStart.CompareNoCase(_T("Continuous")), 0);
  EXPECT_EQ(secondStart, CString(_T("FENCE")));
  EXPECT_EQ(cell, CString(_T("FENCE,Fence ---x---")));
  EXPECT_EQ(doorsCell.Left(10), CString(_T("Continuous")));
  EXPECT_EQ(LinetypeOf(walls), fence);
  EXPECT_EQ(LinetypeOf(doors), continuous);

  struct Case {
    const char* what;
    const wchar_t* choose;  // null: the selection is cancelled
    bool ok;                // the manager's own button
  };
  // In both cases FENCE must survive: first nothing is picked and the manager is confirmed, then
  // Continuous is picked but the manager is cancelled.
  const Case cases[] = {{"selection cancelled", nullptr, true},
                        {"manager cancelled", L"Continuous", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CString cellAfter;
    Run({PickLinetype(L"Walls", Answer(c.choose, nullptr)),
         [&](CLayerManagerDialog& d) {
           cellAfter = d.List().GetItemText(Row(d, L"Walls"), CLayerManagerDialog::kLinetype);
         }},
        c.ok);
    EXPECT_EQ(LinetypeOf(walls), fence);
    // In the other case the row has taken Continuous before the manager is cancelled, so its cell
    // is not expected to show FENCE.
    if (c.choose == nullptr) {
      EXPECT_EQ(cellAfter, CString(_T("FENCE,Fence ---x---")));
    }
  }
  if (const std::string why = WhyNoEzdxf(); !why.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(SaveAndRead("for name in ('Walls', 'Doors'):\n"
                        "    print(name, doc.layers.get(name).dxf.linetype.upper())\n"
                        "print(doc.linetypes.get('FENCE').dxf.description)\n"),
            "Walls FENCE\nDoors CONTINUOUS\nFence ---x---\n");
}

}  // namespace
