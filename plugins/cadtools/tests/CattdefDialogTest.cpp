// The attribute definition dialog and the dialog of several definitions' default values,
// answered by dialog scripts in a started control: the fields a fresh profile gives and the
// ones it remembers, the number rule, the picked height, the definition OK appends (read back
// by ezdxf), the empty tag, and the custom function's rows and checked ids.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/CInsertAttriDefDialog.h"
#include "plugins/cadtools/CattdefDialog.h"

namespace {

using namespace cadtools;
using D = CattdefDialog;

CString Text(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->GetWindowText(); }
void Type(CDialog& d, UINT id, const TCHAR* text) {
  d.GetDlgItem(static_cast<int>(id))->SetWindowText(text);
}
bool Checked(CDialog& d, UINT id) {
  return dynamic_cast<CButton*>(d.GetDlgItem(static_cast<int>(id)))->GetCheck() == BST_CHECKED;
}
void Click(CDialog& d, UINT id) { (void)d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

class AttributeDefinition : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
    KvDraw::SetCurOcxHandle(control);
  }

  std::unique_ptr<InputInjector> Input() {
    auto input = std::make_unique<InputInjector>(control->GetDocument()->GetViewWindow(),
                                                 control->GetDocument()->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
    return input;
  }

  std::vector<QyDbObjectId> Definitions() {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbAttributeDefinition> definition(id, QyDb::kForRead);
      if (definition.openStatus() == Qycore::eOk) ids.push_back(id);
    }
    return ids;
  }

  QyDbObjectId AddDefinition(const CString& tag, const CString& value) {
    auto* definition = new QyDbAttributeDefinition();
    (void)definition->setTag(tag.GetString());
    (void)definition->setTextString(value.GetString());
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, definition), Qycore::eOk);
    definition->close();
    return id;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

// A profile without the section: every box clear but the constant one, the point at the
// origin, height 200, width 1, rotation 0, the first style of the sorted list; the fields
// that only remember are disabled. Cancel stores what the fields show.
TEST_F(AttributeDefinition, AFreshProfileGivesTheDefaultsAndCancelStoresTheFields) {
  {
    QyDbObjectPointer<QyDbTextStyleTable> table(database->textStyleTableId(), QyDb::kForWrite);
    auto* style = new QyDbTextStyleTableRecord();
    (void)style->setName(_T("Aa"));
    ASSERT_EQ(table->add(style), Qycore::eOk);
    style->close();
  }
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    for (UINT id : {D::kInvisible, D::kVerify, D::kPreset, D::kLockPosition, D::kMultiLine,
                    D::kOnScreen, D::kAnnotative, D::kAlignBelow})
      EXPECT_FALSE(Checked(d, id)) << id;
    EXPECT_TRUE(Checked(d, D::kConstant));
    struct Field {
      UINT id;
      const TCHAR* text;
    };
    for (const Field& f : {Field{D::kX, _T("0")}, Field{D::kY, _T("0")}, Field{D::kZ, _T("0")},
                           Field{D::kHeight, _T("200")}, Field{D::kBoundaryWidth, _T("1")},
                           Field{D::kRotation, _T("0")}})
      EXPECT_EQ(Text(d, f.id), CString(f.text)) << f.id;
    auto* styles = dynamic_cast<CComboBox*>(d.GetDlgItem(D::kTextStyle));
    ASSERT_NE(styles, nullptr);
    CString first;
    styles->GetLBText(styles->GetCurSel(), first);
    EXPECT_EQ(styles->GetCurSel(), 0);
    EXPECT_EQ(first, CString(_T("Aa")));
    for (UINT id : {D::kLockPosition, D::kMultiLine, D::kAnnotative, D::kJustify, D::kPrompt,
                    D::kConstant, D::kBoundaryWidth, D::kPickWidth})
      EXPECT_FALSE(d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled()) << id;
    // Verify and Z are disabled first, then enabled again by the align-below and screen rules.
    for (UINT id : {D::kX, D::kY, D::kZ, D::kVerify, D::kHeight, D::kRotation, D::kPickHeight,
                    D::kPickRotation})
      EXPECT_TRUE(d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled()) << id;
    // Screen picking disables the typed point; aligning below disables the text fields.
    dynamic_cast<CButton*>(d.GetDlgItem(D::kOnScreen))->SetCheck(BST_CHECKED);
    Click(d, D::kOnScreen);
    EXPECT_FALSE(d.GetDlgItem(D::kX)->IsWindowEnabled());
    dynamic_cast<CButton*>(d.GetDlgItem(D::kAlignBelow))->SetCheck(BST_CHECKED);
    Click(d, D::kAlignBelow);
    EXPECT_FALSE(d.GetDlgItem(D::kHeight)->IsWindowEnabled());
    Type(d, D::kY, _T("7.5"));
  });
  script.End(IDCANCEL);
  AttributeDefinitionCommand();
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_TRUE(Definitions().empty());
  EXPECT_EQ(WinGetProfileString(L"KvCADCloud", L"插入点Y", L""), L"7.5");
  EXPECT_EQ(WinGetProfileString(L"KvCADCloud", L"文字高度", L""), L"200");
  EXPECT_EQ(WinGetProfileString(L"KvCADCloud", L"文字样式", L""), L"Aa");
  EXPECT_EQ(WinGetProfileInt(L"KvCADCloud", L"是否使用上一次的设置", 0), 1);
}

TEST(AttributeDefinitionNumbers, TheNumberRule) {
  struct Case {
    const TCHAR* text;
    bool valid;
  };
  const Case cases[] = {{_T("200"), true},  {_T("-3"), true},     {_T("12.5"), true},
                        {_T("1."), true},   {_T(""), false},      {_T("a"), false},
                        {_T(".5"), false},  {_T("1.2.3"), false}, {_T("-"), false},
                        {_T("1e3"), false}, {_T("2-"), false}};
  for (const Case& k : cases)
    EXPECT_EQ(CattdefDialog::IsValidNumber(k.text), k.valid) << CStringA(k.text).GetString();
}

// A letter or an emptied height turns back into "200" at once; the picked height is the
// difference of the two points' y; a stored bad number comes back as its default.
TEST_F(AttributeDefinition, BadNumbersTakeTheirDefaultsAndThePickedHeightIsTheRise) {
  (void)WinWriteProfileString(L"KvCADCloud", L"文字高度", L"abc");
  (void)WinWriteProfileString(L"KvCADCloud", L"旋转", L"0.5");
  auto input = Input();
  input->Text(L"10,5").Enter().Text(L"40,25").Enter();
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    EXPECT_EQ(Text(d, D::kHeight), CString(_T("200")));
    EXPECT_EQ(Text(d, D::kRotation), CString(_T("0.5")));
    Type(d, D::kHeight, _T("3x"));
    EXPECT_EQ(Text(d, D::kHeight), CString(_T("200")));
    Type(d, D::kHeight, _T(""));
    EXPECT_EQ(Text(d, D::kHeight), CString(_T("200")));
    Type(d, D::kRotation, _T("-"));
    EXPECT_EQ(Text(d, D::kRotation), CString(_T("0")));
    Click(d, D::kPickHeight);
    EXPECT_EQ(Text(d, D::kHeight), CString(_T("20.00")));
  });
  script.End(IDCANCEL);
  AttributeDefinitionCommand();
  EXPECT_EQ(script.Pending(), 0u);
}

// OK appends the definition at the typed point with the tag, default, height and rotation;
// ezdxf reads them back from the saved drawing. (Text on the baseline from its left end keeps
// no alignment point of its own, so only the position is read.)
TEST_F(AttributeDefinition, OkAppendsTheDefinitionEzdxfReads) {
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    Type(d, D::kTag, _T("图号"));
    Type(d, D::kDefault, _T("A-101"));
    Type(d, D::kX, _T("12.5"));
    Type(d, D::kY, _T("3"));
    Type(d, D::kHeight, _T("20.00"));
    Type(d, D::kRotation, _T("0.5"));
    Click(d, IDOK);
  });
  AttributeDefinitionCommand();
  EXPECT_EQ(script.Pending(), 0u);
  const auto ids = Definitions();
  ASSERT_EQ(ids.size(), 1u);
  {
    QyDbObjectPointer<QyDbAttributeDefinition> definition(ids[0], QyDb::kForRead);
    EXPECT_EQ(CString(definition->tagConst()), CString(_T("图号")));
    EXPECT_EQ(CString(definition->textStringConst()), CString(_T("A-101")));
    EXPECT_TRUE(definition->position().isEqualTo(QyGePoint3d(12.5, 3, 0)));
    EXPECT_DOUBLE_EQ(definition->height(), 20.0);
    EXPECT_DOUBLE_EQ(definition->rotation(), 0.5);
  }
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  const std::string path = folder->File("attdef.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script2 = folder->Write("read.py", R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('ATTDEF'):
    print(e.dxf.tag, e.dxf.text, '%.2f' % e.dxf.height, '%.2f %.2f %.2f' % tuple(e.dxf.insert))
)PY");
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script2 + " " + path),
            "图号 A-101 20.00 12.50 3.00 0.00\n");
}

// A picked point places the definition there and fills X and Y; an empty tag says so and
// adds nothing.
TEST_F(AttributeDefinition, APickedPointPlacesItAndAnEmptyTagAddsNothing) {
  {
    auto input = Input();
    input->Text(L"5,6").Enter();
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      Type(d, D::kTag, _T("T"));
      dynamic_cast<CButton*>(d.GetDlgItem(D::kOnScreen))->SetCheck(BST_CHECKED);
      Click(d, IDOK);
    });
    AttributeDefinitionCommand();
  }
  auto ids = Definitions();
  ASSERT_EQ(ids.size(), 1u);
  {
    QyDbObjectPointer<QyDbAttributeDefinition> definition(ids[0], QyDb::kForRead);
    EXPECT_TRUE(definition->position().isEqualTo(QyGePoint3d(5, 6, 0)));
  }
  EXPECT_EQ(WinGetProfileString(L"KvCADCloud", L"插入点X", L""), L"5.00");
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  UiDialogScript script;
  script.Then([&](CDialog& d) { Click(d, IDOK); });
  AttributeDefinitionCommand();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "标签为空！");
  EXPECT_EQ(Definitions().size(), 1u);
}

// Sixteen ids give fifteen rows; OK writes the edits back and leaves the sixteenth alone. A
// number that is no record of the drawing gives an empty row and is never followed.
TEST_F(AttributeDefinition, SixteenIdsGiveFifteenRowsAndUncheckedNumbersGiveNone) {
  AddAttribDefFunction();
  std::vector<QyDbObjectId> ids;
  for (int i = 0; i < 16; ++i) {
    CString tag;
    tag.Format(_T("TAG%d"), i);
    ids.push_back(AddDefinition(tag, _T("old")));
  }
  KvResbuf input;
  input.AddObjectId(0x7fff12345678);
  for (const QyDbObjectId& id : ids) input.AddObjectId(id.asOldId());
  KvResbuf output;
  std::vector<CString> labels;
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    for (int k = 0; k < 15; ++k) labels.push_back(d.GetDlgItem(6000 + k)->GetWindowText());
    EXPECT_EQ(d.GetDlgItem(8000)->GetWindowText(), CString());
    EXPECT_EQ(d.GetDlgItem(8001)->GetWindowText(), CString(_T("old")));
    EXPECT_FALSE(d.GetDlgItem(3)->IsWindowEnabled());
    for (int k = 0; k < 15; ++k) d.GetDlgItem(8000 + k)->SetWindowText(_T("new"));
    Click(d, IDOK);
  });
  EXPECT_TRUE(Kv::CallCustomFunction(_T("KvCAD_AttribDefDialog"), &input, &output));
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(output.GetCount(), 0);
  ASSERT_EQ(labels.size(), 15u);
  EXPECT_EQ(labels[0], CString());
  EXPECT_EQ(labels[1], CString(_T("TAG0")));
  EXPECT_EQ(labels[14], CString(_T("TAG13")));
  for (int i = 0; i < 16; ++i) {
    QyDbObjectPointer<QyDbAttributeDefinition> definition(ids[static_cast<size_t>(i)],
                                                          QyDb::kForRead);
    EXPECT_EQ(CString(definition->textStringConst()), CString(i < 14 ? _T("new") : _T("old"))) << i;
  }
  // Nothing given: no dialog.
  KvResbuf none;
  UiDialogScript quiet;
  EXPECT_TRUE(Kv::CallCustomFunction(_T("KvCAD_AttribDefDialog"), &none, &output));
  EXPECT_TRUE(quiet.Dialogs().empty());
}

}  // namespace
