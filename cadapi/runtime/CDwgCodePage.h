#pragma once
// The process's table of DWG code-page names (the DWGCODEPAGE header variable) and the Windows
// code-page numbers they stand for. Texts in those code pages are converted through the
// platform's code-page layer, which names each number's character set for iconv.
#include <cstdint>
#include <map>

#include "platform/win/CString.h"

class CDwgCodePage {
 public:
  CDwgCodePage();
  CDwgCodePage(const CDwgCodePage&) = delete;
  CDwgCodePage& operator=(const CDwgCodePage&) = delete;
  virtual ~CDwgCodePage() = default;

  static CDwgCodePage& Get();

  // The number filed under the exact (lower-case) name, or 936 when it is not in the table.
  int32_t Find(const CString& name) const;
  const std::map<CString, int32_t>& Map() const { return m_map; }
  // The 45 names in the order they are filed.
  static const TCHAR* const* Names(int& count);

 private:
  std::map<CString, int32_t> m_map;
};
