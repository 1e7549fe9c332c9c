#pragma once
// The line weights and the texts the palette shows for them, both ways, and the option list.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/win/CString.h"

class CMFCPropertyGridProperty;

namespace KvPropEdit {

class CKvLineWeightString {
 public:
  virtual ~CKvLineWeightString() = default;
  void Init();
  // False when the table holds no such value / text.
  bool TextOf(int32_t value, CString& text);
  bool ValueOf(const CString& text, int32_t& value);
  const std::vector<CString>& Options();
  // Adds the option texts, in order, to a plain grid entry.
  void AddOptions(CMFCPropertyGridProperty* entry);
  // The process-wide table.
  static CKvLineWeightString& Instance();

  std::map<int32_t, CString> textByValue;
  std::map<CString, int32_t> valueByText;
  std::vector<CString> options;
  bool initialised = false;
};

}  // namespace KvPropEdit
