/*
 * Holds the two steps the prompts share around their input call: initGet passes on the flags and
 * keywords before it, and finish turns a result without a value into a status after it.
 */
#include "drawcore/prompt/KplDbgUiPrBase.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvGlobalInput.h"

namespace {
// The input results of the input functions.
constexpr int kInputNone = 5000;
constexpr int kInputKeyWord = -5005;
}  // namespace

KplDbgUiPrBase::KplDbgUiPrBase(const TCHAR* prompt, const TCHAR* keyWords)
    : m_prompt(prompt != nullptr ? prompt : _T("")),
      m_keyWords(keyWords != nullptr ? keyWords : _T("")) {}

void KplDbgUiPrBase::setKeyWords(const TCHAR* keyWords) {
  m_keyWords = keyWords != nullptr ? keyWords : _T("");
}

bool KplDbgUiPrBase::isKeyWordPicked(const TCHAR* keyWord) const {
  // An empty pick matches nothing, not even an empty keyword.
  return keyWord != nullptr && !m_picked.IsEmpty() && m_picked.CompareNoCase(keyWord) == 0;
}

void KplDbgUiPrBase::initGet(int flags) const {
  // The input options carry the dynamic input type as one flag each.
  if (m_dynamicInputType == 2) flags |= 0x400;
  if (m_dynamicInputType == 3) flags |= 0x800;
  if (m_dynamicInputType == 4) flags |= 0x1000;
  Kv::qyedInitGet(flags, m_keyWords.IsEmpty() ? nullptr : m_keyWords.GetString());
}

int KplDbgUiPrBase::finish(int result) {
  if (result == kInputNone) return kEmpty;
  if (result == kInputKeyWord) {
    // The keyword's text has to be fetched separately, because the result code tells only that one
    // was taken.
    TCHAR text[512] = {};
    Kv::qyedGetInput(text);
    m_picked = text;
    return kKeyWord;
  }
  // Whatever is neither empty nor a keyword, errors included, counts as a cancel.
  return kCancel;
}
