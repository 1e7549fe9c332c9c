#pragma once
// The wide string of the server family: behaves as the standard wide string.
#include <string>

class KvStringW : public std::wstring {
 public:
  KvStringW() = default;
  KvStringW(const wchar_t* text) : std::wstring(text != nullptr ? text : L"") {}
  KvStringW(const wchar_t* text, size_t length) : std::wstring(text, length) {}
  KvStringW(const std::wstring& text) : std::wstring(text) {}
  KvStringW(std::wstring&& text) : std::wstring(std::move(text)) {}
};
