// The annotation commands driven by injected clicks in a control, with the text dialog answered
// by a stand-in for the property editor's function: the coordinate annotation's points and
// sizes, the cloud rectangle's corners either way, the leader comment, and the cancelled or
// empty text that makes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbComment.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvHandedMText.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"
#include "plugins/cadtools/CadToolsClasses.h"
#include "plugins/cadtools/KvAnnoCommands.h"
#include "plugins/cadtools/KvCADCoorDraw.h"

namespace {

using namespace cadtools;

std::wstring g_answer;
bool AnswerText(const KvResbuf* input, KvResbuf*) {
  QyDbMText* text = input != nullptr ? KvHandedMText::Find(input->AtObjectId(0)) : nullptr;
  if (text == nullptr) return false;
  text->setContents(g_answer.c_str());
  return true;
}

class AnnoCommands : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    RegisterCadToolsClasses(CadToolsClasses());
    control = Make();
    // In a whole build the control's start-up loads the property editor from beside the
    // libraries, and it registers the text dialog; these cases answer the dialog themselves or
    // meet a system without it.
    (void)Kv::RemoveCustomFunction(_T("KvDraw"), _T("Kv_ShowMTextDialog"));
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    KvDraw::SetCurOcxHandle(control);
  }
  void TearDown() override {
    Kv::RemoveCustomFunction(_T("KvAnnoTest"), nullptr);
    ControlTest::TearDown();
  }

  void AnswerWith(const wchar_t* text) {
    g_answer = text;
    ASSERT_EQ(Kv::AddCustomFunction(_T("KvAnnoTest"), _T("Kv_ShowMTextDialog"), &AnswerText, 0),
              Qycore::eOk);
  }

  // Clicks at the world points, then the command.
  void Run(void (*command)(), const std::vector<QyGePoint3d>& clicks) {
    InputInjector input(control->GetDocument()->GetViewWindow(),
                        control->GetDocument()->GetCmdFace()->GetWindow());
    input.SetExhaustedHandler([](const char*) {});
    for (const QyGePoint3d& p : clicks) {
      const CPoint at = KvDraw::DocToViewCoord(control, p);
      input.Move(at.x, at.y).LClick(at.x, at.y);
    }
    command();
  }

  QyGePoint3d Spot(double fx, double fy) const {
    const QyGePoint3d low = KvDraw::ViewToDocCoord(control, CPoint(0, 400));
    const QyGePoint3d high = KvDraw::ViewToDocCoord(control, CPoint(600, 0));
    return QyGePoint3d(low.x + fx * (high.x - low.x), low.y + fy * (high.y - low.y), 0);
  }

  std::vector<QyDbObjectId> Entities() {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    return ids;
  }

  // A click lands within a pixel and a half of its point.
  double Pixel() const { return 1.5 * KvDraw::ViewLongToDocCoord(control, 1); }

  // The entity the last run added (null when none or several were).
  QyDbObjectId Added(const std::vector<QyDbObjectId>& before) {
    std::vector<QyDbObjectId> added;
    for (const QyDbObjectId& id : Entities())
      if (std::find(before.begin(), before.end(), id) == before.end()) added.push_back(id);
    return added.size() == 1 ? added[0] : QyDbObjectId();
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

void ExpectNear(const QyGePoint3d& got, const QyGePoint3d& want, double within) {
  EXPECT_NEAR(got.x, want.x, within);
  EXPECT_NEAR(got.y, want.y, within);
}

// Two clicks: the annotated point and the text point, on the dimension layer, 12 pixels high
// with a 10-pixel arrow; orthogonal mode is back as it was.
TEST_F(AnnoCommands, CoordinateAnnotationTakesItsTwoPoints) {
  ASSERT_EQ(KplDbgUtils::setSysVar(_T("ORTHOMODE"), 1), Qycore::eOk);
  const QyGePoint3d p = Spot(0.3, 0.3), t = Spot(0.6, 0.7);
  Run(&CoorDinateMark, {p, t});
  const auto ids = Entities();
  ASSERT_EQ(ids.size(), 1u);
  QyDbObjectPointer<KvCADCoorDraw> made(ids[0], QyDb::kForRead);
  ASSERT_EQ(made.openStatus(), Qycore::eOk);
  ExpectNear(made->m_point, p, Pixel());
  ExpectNear(made->m_textPoint, t, Pixel());
  const double pixel = KvDraw::ViewLongToDocCoord(control, 1);
  EXPECT_NEAR(made->m_textHeight, 12 * pixel, 1e-9 * (1 + made->m_textHeight));
  EXPECT_NEAR(made->m_symbolSize, 10 * pixel, 1e-9 * (1 + made->m_symbolSize));
  EXPECT_EQ(made->layerId(), KvDraw::getKvDimLayerId(database));
  int ortho = 0;
  KplDbgUtils::getSysVar(_T("ORTHOMODE"), ortho);
  EXPECT_EQ(ortho, 1);
}

// The same rectangle whichever corner comes first; the comment's base point is its upper right
// corner and its text the dialog's.
TEST_F(AnnoCommands, CloudRectangleIsTheSameWhicheverCornerComesFirst) {
  AnswerWith(L"请核对");
  const QyGePoint3d low = Spot(0.2, 0.2), high = Spot(0.5, 0.6), text = Spot(0.8, 0.8);
  const struct {
    const char* name;
    QyGePoint3d first, second;
  } orders[] = {{"lower left first", low, high}, {"upper right first", high, low}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    const auto before = Entities();
    Run(&MatrixMark, {order.first, order.second, text});
    QyDbObjectPointer<QyDbComment> made(Added(before), QyDb::kForRead);
    ASSERT_EQ(made.openStatus(), Qycore::eOk);
    const QyArray<QyGePoint3d>& box = made->getBounding();
    ASSERT_EQ(box.length(), 2);
    ExpectNear(box[0], low, Pixel());
    ExpectNear(box[1], high, Pixel());
    ExpectNear(made->GetBasePoint(), high, Pixel());
    ExpectNear(made->GetPosition(), text, Pixel());
    EXPECT_EQ(made->GetText(), CString(L"请核对"));
    EXPECT_EQ(static_cast<int>(made->GetBoundingBoxType()), 4);
    EXPECT_EQ(made->layerId(), KvDraw::getKvDimLayerId(database));
  }
  EXPECT_EQ(Entities().size(), 2u);
}

struct TextCase {
  const char* name;
  void (*command)();
  const wchar_t* answer;  // null: no text dialog at all
  int boxType;            // of the comment made; -1: none is made
  const char* message;    // shown, or null
};

TEST_F(AnnoCommands, LeaderAndCircleCommentsAndTheTextsThatMakeNone) {
  const TextCase cases[] = {
      {"leader", &ArrowMark, L"标高不符", 0, nullptr},
      {"circle", &CircleMark, L"圆形", 5, nullptr},
      {"no text dialog answers cancelled", &ArrowMark, nullptr, -1, nullptr},
      {"empty text", &CircleMark, L"", -1, "注释的文字内容为空"},
      {"empty text in a rectangle", &MatrixMark, L"", -1, "注释的文字内容为空"},
  };
  const QyGePoint3d base = Spot(0.3, 0.3), text = Spot(0.7, 0.6);
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    Kv::RemoveCustomFunction(_T("KvAnnoTest"), nullptr);
    if (c.answer != nullptr) AnswerWith(c.answer);
    const auto before = Entities();
    WinMessageBoxScript boxes;
    Run(c.command, {base, text});
    const auto shown = boxes.Shown();
    ASSERT_EQ(shown.size(), c.message != nullptr ? 1u : 0u);
    if (c.message != nullptr) {
      EXPECT_EQ(shown[0].text, c.message);
    }
    if (c.boxType < 0) {
      EXPECT_EQ(Entities().size(), before.size());
      continue;
    }
    QyDbObjectPointer<QyDbComment> made(Added(before), QyDb::kForRead);
    ASSERT_EQ(made.openStatus(), Qycore::eOk);
    ExpectNear(made->GetBasePoint(), base, Pixel());
    ExpectNear(made->GetPosition(), text, Pixel());
    EXPECT_EQ(made->GetText(), CString(c.answer));
    EXPECT_EQ(static_cast<int>(made->GetBoundingBoxType()), c.boxType);
    EXPECT_EQ(static_cast<int>(made->GetArrowType()), 2);
    EXPECT_EQ(static_cast<int>(made->lineWeight()), 25);
  }
}

}  // namespace
