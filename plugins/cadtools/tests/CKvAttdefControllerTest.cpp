// The enhanced attribute editor over a reference with two attributes read from an ezdxf
// drawing: the dialog's answers as a table of cases (typed values with OK, Cancel or Apply,
// numbers that are not numbers, a chosen style, the current row clicked again), the command's
// argument taken only as a live old id, and ezdxf reading the values written.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/win/CodePage.h"
#include "plugins/cadtools/CKvAttdefController.h"
#include "plugins/cadtools/CKvProOpDialog.h"
#include "plugins/cadtools/CKvProperty.h"
#include "plugins/cadtools/CKvPropertyDialog.h"
#include "plugins/cadtools/CKvTextOptionDialog.h"

namespace {

using namespace cadtools;

constexpr const char* kMakeScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.styles.new('窄体', dxfattribs={'font': 'txt.shx'})
b = d.blocks.new('门牌')
b.add_line((0, 0), (10, 0))
b.add_attdef('编号', (0, 2), dxfattribs={'height': 2.5})
b.add_attdef('房间', (0, 5), dxfattribs={'height': 2.5})
i = d.modelspace().add_blockref('门牌', (100, 50))
i.add_attrib('编号', 'A-1', (100, 52), dxfattribs={'height': 2.5})
i.add_attrib('房间', '客厅', (100, 55), dxfattribs={'height': 2.5})
d.saveas(sys.argv[1])
)PY";

// The drawing is saved in a version that writes other than ASCII characters as \U+XXXX
// escapes, which ezdxf hands over as they are: the script turns them back into characters.
constexpr const char* kReadScript = R"PY(
import re, sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
u = lambda s: re.sub(r'\\U\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), s)
for i in d.modelspace().query('INSERT'):
    for a in i.attribs:
        print(u(a.dxf.tag), u(a.dxf.text), '%.2f' % a.dxf.height, u(a.dxf.style))
)PY";

class AttEditor : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    const std::string path = folder->File("door.dxf");
    const std::string script = folder->Write("make.py", kMakeScript);
    ASSERT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path), "");
    control = Make();
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    KvDraw::SetCurOcxHandle(control);
    database = KvDraw::GetDatabase(control);
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      if (reference.openStatus() == Qycore::eOk) insert = id;
    }
    ASSERT_FALSE(insert.isNull());
  }

  // Tag, value and height of each attribute as the drawing holds them.
  std::vector<std::string> Attributes() {
    std::vector<std::string> found;
    QyDbObjectPointer<QyDbBlockReference> reference(insert, QyDb::kForRead);
    for (const QyDbObjectId& id : reference->attributeIds()) {
      QyDbObjectPointer<QyDbAttribute> a(id, QyDb::kForRead);
      CString line;
      line.Format(_T("%s=%s@%.2f"), a->tagConst(), a->textStringConst(), a->height());
      found.push_back(WinWideToMultiByte(line.GetString(), CP_UTF8));
    }
    return found;
  }

  void RunCommand(int64_t number, short type) {
    KvResbuf list;
    list.AddObjectId(number);
    // The stack's argument scope takes the chain.
    resbuf* chain = list.GetResbuf();
    chain->restype = type;
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), chain);
    BlockPropertiesCommand();
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
  QyDbObjectId insert;
};

// What a case's step reaches in the running dialog.
struct Editor {
  CKvProOpDialog& dialog;
  CKvPropertyDialog& attributes;
  CKvTextOptionDialog& text;
  void Type(CWnd& page, UINT id, const TCHAR* typed) { page.GetDlgItem(id)->SetWindowText(typed); }
  CString Shown(CWnd& page, UINT id) {
    CString s;
    page.GetDlgItem(id)->GetWindowText(s);
    return s;
  }
  bool ApplyEnabled() { return dialog.GetDlgItem(CKvProOpDialog::kApply)->IsWindowEnabled(); }
  void Apply() {
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CKvProOpDialog::kApply, BN_CLICKED), 0);
  }
};

struct DialogCase {
  const char* name;
  std::function<void(Editor&)> step;
  int end;  // IDOK or IDCANCEL; 0 when the step ends the dialog itself
  std::vector<std::string> after;
};

TEST_F(AttEditor, DialogAnswersWriteWhatTheyShould) {
  const std::vector<std::string> before = {"编号=A-1@2.50", "房间=客厅@2.50"};
  const DialogCase cases[] = {
      {"typed value with OK",
       [](Editor& e) { e.Type(e.attributes, CKvPropertyDialog::kValue, _T("B-7")); },
       IDOK,
       {"编号=B-7@2.50", "房间=客厅@2.50"}},
      {"typed value with Cancel",
       [](Editor& e) { e.Type(e.attributes, CKvPropertyDialog::kValue, _T("B-7")); }, IDCANCEL,
       before},
      {"height of row 1, value of row 2, Apply, Cancel",
       [](Editor& e) {
         e.Type(e.text, CKvTextOptionDialog::kHeight, _T("5"));
         EXPECT_TRUE(e.ApplyEnabled());
         e.attributes.OnItemChanged(1);
         EXPECT_FALSE(e.ApplyEnabled());
         EXPECT_EQ(e.Shown(e.text, CKvTextOptionDialog::kHeight), CString(_T("2.50")));
         e.Type(e.attributes, CKvPropertyDialog::kValue, _T("卧室"));
         e.Apply();
         EXPECT_FALSE(e.ApplyEnabled());
       },
       IDCANCEL,
       {"编号=A-1@5.00", "房间=卧室@2.50"}},
      {"typed value kept when another row is clicked",
       [](Editor& e) {
         e.Type(e.attributes, CKvPropertyDialog::kValue, _T("C-3"));
         e.attributes.OnItemChanged(1);
         EXPECT_EQ(e.attributes.list().GetItemText(0, 2), CString(_T("A-1")));
         EXPECT_EQ(e.Shown(e.attributes, CKvPropertyDialog::kValue), CString(_T("客厅")));
       },
       IDOK,
       {"编号=C-3@2.50", "房间=客厅@2.50"}},
      {"cleared height gives 200",
       [](Editor& e) {
         e.Type(e.text, CKvTextOptionDialog::kHeight, _T(""));
         EXPECT_EQ(e.Shown(e.text, CKvTextOptionDialog::kHeight), CString(_T("200.00")));
         e.Type(e.text, CKvTextOptionDialog::kWidth, _T("x1"));
         EXPECT_EQ(e.Shown(e.text, CKvTextOptionDialog::kWidth), CString(_T("1.00")));
       },
       IDOK,
       {"编号=A-1@200.00", "房间=客厅@2.50"}},
      {"Enter in the value box is the editor's OK, the box having the keys at the start",
       [](Editor& e) {
         EXPECT_EQ(CWnd::GetFocus(), e.attributes.GetDlgItem(CKvPropertyDialog::kValue));
         e.Type(e.attributes, CKvPropertyDialog::kValue, _T("E-5"));
         e.attributes.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
       },
       0,
       {"编号=E-5@2.50", "房间=客厅@2.50"}},
      {"Esc in the text page is the editor's Cancel",
       [](Editor& e) {
         e.Type(e.attributes, CKvPropertyDialog::kValue, _T("F-6"));
         e.text.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
       },
       0, before},
      {"the current row clicked again changes nothing",
       [](Editor& e) {
         e.Type(e.attributes, CKvPropertyDialog::kValue, _T("D-4"));
         e.attributes.OnItemChanged(0);
         e.attributes.OnItemChanged(7);
         EXPECT_TRUE(e.ApplyEnabled());
         EXPECT_EQ(e.Shown(e.attributes, CKvPropertyDialog::kValue), CString(_T("D-4")));
       },
       IDOK,
       {"编号=D-4@2.50", "房间=客厅@2.50"}},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the drawing as read.
    {
      CKvAttdefController reset(insert);
      ASSERT_TRUE(reset.collect());
      reset.rows()[0].value = _T("A-1");
      reset.rows()[0].height = 2.5;
      reset.rows()[0].widthFactor = 1;
      reset.rows()[1].value = _T("客厅");
      reset.apply();
    }
    CString caption, blockName, firstTab;
    int rows = -1;
    UiDialogScript script;
    script
        .Then([&](CDialog& d) {
          auto& dialog = static_cast<CKvProOpDialog&>(d);
          d.GetWindowText(caption);
          d.GetDlgItem(CKvProOpDialog::kBlockName)->GetWindowText(blockName);
          auto* attributes = static_cast<CKvPropertyDialog*>(dialog.sheet()->GetPage(0));
          auto* text = static_cast<CKvTextOptionDialog*>(dialog.sheet()->GetPage(1));
          ASSERT_TRUE(attributes->GetSafeHwnd() != nullptr && text->GetSafeHwnd() != nullptr);
          rows = attributes->list().GetItemCount();
          firstTab = attributes->list().GetItemText(0, 0);
          EXPECT_TRUE(attributes->list().GetItemText(1, 1).IsEmpty());
          Editor editor{dialog, *attributes, *text};
          c.step(editor);
          if (c.end != 0) d.SendMessage(WM_COMMAND, c.end, 0);
        })
        .End(IDCANCEL);
    RunCommand(insert.asOldId(), -8000);
    EXPECT_EQ(script.Dialogs().size(), 1u);
    // The dialog base puts the program's name before the template's caption.
    EXPECT_NE(caption.Find(_T("增强属性编辑器")), -1);
    EXPECT_EQ(blockName, CString(_T("块名：门牌")));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(firstTab, CString(_T("编号")));
    EXPECT_EQ(Attributes(), c.after);
  }
}

// A style of the drawing chosen on the text page is given to the attribute; the list shows
// every style with the row's own selected.
TEST_F(AttEditor, AChosenStyleOfTheDrawingIsApplied) {
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        auto& dialog = static_cast<CKvProOpDialog&>(d);
        auto* text = static_cast<CKvTextOptionDialog*>(dialog.sheet()->GetPage(1));
        CComboBox* styles = &text->styleList();
        CString selected;
        styles->GetLBText(styles->GetCurSel(), selected);
        EXPECT_EQ(selected.CompareNoCase(_T("Standard")), 0);
        const int narrow = styles->FindStringExact(-1, _T("窄体"));
        ASSERT_GE(narrow, 0);
        styles->SetCurSel(narrow);
        text->SendMessage(WM_COMMAND, MAKEWPARAM(CKvTextOptionDialog::kStyle, CBN_SELCHANGE), 0);
        d.SendMessage(WM_COMMAND, IDOK, 0);
      })
      .End(IDCANCEL);
  RunCommand(insert.asOldId(), -8000);
  QyDbObjectPointer<QyDbBlockReference> reference(insert, QyDb::kForRead);
  QyDbObjectPointer<QyDbAttribute> first(reference->attributeIds().at(0), QyDb::kForRead);
  EXPECT_EQ(first->textStyleEx(), CString(_T("窄体")));
  const std::string path = folder->File("styled.dxf");
  reference.close();
  first.close();
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script2 = folder->Write("read.py", kReadScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script2 + " " + path),
            "编号 A-1 2.50 窄体\n房间 客厅 2.50 Standard\n");
}

// Only a live old id of type -8000 opens the editor: zero, another type, a number no object
// has and the id of something that is no block reference open nothing.
TEST_F(AttEditor, TheCommandTakesOnlyALiveReferenceId) {
  const struct {
    const char* name;
    int64_t number;
    short type;
  } refused[] = {{"zero", 0, -8000},
                 {"not an id", insert.asOldId(), 5003},
                 {"no object's number", insert.asOldId() + 8, -8000},
                 {"not a reference", database->modelSpace().asOldId(), -8000}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    UiDialogScript script;
    RunCommand(r.number, r.type);
    EXPECT_TRUE(script.Dialogs().empty());
  }
}

// A value typed, OK: the saved drawing has it for ezdxf.
TEST_F(AttEditor, EzdxfReadsTheNewValue) {
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        auto& dialog = static_cast<CKvProOpDialog&>(d);
        auto* attributes = static_cast<CKvPropertyDialog*>(dialog.sheet()->GetPage(0));
        attributes->OnItemChanged(1);
        attributes->GetDlgItem(CKvPropertyDialog::kValue)->SetWindowText(_T("书房"));
        d.SendMessage(WM_COMMAND, IDOK, 0);
      })
      .End(IDCANCEL);
  RunCommand(insert.asOldId(), -8000);
  const std::string path = folder->File("saved.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string read = folder->Write("read.py", kReadScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + read + " " + path),
            "编号 A-1 2.50 Standard\n房间 书房 2.50 Standard\n");
}

}  // namespace
