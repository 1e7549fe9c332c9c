#pragma once
// The one printf-style formatter of the system. It follows the Windows rules on every platform:
// in a wide format %s and %c take wide text and %S/%C narrow text, the reverse in a narrow format;
// %hs/%hc are always narrow, %ls/%lc/%ws/%wc always wide; %I64d/%I64u/%I64x, %lld and %I64X are
// 64-bit, %I32d 32-bit, %Id/%Iu/%zd pointer-sized; %ld is 32 bits (long is 32 bits on Windows)
// and %Lf reads a double. A null string pointer prints "(null)". %n writes nothing. Narrow and
// wide text are converted through the ANSI code page.
#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>

void WinAppendFormatV(std::string& out, const char* format, va_list args);
void WinAppendFormatV(std::wstring& out, const wchar_t* format, va_list args);
std::string WinFormatV(const char* format, va_list args);
std::wstring WinFormatV(const wchar_t* format, va_list args);
std::string WinFormatC(const char* format, ...);
std::wstring WinFormatC(const wchar_t* format, ...);

// Argument adaptor for variadic templates that forward to the formatter: a string object with
// GetString() (CString) passes its C text, as MFC code passes CString objects to Format.
// Any other class object (a std::string, say) is refused at compile time: it cannot travel
// through a C argument list.
template <class T>
auto WinFormatArg(const T& value) {
  if constexpr (requires { value.GetString(); }) {
    return value.GetString();
  } else {
    static_assert(std::is_scalar_v<std::decay_t<T>> || std::is_array_v<T>,
                  "only numbers, pointers and strings with GetString() can be formatted");
    return value;
  }
}

// Type-safe entry: WinFormat(L"%s=%d", name, 3) with CString arguments allowed.
template <class CharT, class... Args>
std::basic_string<CharT> WinFormat(const CharT* format, const Args&... args) {
  return WinFormatC(format, WinFormatArg(args)...);
}
