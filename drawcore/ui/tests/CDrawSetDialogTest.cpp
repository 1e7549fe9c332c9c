// The drafting settings dialog on a document of its own: what each page reads when it opens,
// what OK writes into the document's system variables, the process defaults and the host
// profile, the messages of refused input, and the settings as a saved drawing carries them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/ui/CDrawSetDialog.h"
#include "drawcore/ui/KvDrawSetDialogService.h"
#include "drawcore/ui/KvDrawSetTemplates.h"
#include "drawcore/ui/KvSnapModePictures.h"
#include "platform/ui/CDC.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

// Null when the id is missing or its window is not a button; the callers use the result unchecked,
// so ids must belong to the page passed in.
CButton* Check(CWnd& page, UINT id) {
  return dynamic_cast<CButton*>(page.GetDlgItem(static_cast<int>(id)));
}

// Each test gets its own document from the base class, changes system variables through Vars, runs
// the dialog through Show and reads the variables back.
class DraftingSettings : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    KvDrawSetTemplates::Register();
    // A language left loaded would replace the built-in Chinese texts that the message and title
    // checks compare with.
    KvDrawLanguage::Free();
  }
  void TearDown() override {
    // Drops the language table a test may have loaded, so that it does not reach the next one.
    KvDrawLanguage::Free();
    CommandsTest::TearDown();
  }
  KvDabebaseSystemVariable& Vars() { return doc->DataBase()->imp()->SysVar(); }
  int Osmode() { return Vars().GetOSmode(); }
  double PolarAngle() {
    double value = 0;
    Vars().GetSysVar(_T("POLARANG"), value);
    return value;
  }
  int AutoSnap() {
    int value = 0;
    Vars().GetSysVar(_T("AUTOSNAP"), value);
    return value;
  }
  std::wstring AngleList() {
    // The fallback text tells a list that was not stored from one stored empty.
    return WinGetProfileString(L"KvDraw", L"PoloarTaceAngleList", L"(none)");
  }
  // The angle items of the polar page, in order, and the selected one.
  static std::vector<std::string> Items(CPoloarTaceDialog& page) {
    std::vector<std::string> items;
    for (int i = 0; i < page.m_angles.GetCount(); ++i) {
      CString text;
      page.m_angles.GetLBText(i, text);
      items.push_back(Utf8(text));
    }
    return items;
  }
  // Writes into the combo box's edit field, which has the child id 1001, as typing would. A failed
  // ASSERT leaves just this helper, not the calling test.
  static void TypeAngle(CPoloarTaceDialog& page, const TCHAR* text) {
    CWnd* edit = page.m_angles.GetDlgItem(1001);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(text);
  }
  // Sends the command the OK button would send, so validation and storing run before this returns.
  static void PressOk(CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }

  // Runs the dialog on the page; the step sees it open and may end it. The button that ended
  // it, and whether a second step found it still open (then cancelled).
  struct Run {
    // Stays -1 unless DoModal has returned.
    INT_PTR result = -1;
    bool stillOpen = false;
  };
  // The second script step runs just when the first left the dialog open. It records that and
  // cancels, so an OK that was refused ends as IDCANCEL with stillOpen set, and the modal loop
  // cannot hang.
  Run Show(int page, const std::function<void(CDrawSetDialog&)>& step) {
    Run run;
    // The script has to exist before DoModal, which does not return until a step or a command ends
    // the dialog.
    UiDialogScript script;
    script.Then([&](CDialog& d) { step(static_cast<CDrawSetDialog&>(d)); }).Then([&](CDialog& d) {
      run.stillOpen = true;
      d.EndDialog(IDCANCEL);
    });
    CDrawSetDialog dialog(page, doc, &host);
    run.result = dialog.DoModal();
    return run;
  }

  CKvDrawLocalResource resources;
  WinMessageBoxScript boxes;
};

// Bit 16384 means snapping is off, the reverse of the enable check box, and the thirteen mode
// boxes cover the bits up to 8192 except 1024. Each case sets OSMODE, opens the page, optionally
// changes it and compares what OK wrote.
TEST_F(DraftingSettings, TheObjectSnapPageShowsOsmodeAndOkWritesItBackKeepingBitsWithoutAControl) {
  struct Case {
    const char* name;
    int before;
    bool enabled;
    // Compared just in cases without a change; the other cases leave it empty whatever bits they
    // start with.
    std::vector<UINT> checked;
    std::function<void(CSModeSetPage&)> change;  // null: OK as opened
    int after;
  };
  const Case cases[] = {
      {"nothing set", 0, true, {}, nullptr, 0},
      // No control carries 1024: OK keeps it as it found it.
      {"bit 1024 kept", 1024 | 1 | 4, true, {IDC_OS_END_CHECK, IDC_OS_CEN_CHECK}, nullptr, 1029},
      {"snapping off",
       16384 | 2 | 8192,
       false,
       {IDC_OS_MID_CHECK, IDC_OS_PAR_CHECK},
       nullptr,
       16384 | 2 | 8192},
      {"select all",
       1024,
       true,
       {},
       [](CSModeSetPage& p) { p.OnSelectAll(); },
       1024 | 1 | 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256 | 512 | 2048 | 4096 | 8192},
      {"clear all leaves the enable check",
       16384 | 0x3FFF,
       false,
       {},
       [](CSModeSetPage& p) { p.OnClearAll(); },
       16384 | 1024},
      {"the user turns snapping on and the end point off",
       16384 | 1,
       false,
       {},
       [](CSModeSetPage& p) {
         // Checking the enable box clears 16384 and unchecking the end point clears 1, so 16385
         // becomes 0.
         Check(p, IDC_OS_ENABLE_CHECK)->SetCheck(BST_CHECKED);
         Check(p, IDC_OS_END_CHECK)->SetCheck(BST_UNCHECKED);
       },
       0},
  };
  const std::vector<UINT> modes = {
      IDC_OS_END_CHECK, IDC_OS_MID_CHECK, IDC_OS_CEN_CHECK, IDC_OS_NODE_CHECK, IDC_OS_QUAD_CHECK,
      IDC_OS_INT_CHECK, IDC_OS_EXT_CHECK, IDC_OS_INS_CHECK, IDC_OS_PERP_CHECK, IDC_OS_TAN_CHECK,
      IDC_OS_NEA_CHECK, IDC_OS_APP_CHECK, IDC_OS_PAR_CHECK};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the dialog is shown, since the page takes its checks from the variable on
    // opening.
    Vars().SetOSmode(c.before);
    const Run run = Show(0, [&](CDrawSetDialog& d) {
      CSModeSetPage& page = d.ObjectSnapPage();
      EXPECT_EQ(Check(page, IDC_OS_ENABLE_CHECK)->GetCheck() == BST_CHECKED, c.enabled);
      for (UINT id : modes) {
        const bool expected = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
        if (c.change == nullptr) {
          // The id is printed on failure, as the loop gives no other hint which box was wrong.
          EXPECT_EQ(Check(page, id)->GetCheck() == BST_CHECKED, expected) << id;
        }
      }
      if (c.change) c.change(page);
      PressOk(d);
    });
    EXPECT_EQ(run.result, IDOK);
    EXPECT_FALSE(run.stillOpen);
    EXPECT_EQ(Osmode(), c.after);
  }
}

// The page's buttons and the dialog's OK, clicked as a user clicks them.
TEST_F(DraftingSettings, ClickingSelectAllThenOkWritesEveryModeAndKeepsTheEnableCheck) {
  // Starts with snapping off and no mode chosen. Selecting all adds the thirteen mode bits to
  // 16384 and 1024, which gives 0x7FFF.
  Vars().SetOSmode(16384 | 1024);
  InputInjector input;
  const auto click = [&](CWnd* button) {
    ASSERT_NE(button, nullptr);
    // With the button as the view, the point (2, 2) lies just inside its corner wherever the
    // dialog stands.
    input.SetView(button->GetSafeHwnd());
    input.LClick(2, 2);
    input.ApplyNextStep();
  };
  // Each click's messages arrive when the dialog's loop next looks, before the next step.
  UiDialogScript script;
  bool stillOpen = false;
  script
      .Then([&](CDialog& d) {
        click(static_cast<CDrawSetDialog&>(d).ObjectSnapPage().GetDlgItem(IDC_OS_SELALL_BUTTON));
      })
      .Then([&](CDialog& d) {
        CSModeSetPage& page = static_cast<CDrawSetDialog&>(d).ObjectSnapPage();
        // One mode box is enough to show that the first click was handled before OK is clicked.
        EXPECT_EQ(Check(page, IDC_OS_APP_CHECK)->GetCheck(), BST_CHECKED);
        EXPECT_EQ(Check(page, IDC_OS_ENABLE_CHECK)->GetCheck(), BST_UNCHECKED);
        click(d.GetDlgItem(IDOK));
      })
      .Then([&](CDialog& d) {
        // Reached only if the click on OK failed to close the dialog; ending it here keeps the
        // test from waiting.
        stillOpen = true;
        d.EndDialog(IDCANCEL);
      });
  CDrawSetDialog dialog(0, doc, &host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(Osmode(), 0x7FFF);
}

// Covers how the stored list and POLARANG become items and a selection. "10.50" is shown as
// "10.5", -30 selects 30, and 7.5 is missing from the default list, so it is appended as
// "7.500000" and selected at index 8. With 0.0004 the page falls back to 45, and of the two equal
// items the later one, index 2, is selected.
TEST_F(DraftingSettings, ThePolarPageListsTheStoredAnglesTrimmedAndSelectsTheCurrentOne) {
  struct Case {
    const char* name;
    const wchar_t* stored;  // null: no list in the profile
    double polarang;
    std::vector<std::string> items;
    int selected;
  };
  const Case cases[] = {
      {"a stored list", L"5,10.50,15", 10.5, {"5", "10.5", "15"}, 1},
      {"a negative angle", nullptr, -30, {"5", "10", "15", "20", "30", "45", "60", "90"}, 4},
      {"an angle off the list",
       nullptr,
       7.5,
       {"5", "10", "15", "20", "30", "45", "60", "90", "7.500000"},
       8},
      {"a zero angle reads as 45", L"5,45,45.0", 0.0004, {"5", "45", "45"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored != nullptr) {
      WinWriteProfileString(L"KvDraw", L"PoloarTaceAngleList", c.stored);
    } else {
      const std::wstring profile = WinMultiByteToWide(WinProfilePath(), CP_UTF8);
      // A null value deletes the key, so that the default list appears and not the one an earlier
      // case stored.
      WritePrivateProfileStringW(L"KvDraw", L"PoloarTaceAngleList", nullptr, profile.c_str());
    }
    Vars().SetSysVar(_T("POLARANG"), c.polarang);
    Show(1, [&](CDrawSetDialog& d) {
      EXPECT_EQ(Items(d.PolarPage()), c.items);
      EXPECT_EQ(d.PolarPage().m_angles.GetCurSel(), c.selected);
      // Cancelling keeps the page from storing its list, which would become the input of the next
      // case.
      d.EndDialog(IDCANCEL);
    });
  }
}

// Two runs in a row: the first stores an angle appended on opening, the second starts from that
// stored list and adds a typed angle.
TEST_F(DraftingSettings, OkStoresThePolarAngleTrackingAndTheAngleListWithANewAngleAtItsEnd) {
  Vars().SetSysVar(_T("POLARANG"), 7.5);
  // Bit 8 is the tracking switch. It starts cleared, at 55, and checking the box brings the value
  // to 63.
  Vars().SetSysVar(_T("AUTOSNAP"), 63 & ~8);
  Show(1, [&](CDrawSetDialog& d) {
    Check(d.PolarPage(), IDC_POLOARTACE_CHECK)->SetCheck(BST_CHECKED);
    PressOk(d);
  });
  // The untrimmed item is part of the list; it equals the angle, so nothing more is added.
  EXPECT_EQ(AngleList(), L"5,10,15,20,30,45,60,90,7.500000");
  EXPECT_DOUBLE_EQ(PolarAngle(), 7.5);
  // OK writes the process default as well as the document's variable, so both are read.
  EXPECT_DOUBLE_EQ(Kv::GetPolarAng(), 7.5);
  EXPECT_EQ(AutoSnap(), 63);
  EXPECT_EQ(Kv::GetAutoOsnap(), 63);

  Show(1, [&](CDrawSetDialog& d) {
    // The second dialog reads the bit that the first one stored.
    EXPECT_EQ(Check(d.PolarPage(), IDC_POLOARTACE_CHECK)->GetCheck(), BST_CHECKED);
    Check(d.PolarPage(), IDC_POLOARTACE_CHECK)->SetCheck(BST_UNCHECKED);
    // The sign and the trailing zero are dropped, so "-12.250" is stored as 12.25 at the end of
    // the list.
    TypeAngle(d.PolarPage(), _T("-12.250"));
    PressOk(d);
  });
  // The 7.500000 stored by the first run was trimmed when the page read it back, so it is written
  // as 7.5 this time.
  EXPECT_EQ(AngleList(), L"5,10,15,20,30,45,60,90,7.5,12.25");
  EXPECT_DOUBLE_EQ(PolarAngle(), 12.25);
  EXPECT_EQ(AutoSnap(), 63 & ~8);
}

// OK works through object snap, polar and then grid, and stops at the first refusal without
// undoing the steps before it. The cases differ in where they stop, which shows in the variables
// that have changed.
TEST_F(DraftingSettings, RefusedInputKeepsTheDialogOpenWithWhatTheEarlierStepsWrote) {
  struct Case {
    const char* name;
    const TCHAR* angle;  // null: as opened
    const TCHAR* x;
    const TCHAR* y;
    const char* message;
    // True when the angle was accepted and the refusal came from the grid page, which is handled
    // later.
    bool polarWritten;
  };
  const Case cases[] = {
      {"an empty angle", _T(""), _T("10"), _T("10"), "极轴跟踪角度必须是个数值.", false},
      {"an angle that is no number", _T("abc"), _T("10"), _T("10"), "极轴跟踪角度必须是个数值.",
       false},
      {"an angle of nearly zero", _T("0.0005"), _T("10"), _T("10"), "极轴跟踪角度不能为零.", false},
      {"an empty X spacing", _T("33"), _T(""), _T("10"), "捕捉X轴间距必须是个数值.", true},
      {"a Y spacing that is no number", _T("33"), _T("10"), _T("1y"), "捕捉Y轴间距必须是个数值.",
       true},
      {"an X spacing of 0", _T("33"), _T("0"), _T("10"), "捕捉X轴间距数值太小.", true},
      {"a tiny Y spacing", _T("33"), _T("5"), _T("-0.0000001"), "捕捉Y轴间距数值太小.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting values are put back for each case, since the object snap and polar steps of the
    // previous one may have written theirs.
    Vars().SetOSmode(16384);
    Vars().SetSysVar(_T("POLARANG"), 45.0);
    Vars().SetSysVar(_T("SNAPUNIT"), QyGePoint2d(10, 10), false);
    WinMessageBoxScript messages;
    // The refusal message is answered by the script, so that the dialog regains control.
    messages.Answer(IDOK);
    const Run run = Show(2, [&](CDrawSetDialog& d) {
      Check(d.ObjectSnapPage(), IDC_OS_ENABLE_CHECK)->SetCheck(BST_CHECKED);
      TypeAngle(d.PolarPage(), c.angle);
      d.GridPage().GetDlgItem(IDC_GRID_SPACEX_EDIT)->SetWindowText(c.x);
      d.GridPage().GetDlgItem(IDC_GRID_SPACEY_EDIT)->SetWindowText(c.y);
      PressOk(d);
    });
    // This result comes from Show's second step, which cancels the dialog that OK left open.
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_TRUE(run.stillOpen);
    const std::vector<WinMessageBoxRecord> shown = messages.Shown();
    // A single message shows that nothing after the refused value was checked or reported.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.message);
    // The object snap step comes first and cannot fail.
    EXPECT_EQ(Osmode(), 0);
    EXPECT_DOUBLE_EQ(PolarAngle(), c.polarWritten ? 33.0 : 45.0);
    QyGePoint2d unit;
    ASSERT_TRUE(Vars().GetSysVar(_T("SNAPUNIT"), unit));
    // In the tiny Y case the X value 5 was valid, yet 10 remains: the spacing is not stored by
    // halves.
    EXPECT_EQ(unit.x, 10.0);
  }
}

// The changes are made on two pages, yet they live in the controls until OK, so the variables and
// the profile list must read as before.
TEST_F(DraftingSettings, CancelWritesNothing) {
  Vars().SetOSmode(1);
  Vars().SetSysVar(_T("POLARANG"), 45.0);
  // Taken before the dialog opens. It may be the "(none)" fallback, in which case the comparison
  // also shows that no key was created.
  const std::wstring list = AngleList();
  const Run run = Show(0, [&](CDrawSetDialog& d) {
    d.ObjectSnapPage().OnClearAll();
    TypeAngle(d.PolarPage(), _T("17"));
    // Goes through the dialog's own handling of the cancel command, which a direct EndDialog would
    // bypass.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  });
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_FALSE(run.stillOpen);
  EXPECT_EQ(Osmode(), 1);
  EXPECT_DOUBLE_EQ(PolarAngle(), 45.0);
  EXPECT_EQ(AngleList(), list);
}

TEST_F(DraftingSettings, TheSheetMakesEveryPageShowsTheAskedOneAndTheTabsCarryThePageTitles) {
  kvtest::TempFolder languages{"kvdrawset"};
  // Gives texts for the grid page and the dialog alone, so the other two tabs must keep their
  // built-in titles.
  const std::string json =
      R"({"en": {"IDD_GRID_DIALOG": "Grid and snap", "DrawSetDialog_WinText": "Drafting"}})";
  // Loaded before the dialog is built, because the titles are looked up while it is being made.
  ASSERT_TRUE(
      KvDrawLanguage::Instance()->Load(languages.Write("language.json", json).c_str(), "en"));
  Show(2, [&](CDrawSetDialog& d) {
    CDrawSetSheet& sheet = d.Sheet();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    // Pages that were not shown have windows too; other tests rely on this when they fill the
    // polar page while another page is active.
    for (int i = 0; i < 3; ++i) EXPECT_NE(sheet.GetPage(i)->GetSafeHwnd(), nullptr) << i;
    EXPECT_FALSE(d.ObjectSnapPage().IsWindowVisible());
    EXPECT_TRUE(d.GridPage().IsWindowVisible());
    CTabCtrl* tabs = sheet.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> titles;
    for (int i = 0; i < tabs->GetItemCount(); ++i) {
      TCHAR text[64];
      TCITEM item;
      item.mask = TCIF_TEXT;
      // The tab control copies the title into this buffer, and cchTextMax tells it how many
      // characters fit.
      item.pszText = text;
      item.cchTextMax = 64;
      ASSERT_TRUE(tabs->GetItem(i, &item));
      titles.push_back(Utf8(CString(text)));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"对象捕捉", "极轴追踪", "Grid and snap"}));
    EXPECT_EQ(Utf8(d.GetWindowText()), "Drafting");
    // The dialog grew to hold the sheet, its buttons below it.
    RECT sheetRect, ok;
    sheet.GetWindowRect(&sheetRect);
    d.GetDlgItem(IDOK)->GetWindowRect(&ok);
    // Both rectangles are in screen coordinates, so they can be compared directly.
    EXPECT_GE(ok.top, sheetRect.bottom);
    d.EndDialog(IDCANCEL);
  });
}

// Each mode has its picture left of its check box; the end point's is a square frame.
TEST_F(DraftingSettings, TheObjectSnapPagePaintsEachModesPictureLeftOfItsCheckBox) {
  // Enters the pictures again in case an earlier test reset the resources.
  KvSnapModePictures::Register();
  Show(0, [&](CDrawSetDialog& d) {
    CSModeSetPage& page = d.ObjectSnapPage();
    // Paints now, so the pixels read below are those of the finished page.
    page.RedrawWindow();
    CDC* dc = page.GetDC();
    ASSERT_NE(dc, nullptr);
    // The first and last mode of each column, which catches a column that is shifted or starts
    // with the wrong picture.
    for (UINT id : {IDC_OS_END_CHECK, IDC_OS_EXT_CHECK, IDC_OS_INS_CHECK, IDC_OS_PAR_CHECK}) {
      SCOPED_TRACE(id);
      RECT r;
      page.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
      page.ScreenToClient(&r);
      // The picture ends 4 pixels left of the box: a box at x = 40 has its picture at 23.
      const int left = r.left - kSnapModePictureSize - 4;
      // Centred on the box's height: a box from 20 to 30 has its picture start at 18.
      const int top = (r.top + r.bottom - kSnapModePictureSize) / 2;
      int green = 0;
      for (int y = top; y < top + kSnapModePictureSize; ++y)
        for (int x = left; x < left + kSnapModePictureSize; ++x)
          green += dc->GetPixel(x, y) == RGB(0, 160, 0) ? 1 : 0;
      // The sparsest of the four is the dashed extension line with 9 inked pixels, so more than 6
      // means that a symbol was really drawn.
      EXPECT_GT(green, 6);
      if (id == IDC_OS_END_CHECK) {
        // The frame's corner lies at (1, 1) and its inside, including the centre (6, 6), is empty.
        EXPECT_EQ(dc->GetPixel(left + 1, top + 1), RGB(0, 160, 0));
        EXPECT_NE(dc->GetPixel(left + 6, top + 6), RGB(0, 160, 0));
      }
    }
    page.ReleaseDC(dc);
    d.EndDialog(IDCANCEL);
  });
}

// The script has one step, for the one dialog expected. The call without a document must return
// IDCANCEL by itself, and the script's record confirms that no second dialog opened.
TEST_F(DraftingSettings, TheServiceOpensTheAskedPageAndNothingWithoutADocument) {
  UiDialogScript script;
  int active = -1;
  script.Then([&](CDialog& d) {
    active = static_cast<CDrawSetDialog&>(d).Sheet().GetActiveIndex();
    d.EndDialog(IDOK);
  });
  // The step ends the dialog with IDOK, so this also checks that the service hands back the
  // dialog's own result.
  EXPECT_EQ(KvDrawSetDialogService::Get().DoModal(1, doc, nullptr), IDOK);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(KvDrawSetDialogService::Get().DoModal(1, nullptr, nullptr), IDCANCEL);
  EXPECT_EQ(script.Dialogs().size(), 1u);
}

// ezdxf reads the grid switch and the spacing from the saved drawing's active viewport, where
// the drawing keeps GRIDMODE and SNAPUNIT (the grid is drawn at the snap spacing, so SNAPUNIT
// goes to the viewport's grid spacing). The drawing has no header place for OSMODE, AUTOSNAP
// or POLARANG in this version; those stay in the document and the process defaults.
TEST_F(DraftingSettings, TheGridSettingsLandInTheSavedDrawing) {
  const std::string module = Utf8(Kv::GetDllPath()) + "/dwgbridge52(202105)(2017)x64.so";
  // Saving needs this module and reading back needs ezdxf; without either the test is skipped
  // rather than failed.
  if (!std::filesystem::exists(module)) GTEST_SKIP() << "the DWG module is not built";
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
  Show(2, [&](CDrawSetDialog& d) {
    Check(d.GridPage(), IDC_GRID_CHECK)->SetCheck(BST_CHECKED);
    d.GridPage().GetDlgItem(IDC_GRID_SPACEX_EDIT)->SetWindowText(_T("2.5"));
    // A negative spacing is accepted and stored without its sign, hence the 4 expected from the
    // saved file.
    d.GridPage().GetDlgItem(IDC_GRID_SPACEY_EDIT)->SetWindowText(_T("-4"));
    PressOk(d);
  });
  const std::string path = folder->File("settings.dxf");
  // The extension in the path chooses the format, here DXF, which ezdxf can read.
  ASSERT_EQ(KvDrawFileSave::SaveByExtension(doc, CString(WinMultiByteToWide(path, CP_UTF8).c_str()),
                                            nullptr, 31, nullptr, nullptr, 1, false),
            1);
  const std::string script = folder->Write("read.py", R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
vp = doc.viewports.get("*Active")[0]
print("grid %d spacing %g %g" % (vp.dxf.grid_on, vp.dxf.grid_spacing[0], vp.dxf.grid_spacing[1]))
)PY");
  // An independent reader checks the file. %g prints whole numbers without decimals, so 4.0 comes
  // out as "4".
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'"),
            "grid 1 spacing 2.5 4\n");
}

}  // namespace
