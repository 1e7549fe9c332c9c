// The linetype selection and loading dialogs, answered by dialog and message box scripts: the
// rows and the preselected row of the selection, its load button adding or reloading a linetype
// of a file, and the loading dialog's messages and its reload of a whole file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/LinetypeTestSupport.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/ui/CLineSelectDialog.h"
#include "drawcore/ui/CLoadLinetypeDialog.h"
#include "drawcore/ui/KvLinetypeDialogTemplates.h"
#include "kernel/desktop/CCmdFace.h"
#include "cadapi/editor/KvDocArx.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/SystemParameters.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

// Drives the modal linetype dialogs without a user. A test queues steps in a UiDialogScript and
// answers in a WinMessageBoxScript, then opens a dialog; the steps run one per opened dialog, in
// opening order, while the opening call is still blocked. A step that opens a further dialog
// therefore waits inside itself while the next step serves that one. Steps capture the test's
// locals by reference, so those locals and the scripts must outlive the opening call. Checks on
// the drawing go through the fixture's control, database and scratch folder.
class LinetypeDialogs : public LinetypeTest {
 protected:
  // Runs the selection dialog with the start name; its result and, after IDOK, the name.
  INT_PTR Select(const CString& start, CString* chosen = nullptr) {
    // Declared before the dialog so that it is destroyed after it: the template is looked up in
    // the control library for the dialog's whole life.
    CKvDrawLocalResource resources;
    CLineSelectDialog dialog(KvDraw::GetKvDrawWnd(control), start);
    const INT_PTR result = dialog.DoModal();
    // Read whatever the result is; the dialog object outlives its modal run, so the name can still
    // be asked for here.
    if (chosen != nullptr) *chosen = dialog.Name();
    return result;
  }
  static std::vector<CString> Rows(CMyListCtrl& list, int column) {
    std::vector<CString> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, column));
    return rows;
  }
  static void Click(CDialog& dialog, UINT id) {
    // SendMessage returns after the handler has run, so a step can check the effect of a click on
    // its next line, or click again.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  // A loading dialog step: reads the file and confirms the row of the name.
  static UiDialogScript::Step Choose(const CString& file, const CString& name) {
    // The file and name are captured by value because the step runs long after Choose has
    // returned. The cast to a reference throws when the dialog that opened is of another type, so
    // a wrong opening order does not pass unnoticed.
    return [file, name](CDialog& d) {
      auto& load = dynamic_cast<CLoadLinetypeDialog&>(d);
      load.ReadFile(file);
      // The comparison is exact, case included. With no matching row the selection stays as
      // ReadFile left it, and OK is clicked all the same.
      for (int i = 0; i < load.List().GetItemCount(); ++i)
        if (load.List().GetItemText(i, 0) == name) load.List().SetCurSel(i);
      Click(d, IDOK);
    };
  }
  // A double click on the row of the list, as the list reports it, and a wait past the
  // dialog's closing timer.
  static void DoubleClick(CDialog& dialog, CMyListCtrl& list, int row) {
    // The event lives on this stack frame and travels as a pointer, which works because
    // SendMessage does not return before it has been handled.
    MyListEvent event;
    event.kind = MyListEvent::kDoubleClick;
    event.list = &list;
    event.doubleClickItem = row;
    event.doubleClickColumn = 0;
    dialog.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&event), 0);
    // Sleeping handles no messages; it just lets the timer fall due.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  CCmdFace* CommandLine() { return KvDraw::GetDoc(control)->GetCmdFace(); }
  // The texts of the boxes shown, without the one of the default linetype file beside the
  // library, which a test build does not have and every loading dialog reads on opening.
  static std::vector<std::string> Texts(const WinMessageBoxScript& boxes) {
    // The default file's box is dropped from the result here, but it is still shown, so a test
    // that queues answers must count one for it at each opening of a loading dialog.
    std::vector<std::string> texts;
    for (const WinMessageBoxRecord& box : boxes.Shown())
      if (box.text.find("kv.lin") == std::string::npos) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(LinetypeDialogs, ADrawingWithoutPatternsListsContinuousAsASolidLine) {
  // ByLayer and ByBlock stay in the drawing too, yet one row is expected: the selection dialog
  // does not list them.
  KeepOnlyBasicLinetypes();
  std::vector<CString> names, descriptions;
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    auto& select = dynamic_cast<CLineSelectDialog&>(d);
    names = Rows(select.List(), 0);
    descriptions = Rows(select.List(), 2);
    EXPECT_EQ(select.List().GetCurSel(), 0);
    Click(d, IDOK);
  });
  CString chosen;
  EXPECT_EQ(Select(_T("Continuous"), &chosen), IDOK);
  // An assertion, not an expectation, because the lines below index the first row.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].CompareNoCase(_T("Continuous")), 0);
  EXPECT_EQ(descriptions[0], CString(_T("Solid line")));
  EXPECT_EQ(chosen.CompareNoCase(_T("Continuous")), 0);
  EXPECT_EQ(script.Unexpected(), 0u);
}

TEST_F(LinetypeDialogs, TheStartNameSelectsItsOwnRowAndOkWithoutOneSaysSo) {
  // Names and descriptions differ, so that the cases can tell which of the two matched the start
  // text.
  const CString file =
      WriteLin("three.lin", "*AAA,First\nA,1,-1\n*BBB,Second\nA,2,-1\n*CCC,Third\nA,3,-1\n");
  ASSERT_TRUE(KvDraw::LoadAllLinetypeFromFile(file, database, false));
  struct Case {
    const char* start;
    const char* row;  // the selected row's name; null for none
  } cases[] = {{"bbb", "BBB"}, {"Third", "CCC"}, {"CONTINUOUS", "Continuous"}, {"none", nullptr}};
  // "bbb" finds BBB by name in another case, "Third" finds CCC by its description, "CONTINUOUS"
  // finds the built-in line, and "none" matches neither a name nor a description.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    WinMessageBoxScript boxes;
    // Needed by the "none" case alone; the other cases check that no box came up.
    boxes.Answer(IDOK);
    CString selected;
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      auto& select = dynamic_cast<CLineSelectDialog&>(d);
      const int row = select.List().GetCurSel();
      // Without a match there is no valid current row, so the index is checked first and the text
      // stays empty.
      if (row >= 0 && row < select.List().GetItemCount())
        selected = select.List().GetItemText(row, 0);
      for (const TCHAR* name : {_T("AAA"), _T("BBB"), _T("CCC"), _T("Continuous")})
        EXPECT_GE(select.SampleOf(Find(database, name)), 0) << CStringA(name).GetString();
      // A linetype without a row has no sample image either, which is reported as -1 and not as an
      // index.
      EXPECT_EQ(select.SampleOf(Find(database, _T("ByLayer"))), -1);
      Click(d, IDOK);
      // With nothing selected, OK shows its box and leaves the dialog open, so the step has to end
      // it.
      if (c.row == nullptr) d.EndDialog(IDCANCEL);
    });
    CString chosen;
    const INT_PTR result = Select(CString(c.start), &chosen);
    if (c.row == nullptr) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_TRUE(selected.IsEmpty());
      // The text says that the selection is empty; the size is asserted first because the box is
      // then indexed.
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].text, "选择项为空");
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(selected.CompareNoCase(CString(c.row)), 0);
      EXPECT_EQ(chosen.CompareNoCase(CString(c.row)), 0);
      EXPECT_TRUE(boxes.Shown().empty());
    }
  }
}

TEST_F(LinetypeDialogs, TheLoadButtonAddsANewLinetypeAndAsksBeforeReloading) {
  // Both files define the same name with different dashes and descriptions, so that either shows
  // which definition the drawing holds.
  const CString first = WriteLin("first.lin", "*MINE,First\nA,1,-0.5\n");
  const CString second = WriteLin("second.lin", "*MINE,Second\nA,4,-1,0.5,-1\n");
  // Five answers serve three openings. The first opening uses one, for the default file. The
  // second uses two, the default file's and No to the reload question; the third uses two as well,
  // ending with Yes.
  WinMessageBoxScript boxes;
  // Each opening of the loading dialog answers the default file's box first.
  boxes.Answer(IDOK).Answer(IDOK).Answer(IDNO).Answer(IDOK).Answer(IDYES);
  QyDbObjectId added, refused, reloaded;
  std::vector<CString> rowsAfterAdd;
  CString descriptionAfterReload;
  UiDialogScript script;
  // The first step stays active throughout: its three LoadLinetype calls open a loading dialog
  // each, and these take the three Choose steps in order.
  script
      .Then([&](CDialog& d) {
        auto& select = dynamic_cast<CLineSelectDialog&>(d);
        added = select.LoadLinetype();
        rowsAfterAdd = Rows(select.List(), 0);
        refused = select.LoadLinetype();
        reloaded = select.LoadLinetype();
        // The reloaded linetype is expected to be the current row, so its refreshed description
        // can be read from there.
        const int row = select.List().GetCurSel();
        descriptionAfterReload = select.List().GetItemText(row, 2);
        EXPECT_EQ(select.List().GetItemText(row, 0), CString(_T("MINE")));
        d.EndDialog(IDCANCEL);
      })
      .Then(Choose(first, _T("MINE")))
      .Then(Choose(second, _T("MINE")))
      .Then(Choose(second, _T("MINE")));
  EXPECT_EQ(Select(_T("Continuous")), IDCANCEL);
  EXPECT_EQ(script.Unexpected(), 0u);

  ASSERT_FALSE(added.isNull());
  // A new linetype goes to the end of the list.
  EXPECT_EQ(rowsAfterAdd.back(), CString(_T("MINE")));
  EXPECT_TRUE(refused.isNull()) << "No keeps the drawing as it was";
  EXPECT_EQ(reloaded, added) << "Yes keeps the record's id";
  // Two reload questions remain after filtering: the first load found no MINE in the drawing and
  // asked nothing.
  ASSERT_EQ(Texts(boxes).size(), 2u);
  EXPECT_EQ(Texts(boxes)[0], "线型 MINE 已经加载,是否需要重载?");
  // The record went from 1, -0.5 to the second file's four dashes while keeping its id, so
  // whatever refers to the linetype by id sees the new pattern.
  EXPECT_EQ(Dashes(added), (std::vector<double>{4, -1, 0.5, -1}));
  EXPECT_EQ(descriptionAfterReload, CString(_T("Second")));
}

TEST_F(LinetypeDialogs, ReloadingAWholeFileReportsTheBadDefinitionOnceAndLoadsTheRest) {
  // The bad definition stands between two good ones: a loader that gave up at the first failure
  // would never reach TWO.
  const CString file = WriteLin(
      "mixed.lin", "*ONE,One\nA,1,-1\n*BAD,Bad\nA,1,[\"T\",STANDARD,Q=2],-1\n*TWO,Two\nA,2,-2\n");
  // TWO is already in the drawing as 9, -9, so the 2, -2 checked at the end proves that it was
  // replaced and not merely left in place.
  ASSERT_FALSE(KvDraw::LoadLinetypeFromFile(WriteLin("old.lin", "*TWO,Old\nA,9,-9\n"), _T("TWO"),
                                            database, false)
                   .isNull());
  // Drops whatever the preparation printed, since the messages are counted below.
  CommandLine()->ClearOutput();
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    dynamic_cast<CLoadLinetypeDialog&>(d).ReadFile(file);
    // No EndDialog follows: the reload button closes the dialog itself, and the caller gets false
    // because no single linetype was chosen.
    Click(d, IDC_RELOADALL_BUTTON);
  });
  CString outFile = _T("kept"), name = _T("kept"), description = _T("kept");
  EXPECT_FALSE(KvDraw::ShowLoadLinetypeDialog(outFile, name, description, nullptr));
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(name, CString(_T("kept")));

  const CString output = CommandLine()->GetOutput();
  const CString message = _T("文件中的线型数据不正确，加载失败");
  // Unlike a single load, the whole-file reload reports on the command line. A second search from
  // one past the first hit must fail, which shows a single report.
  const int at = output.Find(message);
  ASSERT_GE(at, 0) << CStringA(output).GetString();
  EXPECT_EQ(output.Find(message, at + 1), -1) << "reported once";
  EXPECT_EQ(Dashes(Find(database, _T("ONE"))), (std::vector<double>{1, -1}));
  EXPECT_EQ(Dashes(Find(database, _T("TWO"))), (std::vector<double>{2, -2}));
  EXPECT_TRUE(Find(database, _T("BAD")).isNull());
}

TEST_F(LinetypeDialogs, TheLoadingDialogHandsBackItsChoiceAndComplainsWithoutOne) {
  const CString file = WriteLin("pick.lin", "*PICKED,Picked line\nA,1,-1\n");
  // A path in the scratch folder at which no file is made.
  const CString missing = CString(folder->File("missing.lin").c_str());
  {
    // An unreadable file leaves the list empty; OK then finds no data.
    WinMessageBoxScript boxes;
    // One answer each for the default file, the unreadable file and the OK without data; the first
    // is filtered out, which leaves two texts.
    boxes.Answer(IDOK).Answer(IDOK).Answer(IDOK);
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      auto& load = dynamic_cast<CLoadLinetypeDialog&>(d);
      load.ReadFile(missing);
      EXPECT_EQ(load.List().GetItemCount(), 0);
      Click(d, IDOK);
      d.EndDialog(IDCANCEL);
    });
    // Filled beforehand so that a cancelled dialog can be seen to leave all three outputs
    // untouched.
    CString outFile = _T("kept"), name = _T("kept"), description = _T("kept");
    EXPECT_FALSE(KvDraw::ShowLoadLinetypeDialog(outFile, name, description, nullptr));
    EXPECT_EQ(outFile, CString(_T("kept")));
    EXPECT_EQ(name, CString(_T("kept")));
    EXPECT_EQ(description, CString(_T("kept")));
    ASSERT_EQ(Texts(boxes).size(), 2u);
    EXPECT_EQ(Texts(boxes)[0],
              "加载线型文件 " + std::string(CStringA(missing).GetString()) + "失败");
    EXPECT_EQ(Texts(boxes)[1], "数据为空.");
  }
  {
    // A file read, no row chosen, then the row chosen.
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK).Answer(IDOK);
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      auto& load = dynamic_cast<CLoadLinetypeDialog&>(d);
      load.ReadFile(file);
      // Clears any selection that reading the file may have made.
      load.List().SetCurSel(-1);
      // The first OK shows the box and keeps the dialog open; the second, with a row chosen, ends
      // it and fills the outputs.
      Click(d, IDOK);
      load.List().SetCurSel(0);
      Click(d, IDOK);
    });
    CString outFile, name, description;
    EXPECT_TRUE(KvDraw::ShowLoadLinetypeDialog(outFile, name, description, nullptr));
    EXPECT_EQ(outFile, file);
    EXPECT_EQ(name, CString(_T("PICKED")));
    EXPECT_EQ(description, CString(_T("Picked line")));
    ASSERT_EQ(Texts(boxes).size(), 1u);
    EXPECT_EQ(Texts(boxes)[0], "选择的数据为空.");
  }
}

// A chosen definition that gives no linetype is refused with a message and adds nothing.
TEST_F(LinetypeDialogs, TheLoadButtonRefusesABadDefinition) {
  const CString file = WriteLin("bad.lin", "*BAD,Bad\nA,1,[\"T\",STANDARD,Q=2],-1\n");
  WinMessageBoxScript boxes;
  // The first answer is for the default file's box, the second for the refusal.
  boxes.Answer(IDOK).Answer(IDOK);
  QyDbObjectId loaded;
  int rowsBefore = 0, rowsAfter = 0;
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        auto& select = dynamic_cast<CLineSelectDialog&>(d);
        rowsBefore = select.List().GetItemCount();
        // The loading dialog lists the bad definition and accepts its row; the refusal comes when
        // the definition is turned into a linetype. Had the row not been listed, the box would
        // speak of empty data instead.
        loaded = select.LoadLinetype();
        rowsAfter = select.List().GetItemCount();
        d.EndDialog(IDCANCEL);
      })
      .Then(Choose(file, _T("BAD")));
  Select(_T("Continuous"));
  EXPECT_TRUE(loaded.isNull());
  EXPECT_EQ(rowsAfter, rowsBefore);
  EXPECT_TRUE(Find(database, _T("BAD")).isNull());
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"文件中的线型数据不正确，加载失败"});
}

// A double click chooses its row and the dialog closes with OK once its timer fires.
TEST_F(LinetypeDialogs, ADoubleClickChoosesTheRowAndClosesWithOk) {
  const CString file = WriteLin("two.lin", "*FIRST,One\nA,1,-1\n*SECOND,Two\nA,2,-1\n");
  ASSERT_TRUE(KvDraw::LoadAllLinetypeFromFile(file, database, false));
  UiDialogScript script;
  // The dialog starts on FIRST, so getting SECOND back shows that the double click moved the
  // choice. Nothing in the step clicks OK.
  script.Then([&](CDialog& d) {
    auto& select = dynamic_cast<CLineSelectDialog&>(d);
    for (int i = 0; i < select.List().GetItemCount(); ++i)
      if (select.List().GetItemText(i, 0) == CString(_T("SECOND")))
        DoubleClick(d, select.List(), i);
  });
  CString chosen;
  EXPECT_EQ(Select(_T("FIRST"), &chosen), IDOK);
  EXPECT_EQ(chosen, CString(_T("SECOND")));
  EXPECT_EQ(script.Unexpected(), 0u);

  UiDialogScript loading;
  loading.Then([&](CDialog& d) {
    auto& load = dynamic_cast<CLoadLinetypeDialog&>(d);
    load.ReadFile(file);
    // Rows follow the order of the file, so row 1 is SECOND.
    DoubleClick(d, load.List(), 1);
  });
  CString outFile, name, description;
  EXPECT_TRUE(KvDraw::ShowLoadLinetypeDialog(outFile, name, description, nullptr));
  EXPECT_EQ(name, CString(_T("SECOND")));
  EXPECT_EQ(description, CString(_T("Two")));
  EXPECT_EQ(loading.Unexpected(), 0u);
}

// The columns of a sample image that hold a drawn pixel, read back from the image list over a
// window-coloured picture.
std::vector<bool> DrawnColumns(CImageList& images, int index) {
  const int width = CLineSelectDialog::kSampleWidth, height = CLineSelectDialog::kSampleHeight;
  std::vector<bool> drawn(static_cast<size_t>(width), false);
  CDC screen;
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, width, height))
    return drawn;
  CBitmap* old = memory.SelectObject(&bitmap);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  memory.FillSolidRect(0, 0, width, height, window);
  HICON icon = images.ExtractIcon(index);
  memory.DrawState(CPoint(0, 0), CSize(0, 0), icon, DST_ICON);
  // ExtractIcon hands the icon to the caller, who has to destroy it.
  DestroyIcon(icon);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (memory.GetPixel(x, y) != window) drawn[static_cast<size_t>(x)] = true;
  // Locals are destroyed in reverse order, the bitmap before its device context, so the bitmap
  // must be deselected first.
  memory.SelectObject(old);
  return drawn;
}

// The length of the first drawn run of columns; 0 when none is drawn.
int FirstRun(const std::vector<bool>& drawn) {
  size_t x = 0;
  while (x < drawn.size() && !drawn[x]) ++x;
  int run = 0;
  for (; x < drawn.size() && drawn[x]; ++x) ++run;
  return run;
}

// A sample shows its linetype's dashes, visible over the window's colour, one drawing unit a
// pixel whatever the drawing's LTSCALE; ByLayer gets none.
TEST_F(LinetypeDialogs, ASampleShowsTheDashesAtOneUnitAPixel) {
  const CString file = WriteLin("short.lin", "*SHORT,Short\nA,10,-10\n");
  const QyDbObjectId id = KvDraw::LoadLinetypeFromFile(file, _T("SHORT"), database, false);
  ASSERT_FALSE(id.isNull());
  // If LTSCALE were applied, the 10-unit dash would be 20 pixels long at 2.0 and break the upper
  // limit of 11.
  for (const double ltscale : {1.0, 2.0}) {
    SCOPED_TRACE(ltscale);
    ASSERT_EQ(database->setLtscale(ltscale), Qycore::eOk);
    std::vector<bool> drawn;
    int byLayer = 0;
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      auto& select = dynamic_cast<CLineSelectDialog&>(d);
      ASSERT_GE(select.SampleOf(id), 0);
      // Read while the dialog is open, as the list and its images belong to it.
      drawn = DrawnColumns(*select.List().GetImageList(), select.SampleOf(id));
      byLayer = select.SampleOf(Find(database, _T("ByLayer")));
      d.EndDialog(IDCANCEL);
    });
    Select(_T("SHORT"));
    EXPECT_EQ(byLayer, -1);
    const int run = FirstRun(drawn);
    // One pixel either way is allowed for rounding at the ends of a dash.
    EXPECT_GE(run, 9);
    EXPECT_LE(run, 11);
    const int count = static_cast<int>(std::count(drawn.begin(), drawn.end(), true));
    EXPECT_GT(count, 50) << "dashes over half the width";
    EXPECT_LT(count, 80) << "gaps over the other half";
  }
}

// The file button starts in the remembered folder, reads the chosen file and remembers its
// folder for the next time.
TEST_F(LinetypeDialogs, TheFileButtonReadsTheChosenFileAndRemembersItsFolder) {
  const std::string files = folder->MakeFolder("lines");
  const std::string path = files + "/chosen.lin";
  kvtest::WriteFile(path, "*CHOSEN,Chosen line\nA,1,-1\n");
  std::vector<std::string> starts;
  std::vector<CString> rows;
  CString shownPath;
  UiDialogScript script;
  // Queues four steps, two per showing. The click in the first step opens the file dialog, which
  // takes the second step; the rows are read once that has closed.
  for (int run = 0; run < 2; ++run) {
    script
        .Then([&](CDialog& d) {
          Click(d, IDC_OPENLINEFILE_BUTTON);
          auto& load = dynamic_cast<CLoadLinetypeDialog&>(d);
          rows = Rows(load.List(), 0);
          shownPath = load.Path();
          d.EndDialog(IDCANCEL);
        })
        .Then([&](CDialog& d) {
          // The pointer can be null, from which a std::string must not be built.
          const LPCTSTR start = static_cast<CFileDialog&>(d).m_ofn.lpstrInitialDir;
          starts.push_back(start != nullptr ? std::string(CStringA(start).GetString()) : "");
          static_cast<CFileDialog&>(d).UiSelectFile(CString(path.c_str()));
          d.EndDialog(IDOK);
        });
  }
  CString outFile, name, description;
  EXPECT_FALSE(KvDraw::ShowLoadLinetypeDialog(outFile, name, description, nullptr));
  EXPECT_EQ(rows, std::vector<CString>{_T("CHOSEN")});
  EXPECT_EQ(shownPath, CString(path.c_str()));
  // The folder is remembered when a file is picked, even though the loading dialog was then
  // cancelled. It is stored with its trailing slash: ".../lines/chosen.lin" gives ".../lines/".
  EXPECT_EQ(WinGetProfileString(L"KvDraw", L"LineType", L""),
            std::wstring(CStringW(CString((files + "/").c_str())).GetString()));
  EXPECT_FALSE(KvDraw::ShowLoadLinetypeDialog(outFile, name, description, nullptr));
  ASSERT_EQ(starts.size(), 2u);
  // The first start folder is not compared; the second must be the one stored by the first
  // showing.
  EXPECT_EQ(starts[1], files + "/");
  EXPECT_EQ(script.Unexpected(), 0u);
}

}  // namespace
