#pragma once
// The multi-line text attachment points and the texts the palette shows for them.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/win/CString.h"

class CMFCPropertyGridProperty;

namespace KvPropEdit {

class CMTextAttachmentPoint {
 public:
  virtual ~CMTextAttachmentPoint() = default;
  void Init();
  bool TextOf(int32_t value, CString& text);
  bool ValueOf(const CString& text, int32_t& value);
  const std::vector<CString>& Options();
  // Adds the option texts, in order, to a plain grid entry.
  void AddOptions(CMFCPropertyGridProperty* entry);
  static CMTextAttachmentPoint& Instance();

  std::map<int32_t, CString> textByValue;
  std::map<CString, int32_t> valueByText;
  std::vector<CString> options;
  bool initialised = false;
};

}  // namespace KvPropEdit
