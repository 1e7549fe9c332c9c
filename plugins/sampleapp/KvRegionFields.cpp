#include "plugins/sampleapp/KvRegionFields.h"

#include <cmath>

#include "cadapi/runtime/KvResbuf.h"

namespace sampleapp {
namespace {

// What the list gives for a field that is missing or no number.
constexpr int kNoInt = -999999999;
constexpr double kNoReal = -999999999.0;

CString TextOf(const KvResbuf* input) {
  CString text;
  if (input == nullptr || !input->AtString(0, text)) text.Empty();
  return text;
}

}  // namespace

KvRegionFields::KvRegionFields(const KvResbuf* input) : m_text(TextOf(input)), m_list(m_text) {}

bool KvRegionFields::Int(int index, int32_t& value) {
  if (index >= m_list.GetCount()) return false;
  const int read = m_list.GetIntAt(index);
  if (read == kNoInt) return false;
  value = read;
  return true;
}

bool KvRegionFields::Real(int index, double& value) {
  if (index >= m_list.GetCount()) return false;
  const double read = m_list.GetDoubleAt(index);
  // A point or size at infinity has no region; it is refused like a missing number.
  if (read == kNoReal || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool KvRegionFields::Text(int index, CString& value) {
  if (index >= m_list.GetCount()) return false;
  value = m_list.GetStrAt(index);
  return true;
}

bool KvRegionFields::Colour(int first, int32_t& red, int32_t& green, int32_t& blue) {
  return Int(first, red) && Int(first + 1, green) && Int(first + 2, blue);
}

}  // namespace sampleapp
