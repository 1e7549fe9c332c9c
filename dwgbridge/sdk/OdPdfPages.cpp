#include "dwgbridge/sdk/OdPdfPages.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxDepth = 256;

bool IsDelimiter(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0 ||
         std::strchr("()<>[]{}/%", c) != nullptr;
}

// The objects of the file by number: where the last "n g obj" of each begins its body.
std::map<long, std::size_t> IndexObjects(std::string_view pdf) {
  std::map<long, std::size_t> index;
  for (std::size_t at = pdf.find("obj"); at != std::string_view::npos;
       at = pdf.find("obj", at + 3)) {
    if (at + 3 < pdf.size() && !IsDelimiter(pdf[at + 3])) continue;
    // Back over "<number> <generation> " before the keyword.
    std::size_t p = at;
    auto skipSpace = [&] {
      while (p > 0 && std::isspace(static_cast<unsigned char>(pdf[p - 1])) != 0) --p;
    };
    auto skipDigits = [&] {
      const std::size_t end = p;
      while (p > 0 && std::isdigit(static_cast<unsigned char>(pdf[p - 1])) != 0) --p;
      return p < end && end - p <= 10;
    };
    skipSpace();
    if (p == at || !skipDigits()) continue;
    const std::size_t generationStart = p;
    skipSpace();
    if (p == generationStart) continue;
    const std::size_t numberEnd = p;
    if (!skipDigits()) continue;
    if (p > 0 && !IsDelimiter(pdf[p - 1])) continue;
    const long number = std::stol(std::string(pdf.substr(p, numberEnd - p)));
    index[number] = at + 3;
  }
  return index;
}

// The dictionary that starts at or after `at` (before the object's "endobj"), without the
// nested dictionaries' brackets balanced away: the text between the outer "<<" and ">>".
bool DictionaryAt(std::string_view pdf, std::size_t at, std::string_view& dict) {
  const std::size_t end = pdf.find("endobj", at);
  const std::string_view body =
      pdf.substr(at, end == std::string_view::npos ? pdf.size() - at : end - at);
  const std::size_t open = body.find("<<");
  if (open == std::string_view::npos) return false;
  int depth = 0;
  for (std::size_t i = open; i + 1 < body.size(); ++i) {
    if (body[i] == '<' && body[i + 1] == '<') {
      ++depth;
      ++i;
    } else if (body[i] == '>' && body[i + 1] == '>') {
      if (--depth == 0) {
        dict = body.substr(open + 2, i - open - 2);
        return true;
      }
      ++i;
    }
  }
  return false;
}

// The position just after the key "/Name" at the outer level of the dictionary text.
std::size_t FindKey(std::string_view dict, std::string_view key) {
  int depth = 0;
  for (std::size_t i = 0; i < dict.size(); ++i) {
    if (dict.compare(i, 2, "<<") == 0) {
      ++depth;
      ++i;
    } else if (dict.compare(i, 2, ">>") == 0) {
      --depth;
      ++i;
    } else if (depth == 0 && dict[i] == '/' && dict.compare(i + 1, key.size(), key) == 0) {
      const std::size_t after = i + 1 + key.size();
      if (after >= dict.size() || IsDelimiter(dict[after])) return after;
    }
  }
  return std::string_view::npos;
}

void SkipSpace(std::string_view text, std::size_t& at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
}

bool ReadNumber(std::string_view text, std::size_t& at, long& value) {
  SkipSpace(text, at);
  const std::size_t start = at;
  while (at < text.size() && at - start < 10 && std::isdigit(static_cast<unsigned char>(text[at])))
    ++at;
  if (at == start) return false;
  value = std::stol(std::string(text.substr(start, at - start)));
  return true;
}

// "n g R" at the position.
bool ReadReference(std::string_view text, std::size_t& at, long& number) {
  long generation = 0;
  if (!ReadNumber(text, at, number) || !ReadNumber(text, at, generation)) return false;
  SkipSpace(text, at);
  if (at >= text.size() || text[at] != 'R') return false;
  ++at;
  return true;
}

bool ReferenceOf(std::string_view dict, std::string_view key, long& number) {
  std::size_t at = FindKey(dict, key);
  return at != std::string_view::npos && ReadReference(dict, at, number);
}

bool NameIs(std::string_view dict, std::string_view key, std::string_view name) {
  std::size_t at = FindKey(dict, key);
  if (at == std::string_view::npos) return false;
  SkipSpace(dict, at);
  if (dict.compare(at, 1, "/") != 0 || dict.compare(at + 1, name.size(), name) != 0) return false;
  const std::size_t after = at + 1 + name.size();
  return after >= dict.size() || IsDelimiter(dict[after]);
}

struct PageTree {
  std::string_view pdf;
  std::map<long, std::size_t> objects;
  std::set<long> visited;
  long long pages = 0;

  bool Dictionary(long number, std::string_view& dict) const {
    const auto found = objects.find(number);
    return found != objects.end() && DictionaryAt(pdf, found->second, dict);
  }

  bool Walk(long number, int depth) {
    if (depth > kMaxDepth || !visited.insert(number).second) return false;
    std::string_view node;
    if (!Dictionary(number, node)) return false;
    if (NameIs(node, "Type", "Page")) return ++pages <= INT_MAX;
    std::size_t at = FindKey(node, "Kids");
    if (at == std::string_view::npos) return false;
    SkipSpace(node, at);
    if (at >= node.size() || node[at] != '[') return false;
    ++at;
    for (;;) {
      SkipSpace(node, at);
      if (at >= node.size()) return false;
      if (node[at] == ']') return true;
      long kid = 0;
      if (!ReadReference(node, at, kid) || !Walk(kid, depth + 1)) return false;
    }
  }
};

// The catalog: the /Root of the last trailer, or of the last cross-reference stream.
bool RootOf(std::string_view pdf, const std::map<long, std::size_t>& objects, long& root) {
  const std::size_t trailer = pdf.rfind("trailer");
  std::string_view dict;
  if (trailer != std::string_view::npos && DictionaryAt(pdf, trailer, dict) &&
      ReferenceOf(dict, "Root", root)) {
    return true;
  }
  std::size_t best = 0;
  bool found = false;
  for (const auto& [number, at] : objects) {
    if (DictionaryAt(pdf, at, dict) && NameIs(dict, "Type", "XRef") &&
        ReferenceOf(dict, "Root", root) && (!found || at > best)) {
      best = at;
      found = true;
    }
  }
  if (!found) return false;
  DictionaryAt(pdf, best, dict);
  return ReferenceOf(dict, "Root", root);
}

}  // namespace

bool odPdfPageCount(OdStreamBuf* stream, int& pageCount) {
  pageCount = 0;
  if (stream == nullptr) return false;
  const uint64_t length = stream->length();
  if (length < 8 || length > kOdPdfMaxBytes) return false;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  stream->seek(0);
  if (stream->getBytes(bytes.data(), bytes.size()) != bytes.size()) return false;
  if (bytes.compare(0, 5, "%PDF-") != 0) return false;
  PageTree tree;
  tree.pdf = bytes;
  tree.objects = IndexObjects(tree.pdf);
  long root = 0, pages = 0;
  std::string_view catalog;
  if (!RootOf(tree.pdf, tree.objects, root) || !tree.Dictionary(root, catalog) ||
      !ReferenceOf(catalog, "Pages", pages) || !tree.Walk(pages, 0)) {
    return false;
  }
  pageCount = static_cast<int>(tree.pages);
  return true;
}
