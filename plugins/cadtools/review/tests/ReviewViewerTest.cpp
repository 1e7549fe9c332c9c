// The mark viewer in a control's dock bar: it lists the drawing's commentable marks (not the
// free-hand ones), steps through them, keeps to the unprocessed ones when asked, and stores a
// status and feedback.
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/ui/CButton.h"
#include "plugins/cadtools/review/CKvEidtViewerMark.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/tests/ReviewMarkFixture.h"

namespace {

using namespace CKvReviewcomments;

class ReviewViewer : public ReviewMarks {
 protected:
  QyDbObjectId Add(QyDbEntity* mark) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, mark), Qycore::eOk);
    mark->close();
    AddMarkId(id);
    return id;
  }

  CKvEidtViewerMark* Open() {
    KvDraw::SetCurOcxHandle(control);
    KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(CKvEidtViewerMark), control);
    auto* panel = dynamic_cast<CKvEidtViewerMark*>(
        KvDraw::GetDockbarDialog(RUNTIME_CLASS(CKvEidtViewerMark), control));
    return panel != nullptr && panel->GetSafeHwnd() != nullptr ? panel : nullptr;
  }

  static CString Text(CWnd& panel, UINT id) {
    CString text;
    if (CWnd* item = panel.GetDlgItem(static_cast<int>(id))) item->GetWindowText(text);
    return text;
  }
};

// Twelve marks: at the last one the position reads 12/12, "下一条" is disabled and the numbers
// run 1 to 12; "仅显示未处理" keeps the marks waiting for handling; "反馈保存" with "拒绝修改"
// stores status 3 and the feedback.
TEST_F(ReviewViewer, ItStepsThroughTheMarksAndStoresTheFeedback) {
  std::vector<QyDbObjectId> ids;
  for (int i = 0; i < 12; ++i) {
    auto* mark = new CKvViewMarkEnt();
    mark->m_firstPoint = QyGePoint3d(10.0 * i, 0, 0);
    mark->m_secondPoint = QyGePoint3d(10.0 * i + 5, 5, 0);
    mark->statusFlag().m_statusKind = i % 3 == 0 ? 0 : 1;
    mark->textBox().m_text.Format(L"意见%d", i);
    ids.push_back(Add(mark));
  }
  auto* free = new CKvFreeDraw();
  free->m_strokes = {{{0, 0, 0}, {1, 1, 0}}};
  Add(free);
  CKvEidtViewerMark* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->marks().size(), 12u) << "the free-hand mark is not listed";
  EXPECT_EQ(Text(*panel, CKvEidtViewerMark::kPosition), CString(L"1/12"));
  panel->SendMessage(WM_COMMAND, CKvEidtViewerMark::kNext, 0);
  EXPECT_EQ(panel->current(), 1);
  panel->Show(11);
  EXPECT_EQ(Text(*panel, CKvEidtViewerMark::kPosition), CString(L"12/12"));
  EXPECT_FALSE(panel->GetDlgItem(CKvEidtViewerMark::kNext)->IsWindowEnabled());
  EXPECT_TRUE(panel->GetDlgItem(CKvEidtViewerMark::kPrevious)->IsWindowEnabled());
  ASSERT_EQ(panel->numbers().GetCount(), 12);
  for (int i = 0; i < 12; ++i) {
    CString number;
    panel->numbers().GetLBText(i, number);
    EXPECT_EQ(number, CString(std::to_wstring(i + 1).c_str()));
  }
  {
    // The list follows the set's order; the comment shown is the last listed mark's.
    QyDbObjectPointer<CKvViewMarkEnt> last(panel->marks()[11], QyDb::kForRead);
    EXPECT_EQ(Text(*panel, CKvEidtViewerMark::kComment), last->textBox().m_text);
  }
  panel->Show(12);
  EXPECT_EQ(panel->current(), 11) << "a step past the list is ignored";

  auto* only = static_cast<CButton*>(panel->GetDlgItem(CKvEidtViewerMark::kUnprocessedOnly));
  ASSERT_NE(only, nullptr);
  only->SetCheck(BST_CHECKED);
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(CKvEidtViewerMark::kUnprocessedOnly, BN_CLICKED), 0);
  EXPECT_EQ(panel->marks().size(), 8u);

  panel->status().SetCurSel(3);
  panel->GetDlgItem(CKvEidtViewerMark::kFeedback)->SetWindowText(L"不同意");
  panel->SendMessage(WM_COMMAND, CKvEidtViewerMark::kSave, 0);
  QyDbObjectPointer<CKvViewMarkEnt> saved(panel->marks()[0], QyDb::kForRead);
  EXPECT_EQ(saved->statusFlag().m_statusKind, 3);
  EXPECT_EQ(saved->m_feedback, CString(L"不同意"));
}

}  // namespace
