#pragma once
// The persistent handle of a database object: two unsigned 32-bit halves, low first. The low
// half counts only up to 0x7FFFFFFF; increments and additions carry into the high half there.
#include <cstdint>

#include "platform/win/KvStringA.h"
#include "platform/win/WinTypes.h"

class QyDbHandle {
 public:
  static const QyDbHandle kInvalidHandle;
  // What the conversion to 32 bits gives for a handle with a high half.
  static constexpr uint32_t kBadUInt32Handle = 0xFFFFFFFFu;
  static constexpr uint32_t kLowLimit = 0x7FFFFFFFu;

  QyDbHandle() = default;
  QyDbHandle(uint32_t low, uint32_t high) : m_low(low), m_high(high) {}
  // Parses the text form (see operator=(LPCTSTR)).
  explicit QyDbHandle(LPCTSTR text) { *this = text; }

  QyDbHandle& operator=(uint32_t value) {
    m_low = value;
    m_high = 0;
    return *this;
  }
  // Up to 8 characters: the whole text is the low half (hexadecimal, reading stops at the
  // first other character). Longer: the last 8 characters are the low half, the rest the high.
  QyDbHandle& operator=(LPCTSTR text);

  bool isNull() const { return m_low == 0 && m_high == 0; }
  void setNull() { m_low = m_high = 0; }
  uint32_t low() const { return m_low; }
  uint32_t high() const { return m_high; }
  void setLow(uint32_t low) { m_low = low; }
  void setHigh(uint32_t high) { m_high = high; }

  void increment();
  void decrement();
  QyDbHandle& operator++() {
    increment();
    return *this;
  }
  QyDbHandle operator++(int) {
    QyDbHandle before = *this;
    increment();
    return before;
  }
  QyDbHandle operator+(const QyDbHandle& other) const;
  QyDbHandle operator+(uint32_t value) const { return *this + QyDbHandle(value, 0); }

  bool operator==(const QyDbHandle& other) const {
    return m_low == other.m_low && m_high == other.m_high;
  }
  bool operator!=(const QyDbHandle& other) const { return !(*this == other); }
  bool operator<(const QyDbHandle& other) const {
    return m_high != other.m_high ? m_high < other.m_high : m_low < other.m_low;
  }
  bool operator>(const QyDbHandle& other) const { return other < *this; }
  operator uint32_t() const { return m_high != 0 ? kBadUInt32Handle : m_low; }

  // Upper-case hexadecimal: the low half alone when the high half is 0, else the high half
  // followed by the low half in exactly eight digits. The buffer holds 17 characters.
  void getIntoAsciiBuffer(TCHAR* buffer) const;

#ifdef KV_SERVER_FAMILY
  // The server family's handle is one 64-bit value: high x 2^32 + low.
  uint64_t value() const { return (uint64_t{m_high} << 32) | m_low; }
  // Upper-case hexadecimal without leading zeros ("0" for the null handle), up to 16 digits.
  KvStringA getString() const { return KvStringA(WinFormatC("%I64X", value())); }
#endif

 private:
  uint32_t m_low = 0;
  uint32_t m_high = 0;
};
