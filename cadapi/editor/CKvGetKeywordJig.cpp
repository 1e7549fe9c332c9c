/*
 * Runs a keyword drag and turns the status number it returns into the keyword's text.
 */
#include "cadapi/editor/CKvGetKeywordJig.h"

#include "cadapi/editor/KvPromptJigFrame.h"

CKvGetKeywordJig::~CKvGetKeywordJig() {
  delete m_entity;
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

namespace Kv {

int qyedGetKwordImp(CKvGetKeywordJig& jig, const TCHAR* prompt, TCHAR* out,
                    const KvPromptJigFrame& frame) {
  // Emptied before the drag, so every outcome without a keyword leaves an empty text.
  KvPromptJigFrame::CopyText(out, CString());
  KvPromptJigFrame::Print(frame.Document(), prompt);
  frame.Prepare(jig);
  int status = frame.Drag(jig, 1, nullptr);
  // Statuses 1 to 20 are keyword numbers; others go back unchanged.
  if (status >= 1 && status <= 20) {
    const CString keyword = jig.getInputKeyword(status);
    if (keyword.IsEmpty())
      status = QyEdJig::kNull;
    else
      KvPromptJigFrame::CopyText(out, keyword);
  }
  return status;
}

}  // namespace Kv
