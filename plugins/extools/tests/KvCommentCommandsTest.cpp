// The comment commands in a control with typed points and dialog answers: the text from the
// dialog, the base point then the text point; the circle-framed comment of the drawing's
// typical height and the red circle-mode comment of height 15; the comment text style made
// once; an empty text refused with its message; a cancelled dialog or drag leaving nothing.
// The dragging function takes the drawing's typical height times its factor.
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/ui/CDialog.h"
#include "platform/win/MessageBox.h"
#include "plugins/extools/CInTextDialog.h"
#include "plugins/extools/ExToolsRegistration.h"
#include "plugins/extools/KvCommentEntity.h"
#include "plugins/extools/KvCommentFunctions.h"

namespace {

class CommentCommands : public DrawCommandTest {
 protected:
  CommentCommands() : DrawCommandTest("") {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    extools::RegisterAll();
  }
  void TearDown() override {
    extools::UnregisterOnUnload();
    DrawCommandTest::TearDown();
  }
  static void Answer(UiDialogScript& script, const wchar_t* text) {
    script.Then([text](CDialog& d) {
      d.GetDlgItem(CInTextDialog::kEdit)->SetWindowText(text);
      d.SendMessage(WM_COMMAND, IDOK, 0);
    });
  }
  std::vector<QyDbObjectId> Comments() {
    std::vector<QyDbObjectId> ids;
    const QyArray<QyDbObjectId> all = ModelSpaceEntities();
    for (int i = 0; i < all.length(); ++i) {
      QyDbObjectPointer<KvCommentEntity> comment(all[i], QyDb::kForRead);
      if (comment.openStatus() == Qycore::eOk) ids.push_back(all[i]);
    }
    return ids;
  }
  int StyleCount() {
    QyDbObjectPointer<QyDbTextStyleTable> table(KvDraw::GetDatabase(control)->textStyleTableId(),
                                                QyDb::kForRead);
    int count = 0;
    QyDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    std::unique_ptr<QyDbSymbolTableIterator> walk(it);
    for (; !it->done(); it->step()) ++count;
    return count;
  }
};

TEST_F(CommentCommands, BothCommandsPlaceTheirCommentFromTheDialogAndTwoPoints) {
  const struct {
    const wchar_t* command;
    bool circle;
    int frame;
    int colourIndex;
  } cases[] = {{L"KvET_DrawComment", false, 2, 256}, {L"KvET_DrawCircleComment", true, 0, 1}};
  int styles = 0;
  for (const auto& c : cases) {
    UiDialogScript script;
    Answer(script, L"注意");
    Type(L"10,20");
    Type(L"60,50");
    Run(c.command);
    EXPECT_EQ(script.Pending(), 0u);
    const std::vector<QyDbObjectId> ids = Comments();
    ASSERT_EQ(ids.size(), 1u) << CStringA(c.command).GetString();
    {
      QyDbObjectPointer<KvCommentEntity> comment(ids[0], QyDb::kForWrite);
      EXPECT_TRUE(comment->m_basePoint.isEqualTo(QyGePoint3d(10, 20, 0)));
      EXPECT_TRUE(comment->m_textPoint.isEqualTo(QyGePoint3d(60, 50, 0)));
      EXPECT_EQ(comment->m_text, CString(L"注意"));
      EXPECT_EQ(comment->m_textHeight, 15.0) << "a drawing without texts";
      EXPECT_EQ(comment->m_circleMode, c.circle);
      EXPECT_EQ(comment->m_frameKind, c.frame);
      EXPECT_EQ(comment->colorIndex(), c.colourIndex);
      EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(comment->m_textStyle),
                CString(L"CommentTextStyle"));
      comment->erase(true);
    }
    if (styles == 0) styles = StyleCount();
    EXPECT_EQ(StyleCount(), styles) << "the second command reuses the style";
  }
}

TEST_F(CommentCommands, AnEmptyTextOrACancelLeavesTheDrawingAlone) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  {
    UiDialogScript script;
    Answer(script, L"");
    Run(L"KvET_DrawComment");
  }
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "注释的文字内容为空");
  {
    UiDialogScript script;
    script.End(IDCANCEL);
    Run(L"KvET_DrawComment");
  }
  {
    // The base point given, the text point cancelled: the comment goes.
    UiDialogScript script;
    Answer(script, L"注意");
    Type(L"10,20");
    input->Esc();
    Run(L"KvET_DrawComment");
  }
  EXPECT_TRUE(Comments().empty());
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

// Height 0 and factor 2 in a drawing whose typical height is 3 give 6; red is 255.
TEST_F(CommentCommands, TheDraggingFunctionScalesTheTypicalHeight) {
  auto* text = new QyDbText();
  text->setTextString(L"x");
  text->setHeight(3.0);
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(text, KvDraw::GetDatabase(control)),
            Qycore::eOk);
  Type(L"5,5");
  Type(L"40,5");
  KvResbuf in, out;
  in.AddString(L"(\"拖动\", 0, \"\", 255, 4, 2, 0)");
  EXPECT_TRUE(extools::DrawComment2Function(&in, &out));
  const std::vector<QyDbObjectId> ids = Comments();
  ASSERT_EQ(ids.size(), 1u);
  QyDbObjectPointer<KvCommentEntity> comment(ids[0], QyDb::kForRead);
  EXPECT_EQ(comment->m_textHeight, 6.0);
  EXPECT_EQ(comment->m_frameKind, 4);
  EXPECT_TRUE(comment->m_textPoint.isEqualTo(QyGePoint3d(40, 5, 0)));
  EXPECT_EQ(comment->color().red(), 255);
}

}  // namespace
