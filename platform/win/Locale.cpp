// The settable regional record and the number formatter over it.
#include "platform/win/Locale.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/WinError.h"

namespace {

// One lock guards both the record and the flag. The flag only matters to GetLocaleInfoA;
// GetNumberFormatA reads the record whatever the flag says.
struct State {
  std::mutex lock;
  KvLocaleRecord record;
  bool available = true;
};

// Built on the first call, so code that runs before main in another source file can already use
// it.
State& Get() {
  static State state;
  return state;
}

// Copies the text with its terminator as the Win32 text getters do.
int CopyOut(const std::string& text, LPSTR out, int size) {
  // The count includes the terminator, so "," needs 2. Size 0 is a query and is answered before
  // the buffer is looked at, which lets callers pass null with it. A short buffer is left
  // untouched instead of receiving a cut text.
  const int need = static_cast<int>(text.size()) + 1;
  if (size == 0) return need;
  if (out == nullptr || size < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, text.c_str(), text.size() + 1);
  return need;
}

// A plain range test, independent of the C locale and well defined for negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The group sizes from the right: the last one repeats; an empty list does not group.
std::vector<int> GroupSizes(UINT grouping) {
  // 32 gives 1234567 as 12,34,567: three digits once, then twos for the rest.
  if (grouping == 32) return {3, 2};
  if (grouping == 0 || grouping > 9) return {};
  return {static_cast<int>(grouping)};
}

std::string Grouped(const std::string& whole, const std::vector<int>& sizes,
                    const std::string& separator) {
  if (sizes.empty()) return whole;
  // Groups are cut from the right and joined in reverse. With sizes 3, 2 the text "1234567" yields
  // "567", "34", "12" and is put together as "12,34,567".
  std::vector<std::string> groups;
  size_t end = whole.size();
  size_t next = 0;
  while (end > 0) {
    // Past the end of the list the index stays on the last size, which is how that size repeats.
    const size_t size = static_cast<size_t>(sizes[std::min(next, sizes.size() - 1)]);
    ++next;
    // The leftmost group may be shorter; the test also keeps the unsigned subtraction from
    // wrapping.
    const size_t start = end > size ? end - size : 0;
    groups.push_back(whole.substr(start, end - start));
    end = start;
  }
  std::string out;
  for (size_t i = groups.size(); i-- > 0;) {
    out += groups[i];
    if (i > 0) out += separator;
  }
  return out;
}

}  // namespace

const KvLocaleRecord& KvGetLocaleRecord() { return Get().record; }

void KvSetLocaleRecord(const KvLocaleRecord& record) {
  std::lock_guard<std::mutex> hold(Get().lock);
  Get().record = record;
}

void KvSetLocaleAvailable(bool available) {
  std::lock_guard<std::mutex> hold(Get().lock);
  Get().available = available;
}

int GetLocaleInfoA(LCID /*locale*/, LCTYPE type, LPSTR data, int size) {
  std::string value;
  {
    // The value is copied out under the lock, and CopyOut runs after the lock is released.
    std::lock_guard<std::mutex> hold(Get().lock);
    if (!Get().available) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    const KvLocaleRecord& r = Get().record;
    switch (type) {
      case LOCALE_SDECIMAL:
        value = r.decimal;
        break;
      case LOCALE_STHOUSAND:
        value = r.thousand;
        break;
      case LOCALE_SGROUPING:
        value = r.grouping;
        break;
      case LOCALE_SLIST:
        value = r.list;
        break;
      case LOCALE_INEGNUMBER:
        // Numeric settings are returned as decimal text, not as a binary number: 2 becomes "2" and
        // counts 2 characters with its terminator.
        value = std::to_string(r.negativeOrder);
        break;
      case LOCALE_IDIGITS:
        value = std::to_string(r.digits);
        break;
      case LOCALE_ILZERO:
        value = std::to_string(r.leadingZero);
        break;
      default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
  }
  return CopyOut(value, data, size);
}

int GetNumberFormatA(LCID /*locale*/, DWORD /*flags*/, LPCSTR value, const NUMBERFMTA* format,
                     LPSTR out, int size) {
  if (value == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The number: sign, whole digits, fraction digits.
  const char* p = value;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  std::string whole, fraction;
  while (IsDigit(*p)) whole += *p++;
  if (*p == '.') {
    ++p;
    while (IsDigit(*p)) fraction += *p++;
  }
  // One side of the point may be empty, so "5." and ".5" pass. "", "-", ".", "+1", "1e5" and
  // trailing blanks fail.
  if (*p != '\0' || (whole.empty() && fraction.empty())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  NUMBERFMTA own{};
  std::string decimal, thousand;
  if (format == nullptr) {
    // A private copy keeps the settings consistent with each other for the whole call, without
    // holding the lock while formatting.
    KvLocaleRecord r;
    {
      std::lock_guard<std::mutex> hold(Get().lock);
      r = Get().record;
    }
    decimal = r.decimal;
    thousand = r.thousand;
    // A negative count must be caught before the cast, which would turn it into a huge number of
    // decimals.
    own.NumDigits = static_cast<UINT>(r.digits < 0 ? 0 : r.digits);
    own.LeadingZero = static_cast<UINT>(r.leadingZero);
    own.NegativeOrder = static_cast<UINT>(r.negativeOrder);
    const std::string& g = r.grouping;
    // Turns the grouping text into the numeric form: "3;0" gives 3, "3;2;0" gives 3 * 10 + 2 = 32,
    // and an empty text or one without a leading digit gives 0.
    own.Grouping = g.empty() || !IsDigit(g[0]) ? 0
                   : g.size() >= 3 && g[2] != '0' && IsDigit(g[2])
                       ? static_cast<UINT>((g[0] - '0') * 10 + (g[2] - '0'))
                       : static_cast<UINT>(g[0] - '0');
  } else {
    own = *format;
    // Null separators count as empty texts. From here on the two strings are used, not the
    // pointers copied into `own`.
    decimal = format->lpDecimalSep != nullptr ? format->lpDecimalSep : "";
    thousand = format->lpThousandSep != nullptr ? format->lpThousandSep : "";
  }
  // Round the digit string to the wanted decimals, half away from zero.
  const size_t digits = own.NumDigits;
  // Rounding works on the digit text, so numbers of any length stay exact. "9.995" to 2 decimals:
  // the third decimal is 5, "999" carries to "000", a 1 goes in front, and "1000" splits into "10"
  // and "00".
  if (fraction.size() > digits) {
    const bool up = fraction[digits] >= '5';
    fraction.resize(digits);
    if (up) {
      std::string all = whole + fraction;
      int i = static_cast<int>(all.size()) - 1;
      for (; i >= 0; --i) {
        if (all[static_cast<size_t>(i)] == '9') {
          all[static_cast<size_t>(i)] = '0';
        } else {
          ++all[static_cast<size_t>(i)];
          break;
        }
      }
      // The carry ran off the left end: every digit was 9, or there were none, as for ".5" with 0
      // decimals, which becomes "1".
      if (i < 0) all.insert(all.begin(), '1');
      // The split counts from the right because the carry may have made the whole part longer.
      whole = all.substr(0, all.size() - digits);
      fraction = all.substr(all.size() - digits);
    }
  }
  // Pads a short fraction: "5" becomes "50" for 2 decimals.
  fraction.resize(digits, '0');
  // Leaves the last digit in place, so "007" becomes "7" and "000" becomes "0".
  size_t lead = 0;
  while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
  whole.erase(0, lead);
  if (whole == "0" || whole.empty()) whole = own.LeadingZero != 0 ? "0" : "";
  // Grouping has to follow rounding, since a carry can add a digit: "999.9" with 0 decimals
  // becomes "1,000".
  std::string number = Grouped(whole, GroupSizes(own.Grouping), thousand);
  if (digits > 0) number += decimal + fraction;
  if (negative) {
    // The sign goes around the finished text, separators included. Values outside the listed forms
    // get the plain leading minus.
    switch (own.NegativeOrder) {
      case 0:
        number = "(" + number + ")";
        break;
      case 2:
        number = "- " + number;
        break;
      case 3:
        number += "-";
        break;
      case 4:
        number += " -";
        break;
      default:
        number = "-" + number;
        break;
    }
  }
  return CopyOut(number, out, size);
}

namespace {
thread_local LCID t_threadLocale = 0;
}  // namespace

LCID GetThreadLocale() { return t_threadLocale; }

BOOL SetThreadLocale(LCID locale) {
  // The value is stored without any check, for the calling thread only.
  t_threadLocale = locale;
  return TRUE;
}

UINT KvLocaleCodePage(LCID locale) {
  // Chinese is decided on the full language identifier, because its regions share one primary
  // language but need different code pages.
  switch (locale & 0xFFFF) {
    case 0x0804:  // Chinese (PRC)
    case 0x1004:  // Chinese (Singapore)
      return 936;
    case 0x0404:  // Chinese (Taiwan)
    case 0x0C04:  // Chinese (Hong Kong)
    case 0x1404:  // Chinese (Macao)
      return 950;
    default:
      break;
  }
  // The low 10 bits are the primary language, so every region of it matches: English 1033 is
  // 0x0409, which gives 0x09 and code page 1252.
  switch (locale & 0x3FF) {
    case 0x11:  // Japanese
      return 932;
    case 0x12:  // Korean
      return 949;
    // Western European: Catalan, Danish, German, English, Spanish, Finnish, French, Icelandic,
    // Italian, Dutch, Norwegian, Portuguese, Swedish.
    case 0x03:
    case 0x06:
    case 0x07:
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0F:
    case 0x10:
    case 0x13:
    case 0x14:
    case 0x16:
    case 0x1D:
      return 1252;
    default:
      return GetACP();
  }
}
