/*
 * Converts handles between two 32-bit halves and hexadecimal text, and steps and adds them with a
 * carry out of the low half at 0x80000000.
 */
#include "cadapi/runtime/QyDbHandle.h"

#include <cstring>
#include <string>

const QyDbHandle QyDbHandle::kInvalidHandle(0xFFFFFFFFu, 0x00FFFFF0u);

namespace {

int HexDigit(TCHAR c) {
  if (c >= _T('0') && c <= _T('9')) return c - _T('0');
  if (c >= _T('a') && c <= _T('f')) return c - _T('a') + 10;
  if (c >= _T('A') && c <= _T('F')) return c - _T('A') + 10;
  return -1;
}

// Hexadecimal digits up to the first other character; saturates like the C library's reader.
uint32_t ReadHex(const TCHAR* text, size_t length) {
  size_t i = 0;
  while (i < length && (text[i] == _T(' ') || text[i] == _T('\t'))) ++i;
  // The prefix is skipped only when a hexadecimal digit follows it: "0x1F" gives 0x1F, while "0xZ"
  // reads its leading 0 and stops at the x.
  if (i + 1 < length && text[i] == _T('0') && (text[i + 1] == _T('x') || text[i + 1] == _T('X')) &&
      i + 2 < length && HexDigit(text[i + 2]) >= 0)
    i += 2;
  uint64_t value = 0;
  for (; i < length; ++i) {
    const int d = HexDigit(text[i]);
    if (d < 0) break;
    value = value * 16 + static_cast<uint64_t>(d);
    if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace

QyDbHandle& QyDbHandle::operator=(LPCTSTR text) {
  const size_t length = text != nullptr ? std::char_traits<TCHAR>::length(text) : 0;
  if (length < 9) {
    m_low = ReadHex(text, length);
    m_high = 0;
  } else {
    // "123456789" gives the low half 0x23456789 and the high half 1. Null text has length 0 and
    // takes the short branch, which gives the null handle.
    m_low = ReadHex(text + length - 8, 8);
    m_high = ReadHex(text, length - 8);
  }
  return *this;
}

void QyDbHandle::increment() {
  if (m_low == kLowLimit) {
    ++m_high;
    m_low = 0;
  } else {
    ++m_low;
  }
}

void QyDbHandle::decrement() {
  if (m_low != 0) {
    --m_low;
  } else if (m_high != 0) {
    --m_high;
    m_low = kLowLimit;
  } else {
    // Stepping back from the null handle wraps to 0x7FFFFFFF in both halves.
    m_low = m_high = kLowLimit;
  }
}

QyDbHandle QyDbHandle::operator+(const QyDbHandle& other) const {
  // For example, 0x7FFFFFFF + 1 meets the limit exactly (1 >= 1), so the low half becomes 0 and
  // the high half gains 1.
  if (other.m_low >= 0x80000000u - m_low)
    return QyDbHandle(m_low + other.m_low - 0x80000000u, m_high + other.m_high + 1);
  return QyDbHandle(m_low + other.m_low, m_high + other.m_high);
}

void QyDbHandle::getIntoAsciiBuffer(TCHAR* buffer) const {
  static const TCHAR kDigits[] = _T("0123456789ABCDEF");
  TCHAR* out = buffer;
  // Digits are collected lowest first and written out in reverse; the do loop makes zero give one
  // digit.
  auto put = [&out](uint32_t value, int width) {
    TCHAR digits[8];
    int n = 0;
    do {
      digits[n++] = kDigits[value & 0xF];
      value >>= 4;
    } while (value != 0);
    while (n < width) digits[n++] = _T('0');
    while (n > 0) *out++ = digits[--n];
  };
  if (m_high == 0) {
    put(m_low, 1);
  } else {
    // High 1 and low 0x2A give "10000002A"; without the padding the halves could not be told apart
    // when read back.
    put(m_high, 1);
    put(m_low, 8);
  }
  *out = 0;
}
