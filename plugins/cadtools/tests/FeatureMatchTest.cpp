// The feature match in a started control with a scripted selection: the line of active
// switches, the properties copied once the targets' selection is confirmed (the source left
// unopened for write), the kinds each property belongs to, the settings dialog behind "S" and
// its stored switches, Esc at the source, and the copied properties ezdxf reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/CKvFeatureSettingDialog.h"

namespace {

using namespace cadtools;
using D = CKvFeatureSettingDialog;

// Each selection takes the next answer: a result code and the ids of a selected set.
struct Answer {
  int code;
  std::vector<QyDbObjectId> ids;
};

class ScriptedSelection : public KvSelectionEngine {
 public:
  int Select(const TCHAR*, const void* first, const void*, const resbuf*, int32_t name[2],
             QyGePoint3d&, QyGePoint3d&, KvSSGetSubEntity*, int, bool) override {
    const auto* texts = static_cast<const TCHAR* const*>(first);
    prompts.push_back(texts != nullptr ? CString(texts[0]) : CString());
    if (answers.empty()) return -5002;
    const Answer answer = answers.front();
    answers.erase(answers.begin());
    if (answer.code == 5100) {
      auto* members = new QyDbObjectIdArray();
      for (const QyDbObjectId& id : answer.ids) members->append(id);
      KvSelectionSet::Create(name, members);
    }
    return answer.code;
  }
  std::vector<Answer> answers;
  std::vector<CString> prompts;
};

class FeatureMatching : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
    KvDraw::SetCurOcxHandle(control);
    engine = std::make_unique<KvScopedSelectionEngine>(&selection);
  }
  void TearDown() override {
    engine.reset();
    ControlTest::TearDown();
  }

  QyDbObjectId Add(QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }

  // A red line with a linetype scale of 2.5 on layer "源".
  QyDbObjectId AddSource() {
    (void)KplDbgUtils::addLayer(_T("源"), QyDbObjectId(), nullptr, database);
    const QyDbObjectId id = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)));
    QyDbObjectPointer<QyDbEntity> line(id, QyDb::kForWrite);
    (void)line->setColorIndex(1);
    (void)line->setLinetypeScale(2.5);
    EXPECT_EQ(line->setLayer(_T("源")), Qycore::eOk);
    return id;
  }

  std::wstring Output() { return std::wstring(control->GetDocument()->GetCmdFace()->GetOutput()); }

  ScriptedSelection selection;
  std::unique_ptr<KvScopedSelectionEngine> engine;
  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

// A fresh profile: all ten switches on, printed in their order; the targets change once their
// selection is confirmed; the source stays as it was.
TEST_F(FeatureMatching, AFreshProfileCopiesEveryPropertyOntoTheConfirmedTargets) {
  const QyDbObjectId source = AddSource();
  const QyDbObjectId target = Add(new QyDbLine(QyGePoint3d(0, 5, 0), QyGePoint3d(10, 5, 0)));
  selection.answers = {{5100, {source}}, {5100, {target}}};
  control->GetDocument()->GetCmdFace()->ClearOutput();
  FeatureMatch();
  EXPECT_NE(Output().find(L"当前激活的设置：颜色    图层    线型    线型缩放    线宽    透明度    "
                          L"填充    文字    多段线    标注    "),
            std::wstring::npos)
      << std::string(CStringA(CString(Output().c_str())).GetString());
  EXPECT_NE(Output().find(L"已结束"), std::wstring::npos);
  ASSERT_EQ(selection.prompts.size(), 2u);
  EXPECT_EQ(selection.prompts[0], CString(_T("选择一个源对象")));
  QyDbObjectPointer<QyDbEntity> matched(target, QyDb::kForRead);
  EXPECT_EQ(matched->colorIndex(), 1);
  EXPECT_EQ(matched->layerEx(), CString(_T("源")));
  EXPECT_DOUBLE_EQ(matched->linetypeScale(), 2.5);
  (void)matched.close();
  // Picks that are cancelled change nothing: the targets wait for the confirmed selection.
  const QyDbObjectId other = Add(new QyDbLine(QyGePoint3d(0, 9, 0), QyGePoint3d(10, 9, 0)));
  selection.answers = {{5100, {source}}, {-5002, {}}};
  FeatureMatch();
  QyDbObjectPointer<QyDbEntity> untouched(other, QyDb::kForRead);
  EXPECT_EQ(untouched->colorIndex(), 256);
}

// Each property only between the kinds it belongs to: a hatch onto a line changes nothing; a
// single-line text onto a multi-line one gives its width and height.
TEST_F(FeatureMatching, KindPropertiesGoOnlyBetweenTheirKinds) {
  for (UINT id = D::kColor; id <= D::kHatch; ++id) {
    CString name;
    name.Format(_T("%u"), id);
    (void)WinWriteProfileInt(L"CKvFeatureSettingDialog", name.GetString(),
                             id == D::kHatch || id == D::kText ? 1 : 0);
  }
  auto* hatch = new QyDbHatch();
  (void)hatch->setPattern(QyDbHatch::kPreDefined, _T("ANSI31"));
  (void)hatch->setColorIndex(3);
  const QyDbObjectId hatchId = Add(hatch);
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 5, 0), QyGePoint3d(10, 5, 0)));
  auto* text = new QyDbText();
  (void)text->setTextString(_T("源"));
  (void)text->setHeight(3.5);
  (void)text->setWidthFactor(0.8);
  const QyDbObjectId textId = Add(text);
  auto* mtext = new QyDbMText();
  (void)mtext->setContents(_T("目标"));
  (void)mtext->setTextHeight(10);
  (void)mtext->setWidth(50);
  const QyDbObjectId mtextId = Add(mtext);
  selection.answers = {{5100, {hatchId}}, {5100, {line}}, {5100, {textId}}, {5100, {mtextId}}};
  FeatureMatch();
  FeatureMatch();
  {
    QyDbObjectPointer<QyDbEntity> unchanged(line, QyDb::kForRead);
    EXPECT_EQ(unchanged->colorIndex(), 256);
  }
  QyDbObjectPointer<QyDbMText> matched(mtextId, QyDb::kForRead);
  EXPECT_DOUBLE_EQ(matched->width(), 0.8);
  EXPECT_DOUBLE_EQ(matched->textHeight(), 3.5);
}

// A rotated dimension's style goes onto an aligned one with "标注(D)"; never onto a line.
TEST_F(FeatureMatching, TheDimensionStyleGoesBetweenDimensions) {
  for (UINT id = D::kColor; id <= D::kHatch; ++id) {
    CString name;
    name.Format(_T("%u"), id);
    (void)WinWriteProfileInt(L"CKvFeatureSettingDialog", name.GetString(),
                             id == D::kDimension ? 1 : 0);
  }
  QyDbObjectId style;
  {
    QyDbObjectPointer<QyDbDimStyleTable> table(database->dimStyleTableId(), QyDb::kForWrite);
    auto* record = new QyDbDimStyleTableRecord();
    (void)record->setName(_T("标注甲"));
    ASSERT_EQ(table->add(style, record), Qycore::eOk);
    record->close();
  }
  auto* rotated = new QyDbRotatedDimension();
  (void)rotated->setDimensionStyle(style);
  const QyDbObjectId source = Add(rotated);
  const QyDbObjectId aligned = Add(new QyDbAlignedDimension());
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 5, 0), QyGePoint3d(10, 5, 0)));
  selection.answers = {{5100, {source}}, {5100, {aligned, line}}};
  FeatureMatch();
  QyDbObjectPointer<QyDbEntity> matched(aligned, QyDb::kForRead);
  EXPECT_EQ(matched->dimensionStyle(), style);
  QyDbObjectPointer<QyDbEntity> plain(line, QyDb::kForRead);
  EXPECT_TRUE(plain->dimensionStyle().isNull());
}

// "S" shows the dialog with the source's values; clearing "颜色(C)" and OK stops colour copying
// for the next picks and stores "2000" = 0. Esc at the source ends at once.
TEST_F(FeatureMatching, TheSettingsBehindSAreUsedAtOnceAndStored) {
  const QyDbObjectId source = AddSource();
  const QyDbObjectId target = Add(new QyDbLine(QyGePoint3d(0, 5, 0), QyGePoint3d(10, 5, 0)));
  selection.answers = {{5100, {source}}, {-5005, {}}, {5100, {target}}};
  CString layerShown, scaleShown;
  bool unsupportedDisabled = false;
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    layerShown = d.GetDlgItem(D::kLayerName)->GetWindowText();
    scaleShown = d.GetDlgItem(D::kLinetypeScaleValue)->GetWindowText();
    unsupportedDisabled =
        !d.GetDlgItem(2010)->IsWindowEnabled() && !d.GetDlgItem(D::kThickness)->IsWindowEnabled();
    dynamic_cast<CButton*>(d.GetDlgItem(D::kColor))->SetCheck(BST_UNCHECKED);
    (void)d.SendMessage(WM_COMMAND, MAKEWPARAM(D::kOk, BN_CLICKED), 0);
  });
  FeatureMatch();
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(layerShown, CString(_T("源")));
  EXPECT_EQ(scaleShown, CString(_T("2.500")));
  EXPECT_TRUE(unsupportedDisabled);
  EXPECT_EQ(WinGetProfileInt(L"CKvFeatureSettingDialog", L"2000", 1), 0);
  EXPECT_EQ(WinGetProfileInt(L"CKvFeatureSettingDialog", L"2001", 0), 1);
  {
    QyDbObjectPointer<QyDbEntity> matched(target, QyDb::kForRead);
    EXPECT_EQ(matched->colorIndex(), 256) << "colour no longer copied";
    EXPECT_EQ(matched->layerEx(), CString(_T("源")));
  }
  selection.answers = {{-5002, {}}};
  selection.prompts.clear();
  UiDialogScript none;
  FeatureMatch();
  EXPECT_EQ(selection.prompts.size(), 1u);
  EXPECT_TRUE(none.Dialogs().empty());
}

// Saved to DXF, ezdxf reads the copied colour, layer and linetype scale on the target.
TEST_F(FeatureMatching, EzdxfReadsTheCopiedProperties) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  const QyDbObjectId source = AddSource();
  const QyDbObjectId target = Add(new QyDbLine(QyGePoint3d(0, 5, 0), QyGePoint3d(10, 5, 0)));
  selection.answers = {{5100, {source}}, {5100, {target}}};
  FeatureMatch();
  const std::string path = folder->File("match.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("read.py", R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('LINE'):
    print(e.dxf.color, e.dxf.layer, e.dxf.get('ltscale', 1.0))
)PY");
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path),
            "1 源 2.5\n1 源 2.5\n");
}

}  // namespace
