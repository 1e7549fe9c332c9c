#pragma once
// The comment dialog of a review mark: the comment typed or taken from the library of prepared
// texts, shown by category in a tree; texts are added to and removed from the library, which is
// read when the dialog opens and written back when it closes.
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CTreeCtrl.h"
#include "plugins/cadtools/review/KvMarkTextLibrary.h"

namespace CKvReviewcomments {

class CKvGetMarkTextDialog : public CDialog {
 public:
  enum : UINT {
    IDD = 15056,
    kTree = 15141,
    kCategory = 15142,
    kContent = 15132,
    kShowDirectly = 15041,
    kDelete = 4,
    kAdd = 3,
    kChoice = 15143,
  };

  CKvGetMarkTextDialog();
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  static UiDialogTemplate Template();

  CTreeCtrl& tree() { return m_tree; }
  const MarkTextLibrary& library() const { return m_library; }

  // A stored mark whose comment the dialog edits; null: the caller takes the result.
  QyDbObjectId m_markId;
  CString m_resultText;

 private:
  void OnSelectionChanged();
  // The content and the category, or false (the message shown) when either is missing or the
  // category is the reserved one.
  bool TakeEntry(CString& category, CString& content);
  void OnAdd();
  void OnDelete();
  CString ItemText(UINT id) const;
  void SetItemText(UINT id, const CString& text);

  CTreeCtrl m_tree;
  MarkTextLibrary m_library;
};

}  // namespace CKvReviewcomments
