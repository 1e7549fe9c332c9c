#include "drawcore/analysis/KvStrList.h"

#include <cwchar>

#include "base/core/CStrList.h"
#include "base/core/KvNumberText.h"

namespace {

const int kNoInt = -999999999;
const double kNoReal = -999999999.0;

}  // namespace

KvStrList::KvStrList() : m_list(std::make_unique<CStrList>()) {}

KvStrList::KvStrList(CString text) : m_list(std::make_unique<CStrList>(text)) {}

KvStrList::~KvStrList() = default;

void KvStrList::Init(CString text) { m_list->Init(text); }

int KvStrList::GetCount() { return m_list->GetCount(); }

CString KvStrList::GetStrAt(int index) { return m_list->GetStrAt(index); }

// The callers quote numbers in argument texts ("12"): the item is read without its quotes, as
// GetStrAt gives it, before the number test, so a quoted number reads as the number.
int KvStrList::GetIntAt(int index) {
  const CString item = m_list->GetStrAt(index);
  if (item.IsEmpty() || !KvT::IsNumberText(item)) return kNoInt;
  return static_cast<int>(std::wcstol(item.GetString(), nullptr, 10));
}

double KvStrList::GetDoubleAt(int index) {
  const CString item = m_list->GetStrAt(index);
  if (item.IsEmpty() || !KvT::IsNumberText(item)) return kNoReal;
  return std::wcstod(item.GetString(), nullptr);
}

CString KvStrList::Data() { return m_list->Data(); }
