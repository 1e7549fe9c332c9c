#pragma once
// The default values of up to fifteen attribute definitions edited together: a row per
// definition, its tag beside an edit of its default value; OK writes the edits back.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"

class KvResbuf;
#include "platform/ui/CDialog.h"
#include "platform/ui/UiResources.h"

namespace cadtools {

class CInsertAttriDefDialog : public CDialog {
 public:
  enum : UINT {
    IDD = 15032,
    kFirstLabel = 6000,
    kFirstEdit = 8000,
    kRows = 15,
    kBlockName = 4255,
    kPrevious = 3,
    kNext = 4,
  };
  struct Row {
    int32_t label;
    int32_t edit;
    QyDbObjectId id;
  };

  // The rows of the first fifteen ids.
  explicit CInsertAttriDefDialog(const std::vector<QyDbObjectId>& ids, CWnd* parent = nullptr);
  static UiDialogTemplate Template();

  BOOL OnInitDialog() override;
  void OnOK() override;
  const std::vector<Row>& rows() const { return m_rows; }

 private:
  std::vector<Row> m_rows;
};

// The custom function: a dialog over the attribute definitions whose ids the input holds (as
// numbers, each checked against the working database's own records; others give empty rows).
// The output is left alone; the answer is always true.
bool AttribDefDialogFunction(const KvResbuf* input, KvResbuf* output);
// Adds the custom function to its group.
void AddAttribDefFunction();

}  // namespace cadtools
