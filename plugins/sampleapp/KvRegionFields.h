#pragma once
// The one text argument of the region functions, split into comma-separated fields numbered
// from 0 (text fields come quoted). A field the caller left out, or a number field that holds
// no number, is refused: the functions then answer false instead of looking up a made-up
// number or colour.
#include <cstdint>

#include "drawcore/analysis/KvStrList.h"
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

class KvRegionFields {
 public:
  // Item 0 of the input when it is a text; an empty text otherwise.
  explicit KvRegionFields(const KvResbuf* input);

  // The whole text, unsplit.
  const CString& Whole() const { return m_text; }
  bool Int(int index, int32_t& value);
  bool Real(int index, double& value);
  bool Text(int index, CString& value);
  // Three number fields from `first` on: red, green and blue.
  bool Colour(int first, int32_t& red, int32_t& green, int32_t& blue);

 private:
  CString m_text;
  KvStrList m_list;
};

}  // namespace sampleapp
