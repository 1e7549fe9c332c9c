#pragma once
// The value a property-grid entry holds: empty, a text, an integer, a real or a flag, with the
// conversions to and from the text the entry shows. Only the kinds the grid's callers keep.
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

using VARTYPE = unsigned short;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_INT = 22;

class COleVariant {
 public:
  COleVariant() = default;
  COleVariant(LPCTSTR text);         // NOLINT(google-explicit-constructor): MFC's implicit form
  COleVariant(const CString& text);  // NOLINT(google-explicit-constructor)
  // An integer of the kind (VT_I2, VT_I4, VT_UI4, VT_INT or VT_BOOL).
  COleVariant(long value, VARTYPE kind = VT_I4);
  COleVariant(double value);  // NOLINT(google-explicit-constructor)

  bool operator==(const COleVariant& other) const;
  bool operator!=(const COleVariant& other) const { return !(*this == other); }

  // The text shown for the value: the text itself, the integer in decimal, the real as
  // printf's %g, "True"/"False" for a flag; empty for an empty value.
  CString ToText() const;
  // Reads the text as a value of this variant's kind; false (the value kept) when the text is
  // not one, for an integer out of range or an empty variant's kind.
  bool FromText(const CString& text);

  VARTYPE vt = VT_EMPTY;
  long lVal = 0;
  double dblVal = 0.0;
  BOOL boolVal = FALSE;
  CString bstrVal;
};
