/*
 * Holds one value tagged with its kind and converts it to and from text. The tag vt selects which
 * field counts: bstrVal for text, dblVal for reals, and lVal for integers and flags alike.
 * FromText keeps the tag and reads the text as that kind, so an entry's type survives editing.
 */
#include "platform/ui/COleVariant.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

// A null pointer gives an empty text, which is still VT_BSTR and so not equal to an empty variant.
COleVariant::COleVariant(LPCTSTR text) : vt(VT_BSTR), bstrVal(text == nullptr ? _T("") : text) {}

COleVariant::COleVariant(const CString& text) : vt(VT_BSTR), bstrVal(text) {}

// The value is fitted to its kind. A flag of 5 becomes TRUE in both fields, since comparison and
// ToText read lVal. VT_I2 keeps the low 16 bits, so 70000 becomes 4464. A kind not handled here
// turns into VT_I4.
COleVariant::COleVariant(long value, VARTYPE kind) : vt(kind), lVal(value) {
  if (kind == VT_BOOL) {
    boolVal = value != 0 ? TRUE : FALSE;
    lVal = boolVal;
  } else if (kind == VT_I2) {
    lVal = static_cast<short>(value);
  } else if (kind != VT_UI4 && kind != VT_INT) {
    vt = VT_I4;
  }
}

COleVariant::COleVariant(double value) : vt(VT_R8), dblVal(value) {}

bool COleVariant::operator==(const COleVariant& other) const {
  // Kinds are compared first: 5 as VT_I4 and 5 as VT_INT are not equal.
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_EMPTY:
      return true;
    case VT_BSTR:
      return bstrVal == other.bstrVal;
    case VT_R8:
      return dblVal == other.dblVal;
    default:
      return lVal == other.lVal;
  }
}

CString COleVariant::ToText() const {
  CString text;
  switch (vt) {
    case VT_EMPTY:
      break;
    case VT_BSTR:
      text = bstrVal;
      break;
    case VT_R8:
      // %g shows six significant digits, so 0.1234567 appears as 0.123457 and reading the text
      // back gives the shorter number.
      text.Format(_T("%g"), dblVal);
      break;
    case VT_BOOL:
      text = lVal != 0 ? _T("True") : _T("False");
      break;
    case VT_UI4:
      // The cast to unsigned int shows the 32-bit pattern without a sign: -1 in lVal appears as
      // 4294967295.
      text.Format(_T("%lu"), static_cast<unsigned long>(static_cast<unsigned int>(lVal)));
      break;
    default:
      text.Format(_T("%ld"), lVal);
      break;
  }
  return text;
}

namespace {

std::wstring Wide(const CString& text) {
  std::wstring wide;
  for (int i = 0; i < text.GetLength(); ++i) wide.push_back(static_cast<wchar_t>(text[i]));
  return wide;
}

// Accepts a whole decimal number with blanks around it: "12 " gives 12, while "12x" and "0x10" are
// refused because reading stops at the x. The target is written only on success.
bool ReadInteger(const CString& text, long long lowest, long long highest, long* value) {
  const std::wstring wide = Wide(text);
  if (wide.empty()) return false;
  wchar_t* end = nullptr;
  // wcstoll sets errno on overflow but does not clear it, so an old error would otherwise look
  // like a new one.
  errno = 0;
  const long long read = std::wcstoll(wide.c_str(), &end, 10);
  if (errno != 0 || end == wide.c_str()) return false;
  while (*end == L' ') ++end;
  if (*end != L'\0' || read < lowest || read > highest) return false;
  *value = static_cast<long>(read);
  return true;
}

}  // namespace

bool COleVariant::FromText(const CString& text) {
  switch (vt) {
    case VT_BSTR:
      bstrVal = text;
      return true;
    case VT_R8: {
      const std::wstring wide = Wide(text);
      wchar_t* end = nullptr;
      const double read = std::wcstod(wide.c_str(), &end);
      // The whole text must be used up, so even a trailing blank is refused. The finite test turns
      // away "inf", "nan" and overflows such as "1e999".
      if (wide.empty() || end == wide.c_str() || *end != L'\0' || !std::isfinite(read))
        return false;
      dblVal = read;
      return true;
    }
    case VT_BOOL:
      if (text.CompareNoCase(_T("True")) == 0 || text == _T("1")) {
        // Both fields are set together because comparison and ToText look only at lVal.
        lVal = boolVal = TRUE;
      } else if (text.CompareNoCase(_T("False")) == 0 || text == _T("0")) {
        lVal = boolVal = FALSE;
      } else {
        return false;
      }
      return true;
    case VT_I2:
      return ReadInteger(text, SHRT_MIN, SHRT_MAX, &lVal);
    case VT_UI4: {
      long read = 0;
      if (!ReadInteger(text, 0, UINT_MAX, &read)) return false;
      lVal = read;
      return true;
    }
    case VT_I4:
    case VT_INT:
      return ReadInteger(text, INT_MIN, INT_MAX, &lVal);
    default:
      return false;
  }
}
