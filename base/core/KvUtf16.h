#pragma once
// UTF-16 units (callers whose wide characters are 16-bit) to the platform's wide text (UTF-32).
// An unpaired surrogate becomes U+FFFD.
#include <string>

inline std::wstring KvUtf16ToWide(const unsigned short* text) {
  std::wstring out;
  if (!text) return out;
  for (size_t i = 0; text[i] != 0; ++i) {
    const unsigned u = text[i];
    const unsigned next = text[i + 1];
    if (u >= 0xD800 && u <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00)));
      ++i;
    } else {
      out.push_back(static_cast<wchar_t>(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u));
    }
  }
  return out;
}
