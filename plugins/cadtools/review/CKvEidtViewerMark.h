#pragma once
// The mark viewer: a panel of the control's dock bar that steps through the drawing's
// commentable review marks, shows each one's number, reviewers, comment, status and feedback,
// and stores a new status and feedback.
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

namespace CKvReviewcomments {

class CKvEidtViewerMark : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(CKvEidtViewerMark)

 public:
  enum : UINT {
    IDD = 15058,
    kReviewers = 15155,
    kNumbers = 15156,
    kStatus = 15111,
    kUnprocessedOnly = 15041,
    kSnapshot = 15042,
    kPrevious = 15149,
    kNext = 15148,
    kGoTo = 15150,
    kComment = 15132,
    kFeedback = 15151,
    kPosition = 15147,
    kSave = 15154,
  };

  CKvEidtViewerMark();
  ~CKvEidtViewerMark() override;

  bool createPanel(CWnd* parent) override;
  void databaseReInit() override { Rebuild(); }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static UiDialogTemplate Template();

  // The commentable marks of the drawing, unprocessed ones only when so chosen; the first shown.
  void Rebuild();
  // Shows the mark at the index of the list; an index outside it is ignored.
  void Show(int index);
  // Stores the chosen status and the feedback into the shown mark.
  void SaveFeedback();

  const std::vector<QyDbObjectId>& marks() const { return m_marks; }
  int current() const { return m_index; }
  CComboBox& reviewers() { return *m_reviewers; }
  CComboBox& numbers() { return *m_numbers; }
  CComboBox& status() { return *m_status; }

 private:
  std::unique_ptr<CComboBox> MakeCombo(UINT placeholder, UINT id, DWORD style);
  void GoToTypedNumber();

  std::unique_ptr<CComboBox> m_reviewers, m_numbers, m_status;
  std::vector<QyDbObjectId> m_marks;
  int m_index = 0;
};

// "Kv_InquireReviewMark": the viewer of the current control, shown, rebuilt and at the picked
// mark.
void InquireReviewMark();

}  // namespace CKvReviewcomments
