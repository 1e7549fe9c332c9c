// The drawing document's open, save and modified protocol over its view's control: Ctrl+S
// writes the own format beside the opened drawing (asking before it replaces another file of
// that name), asks for a file when there is no writable path, and a failed save says why and
// keeps the path. Drawings are DXFs ezdxf makes at test time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/KvCADFileCommands.h"
#include "cadshell/tests/ShellTestSupport.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

class DocumentSave : public ShellTest {
 protected:
  // The drawing of `lines` lines read into a window from plan.dxf.
  CKvCADDoc* OpenPlan(int lines = 3) {
    plan = MakeDxf("plan.dxf", lines);
    if (plan.empty()) return nullptr;
    CKvCADDoc* document = Open(plan);
    Pump(600);
    EXPECT_EQ(ModelSpaceEntities(ControlOf(document)), lines);
    return document;
  }
  // A save dialog step that checks the dialog and chooses the file (empty: cancels).
  void AnswerSaveDialog(const std::string& file, const wchar_t* filter) {
    script.Then([file, filter, this](CDialog& d) {
      auto& dialog = static_cast<CFileDialog&>(d);
      shownFilter = dialog.m_ofn.lpstrFilter != nullptr ? dialog.m_ofn.lpstrFilter : L"";
      if (file.empty()) {
        d.EndDialog(IDCANCEL);
        return;
      }
      dialog.UiSelectFile(Wide(file));
      d.EndDialog(IDOK);
    });
    expectedFilter = filter;
  }
  // Ctrl+S as the frame routes it.
  void Save() { frame->UiRouteCommand(CKvCADDoc::kSaveCommand); }

  std::string plan;
  UiDialogScript script;
  CString shownFilter;
  CString expectedFilter;
};

TEST_F(DocumentSave, CtrlSWritesTheOwnFormatBesideTheOpenedDrawingAndItReadsBack) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  CKvCADDoc* document = OpenPlan(3);
  ASSERT_NE(document, nullptr);
  const std::string before = kvtest::ReadFile(plan);
  Save();
  const std::string own = folder->File("plan.kvg");
  ASSERT_TRUE(std::filesystem::exists(own));
  EXPECT_EQ(Utf8(document->GetPathName()), own);
  EXPECT_EQ(kvtest::ReadFile(plan), before) << "the opened drawing is not touched";
  EXPECT_FALSE(document->IsModified());
  // The own-format file opens in a window of its own with the same drawing.
  CKvCADDoc* again = Open(own);
  EXPECT_EQ(again, document) << "an open path activates its window";
  std::filesystem::copy_file(own, folder->File("copy.kvg"));
  CKvCADDoc* copy = Open(folder->File("copy.kvg"));
  Pump(600);
  EXPECT_EQ(ModelSpaceEntities(ControlOf(copy)), 3);
}

// Another file of the own format's name next to the drawing is replaced only when the user
// agrees; otherwise the save dialog asks where to write.
TEST_F(DocumentSave, CtrlSAsksBeforeReplacingAnExistingOwnFormatFile) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  struct Case {
    const char* name;
    int answer;
    const char* chosen;  // in the save dialog after No; "" cancels it, null: no dialog
    const char* path;    // the document's path afterwards
    bool replaced;
  };
  const Case cases[] = {
      {"yes replaces it", IDYES, nullptr, "plan.kvg", true},
      {"no writes the chosen file", IDNO, "other.kvg", "other.kvg", false},
      {"no and cancel saves nothing", IDNO, "", "plan.dxf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKvCADDoc* document = OpenPlan(2);
    ASSERT_NE(document, nullptr);
    const std::string own = folder->Write("plan.kvg", "somebody else's file");
    std::filesystem::remove(folder->File("other.kvg"));
    WinMessageBoxScript boxes;
    boxes.Answer(c.answer);
    if (c.chosen != nullptr)
      AnswerSaveDialog(*c.chosen ? folder->File(c.chosen) : "", CKvCADDoc::kOwnFormatFilter);
    Save();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find(own), std::string::npos) << boxes.Shown()[0].text;
    EXPECT_EQ(boxes.Shown()[0].type & 0xF, MB_YESNO);
    EXPECT_EQ(kvtest::ReadFile(own) != "somebody else's file", c.replaced);
    EXPECT_EQ(Utf8(document->GetPathName()), folder->File(c.path));
    if (c.chosen != nullptr && *c.chosen) {
      EXPECT_TRUE(std::filesystem::exists(folder->File(c.chosen)));
      EXPECT_EQ(shownFilter, expectedFilter);
    }
    EXPECT_EQ(script.Pending(), 0u);
    app->CloseAllDocuments(TRUE);
    Pump(100);
  }
}

// Without a path that can be written, Ctrl+S asks for an own-format file; its folder is where
// the next dialog opens, and a cancelled dialog changes nothing.
TEST_F(DocumentSave, CtrlSWithoutAWritablePathAsksForAFile) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  struct Case {
    const char* name;
    bool readOnly;  // a read-only drawing, else a new one
    bool choose;
  };
  const Case cases[] = {
      {"a new drawing", false, true},
      {"a read-only drawing", true, true},
      {"a cancelled dialog", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinWriteProfileString(L"KvCloud", L"OpenDir", L"");
    CKvCADDoc* document = nullptr;
    if (c.readOnly) {
      document = OpenPlan(2);
      ::chmod(plan.c_str(), 0444);
    } else {
      document = Open("");
    }
    ASSERT_NE(document, nullptr);
    const CString pathBefore = document->GetPathName();
    const std::string chosen = folder->MakeFolder("saved") + "/drawing.kvg";
    std::filesystem::remove(chosen);
    AnswerSaveDialog(c.choose ? chosen : "", CKvCADDoc::kOwnFormatFilter);
    EXPECT_EQ(document->DoFileSave(), c.choose ? TRUE : FALSE);
    EXPECT_EQ(shownFilter, expectedFilter);
    EXPECT_EQ(std::filesystem::exists(chosen), c.choose);
    EXPECT_EQ(document->GetPathName(), c.choose ? Wide(chosen) : pathBefore);
    EXPECT_EQ(Utf8(CString(WinGetProfileString(L"KvCloud", L"OpenDir", L"").c_str())),
              c.choose ? folder->File("saved/") : "");
    if (c.readOnly) ::chmod(plan.c_str(), 0644);
    app->CloseAllDocuments(TRUE);
    Pump(100);
  }
}

// Save as DWG writes by the chosen file's extension and makes it the drawing's path; DWG files
// themselves cannot be written here, so that save says why and the drawing keeps its path.
TEST_F(DocumentSave, SaveAsDwgWritesTheChosenFileOrSaysWhyItFailed) {
  if (!Missing().empty()) GTEST_SKIP() << Missing();
  struct Case {
    const char* name;
    const char* chosen;
    bool saved;
  };
  const Case cases[] = {
      {"a DXF file", "plan-copy.dxf", true},
      {"a DWG file", "plan-copy.dwg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKvCADDoc* document = OpenPlan(2);
    ASSERT_NE(document, nullptr);
    AnswerSaveDialog(folder->File(c.chosen), CKvCADDoc::kDwgFirstFilter);
    WinMessageBoxScript boxes;
    if (!c.saved) boxes.Answer(IDOK);
    frame->UiRouteCommand(CKvCADDoc::kSaveAsDwgCommand);
    EXPECT_EQ(shownFilter, expectedFilter);
    EXPECT_EQ(std::filesystem::exists(folder->File(c.chosen)), c.saved);
    EXPECT_EQ(Utf8(document->GetPathName()), c.saved ? folder->File(c.chosen) : plan);
    if (c.saved) {
      EXPECT_TRUE(boxes.Shown().empty());
    } else {
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].text.rfind("保存文件失败!详细原因为：", 0), 0u)
          << boxes.Shown()[0].text;
    }
    EXPECT_EQ(Utf8(CString(WinGetProfileString(L"KvCloud", L"OpenDir", L"").c_str())),
              folder->Path() + "/");
    app->CloseAllDocuments(TRUE);
    Pump(100);
  }
}

// A document without a drawing view has no drawing: it neither opens nor saves, and is never
// modified.
TEST_F(DocumentSave, ADocumentWithoutADrawingViewNeitherOpensNorSaves) {
  CKvCADDoc document;
  WinMessageBoxScript boxes;
  EXPECT_FALSE(document.OnOpenDocument(L"/tmp/plan.dxf"));
  EXPECT_FALSE(document.OnSaveDocument(L"/tmp/plan.kvg"));
  EXPECT_FALSE(document.IsModified());
  EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
