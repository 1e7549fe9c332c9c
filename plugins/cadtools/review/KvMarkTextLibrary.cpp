#include "plugins/cadtools/review/KvMarkTextLibrary.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstring>
#include <fstream>

#include "drawcore/control/KvDraw.h"
#include "platform/win/CodePage.h"
#include "plugins/cadtools/review/KvUserFiles.h"

namespace CKvReviewcomments {
namespace {

constexpr UINT kChineseCodePage = 936;
constexpr const wchar_t* kFileTail = L"/marktext/mark.json";

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The UTF-16 code unit a character starts with: characters beyond the basic plane start with
// their high surrogate.
unsigned FirstUnit(wchar_t c) {
  const auto code = static_cast<unsigned>(c);
  return code > 0xFFFF ? 0xD800 + ((code - 0x10000) >> 10) : code;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past the
// last plane).
bool IsUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int more = 0;
    unsigned code = 0, least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      more = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3, code = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(more) >= bytes.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

CString ToWide(const char* text, UINT codePage) {
  return CString(WinMultiByteToWide(std::string_view(text, std::strlen(text)), codePage).c_str());
}

std::string ToUtf8(const CString& text) {
  const std::wstring wide(text.GetString());
  // A text ends at its first NUL, as the file's strings do.
  return WinWideToMultiByte(std::wstring_view(wide.c_str()), CP_UTF8);
}

// The bytes of the file, each line up to its first NUL, line breaks dropped; false when it
// does not open.
bool ReadLines(const CString& path, std::string& text) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) text.append(line.c_str());
  return true;
}

void WriteMarkTexts(const MarkTextSet& texts, Writer& writer) {
  for (const CString& text : texts) {
    const std::string bytes = ToUtf8(text);
    writer.String(bytes.c_str(), static_cast<rapidjson::SizeType>(bytes.size()));
  }
}

void WriteMarkTextCategory(Writer& writer, const MarkTextLibrary::value_type& category) {
  const std::string name = ToUtf8(category.first);
  writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
  writer.StartArray();
  WriteMarkTexts(category.second, writer);
  writer.EndArray();
}

}  // namespace

bool MarkTextLess::operator()(const CString& a, const CString& b) const {
  const wchar_t* x = a.GetString();
  const wchar_t* y = b.GetString();
  const size_t n = static_cast<size_t>(a.GetLength()), m = static_cast<size_t>(b.GetLength());
  for (size_t i = 0; i < n && i < m; ++i) {
    if (x[i] == y[i]) continue;
    const unsigned p = FirstUnit(x[i]), q = FirstUnit(y[i]);
    // Two characters beyond the basic plane with the same high surrogate differ in the low one,
    // which orders as the characters do.
    return p != q ? p < q : x[i] < y[i];
  }
  return n < m;
}

CString MarkTextUserFile() { return KvDraw::GetUserPath() + kFileTail; }
CString MarkTextInstalledFile() { return KvDraw::GetOcxAppPath() + kFileTail; }

std::string ReadMarkTextFile(const CString& userFile, const CString& installedFile) {
  std::string text;
  if (!ReadLines(userFile, text)) ReadLines(installedFile, text);
  return text;
}

std::string ReadMarkTextFile() {
  return ReadMarkTextFile(MarkTextUserFile(), MarkTextInstalledFile());
}

MarkTextLibrary ParseMarkTextLibrary(const std::string& text) {
  MarkTextLibrary library;
  rapidjson::Document document;
  // Iterative, so that deep nesting in a damaged file cannot exhaust the stack.
  document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) return library;
  const UINT codePage = IsUtf8(text) ? CP_UTF8 : kChineseCodePage;
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
    // A name given twice stands for the value it first had.
    const auto first = document.FindMember(member->name);
    if (!first->value.IsArray()) continue;
    MarkTextSet& texts = library[ToWide(member->name.GetString(), codePage)];
    for (const auto& element : first->value.GetArray())
      if (element.IsString()) texts.insert(ToWide(element.GetString(), codePage));
  }
  return library;
}

MarkTextLibrary LoadMarkTextLibrary() { return ParseMarkTextLibrary(ReadMarkTextFile()); }

std::string FormatMarkTextLibrary(const MarkTextLibrary& library) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.SetIndent(' ', 4);
  writer.StartObject();
  for (const auto& category : library) WriteMarkTextCategory(writer, category);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool SaveMarkTextLibrary(const MarkTextLibrary& library, const CString& userFile) {
  return ReplaceFile(NativePath(userFile), FormatMarkTextLibrary(library));
}

bool SaveMarkTextLibrary(const MarkTextLibrary& library) {
  return SaveMarkTextLibrary(library, MarkTextUserFile());
}

}  // namespace CKvReviewcomments
