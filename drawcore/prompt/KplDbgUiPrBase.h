#pragma once
// The common part of the prompt objects: one value asked once on the command line of the active
// document. An object is made on the stack, asked with go and read afterwards. go answers 1 when
// a value came, 2 for an empty input the object has no default for, 3 when one of its keywords
// was taken (isKeyWordPicked tells which) and 0 when the prompt was cancelled or failed.
#include "platform/win/CString.h"

class KplDbgUiPrBase {
 public:
  enum Status { kCancel = 0, kValue = 1, kEmpty = 2, kKeyWord = 3 };

  // The keyword list is in the input options' form, keywords separated by spaces ("Y N").
  KplDbgUiPrBase(const TCHAR* prompt, const TCHAR* keyWords);
  virtual ~KplDbgUiPrBase() = default;
  KplDbgUiPrBase(const KplDbgUiPrBase&) = delete;
  KplDbgUiPrBase& operator=(const KplDbgUiPrBase&) = delete;

  virtual int go() = 0;

  void setKeyWords(const TCHAR* keyWords);
  const CString& keyWords() const { return m_keyWords; }
  const CString& prompt() const { return m_prompt; }
  void setMessage(const TCHAR* message) { m_prompt = message != nullptr ? message : _T(""); }
  const CString& message() const { return m_prompt; }
  // What shows beside the cursor while a point is asked: 2 coordinates, 3 and 4 distance and
  // angle (4 only after a previous point); any other type leaves the input's own choice.
  void setDynamicInputType(int type) { m_dynamicInputType = type; }
  int dynamicInputType() const { return m_dynamicInputType; }
  // Whether the last go took this keyword; the comparison ignores case.
  bool isKeyWordPicked(const TCHAR* keyWord) const;
  const CString& keyWordPicked() const { return m_picked; }

 protected:
  // The options of the next input: the input flags and this object's keywords.
  void initGet(int flags) const;
  // What go answers for an input result that carried no value (empty input, keyword, cancel);
  // a keyword's text becomes the picked one.
  int finish(int result);
  void setPicked(const CString& keyWord) { m_picked = keyWord; }

 private:
  CString m_prompt;
  CString m_keyWords;
  CString m_picked;
  int m_dynamicInputType = 0;
};
