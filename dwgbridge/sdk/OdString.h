#pragma once
// The kit's string: bytes as the drawing held them. A string read from a drawing stored in a
// code page keeps those bytes and the code page (its 8-bit form); any other string is UTF-8
// (its wide form). Nothing is converted until a caller or the writer asks for another form.
#include <cstddef>
#include <string>
#include <string_view>

class OdString {
 public:
  OdString() = default;
  // UTF-8 text (the wide form).
  OdString(const char* utf8) : m_bytes(utf8 ? utf8 : "") {}
  OdString(std::string utf8) : m_bytes(std::move(utf8)) {}
  OdString(std::string_view utf8) : m_bytes(utf8) {}
  // Wide text, kept as UTF-8.
  OdString(const wchar_t* wide);
  // Bytes in a Windows code page (936, 1252 …): the 8-bit form. Code page 0 or 65001 is UTF-8.
  static OdString fromCodePage(std::string_view bytes, int codePage);

  // True when the string still holds the bytes of a code page (see codePage()).
  bool has8BitForm() const { return m_codePage != 0; }
  // The code page of the 8-bit form; 0 for the wide form.
  int codePage() const { return m_codePage; }
  // The bytes as held: code-page bytes for the 8-bit form, UTF-8 otherwise.
  const std::string& bytes() const { return m_bytes; }
  const char* c_str() const { return m_bytes.c_str(); }
  // The text as UTF-8 (8-bit forms converted; \U+XXXX escapes decoded).
  std::string utf8() const;
  // The text in a code page (0 or 65001: UTF-8); characters the code page lacks become
  // \U+XXXX escapes, as drawings written in a code page carry them.
  std::string inCodePage(int codePage) const;
  std::wstring wide() const;

  bool isEmpty() const { return m_bytes.empty(); }
  int getLength() const { return static_cast<int>(m_bytes.size()); }
  // Same text (8-bit forms compared through UTF-8 when the forms differ).
  bool operator==(const OdString& other) const;
  bool operator!=(const OdString& other) const { return !(*this == other); }
  bool operator<(const OdString& other) const { return utf8() < other.utf8(); }
  // Comparison without regard to ASCII case: <0, 0, >0.
  int iCompare(const OdString& other) const;
  OdString& makeLower();

 private:
  std::string m_bytes;
  int m_codePage = 0;
};

namespace OdCodePage {
// The Windows code page a drawing names in $DWGCODEPAGE ("ANSI_936" → 936); 1252 when unknown.
int fromDxfName(std::string_view name);
// The $DWGCODEPAGE text of a code page ("ANSI_1252" for an unknown one).
std::string dxfName(int codePage);
// Converts bytes between code pages (0 or 65001: UTF-8). Characters the target lacks become
// \U+XXXX escapes; bytes the source cannot decode are kept as '?'.
std::string convert(std::string_view bytes, int fromCodePage, int toCodePage);
// Lower-cases ASCII letters only (names compare so in tables and dictionaries).
std::string asciiLower(std::string_view text);
}  // namespace OdCodePage
