/*
 * Reads hatch patterns and linetypes from narrow text files and turns them into hatch definitions
 * and linetype records. The file readers share one path: open, guard the handle, pull lines
 * through ReadTextLine and append to the caller's vectors. The line buffer also carries state,
 * since ReadPatternLines leaves the header that stopped it there for ListPatterns to take up.
 * Linetypes go in two steps: GetLinetypeFileContent collects definition texts, and
 * CreateLinetypeRecord parses one of them with a small state machine. That parse looks up text
 * styles in the database and may add a shape-file style to it.
 */
#include "cadapi/patterns/KvPatternFile.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/core/KvDebug.h"
#include "base/core/KvNumeric.h"
#include "base/core/KvW2A.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "platform/win/Debug.h"
#include "platform/win/KvFamily.h"
#include "platform/win/WinPath.h"

namespace {

// Longest stored part of a line.
constexpr int kLineBytes = KvPatternFile::kLineBufferSize - 1;

// The narrow form of a text in the system code page; empty for an empty text.
std::string Narrow(const CString& text) {
  KvW2A narrow(text, static_cast<unsigned int>(Kv::SystemCodePage()));
  const char* bytes = narrow.Get();
  // The null test is needed because a std::string must not be built from a null pointer.
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// A path reaches the file system as UTF-8, never through a code page.
std::string NativePath(const CString& path) { return WinNativePath(path.GetString()); }

// The caller owns the returned handle and puts it in a FileCloser at once. Binary mode hands over
// the bytes untranslated, so ReadTextLine deals with carriage returns itself.
FILE* OpenForReading(const CString& path, bool testAccess) {
  const std::string native = NativePath(path);
  if (native.empty()) return nullptr;
  if (testAccess && ::access(native.c_str(), R_OK) != 0) return nullptr;
  return std::fopen(native.c_str(), "rb");
}

// Closes the file on every way out.
class FileCloser {
 public:
  explicit FileCloser(FILE* file) : m_file(file) {}
  ~FileCloser() {
    if (m_file != nullptr) std::fclose(m_file);
  }
  // A copy would close the same handle a second time.
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  FILE* m_file;
};

// The fields of a text between commas; a run of commas is one separator, so empty fields
// vanish.
std::vector<std::string> SplitAtCommas(const char* text) {
  // "0.5,,-0.25," gives two fields, "0.5" and "-0.25". Callers that go by position must allow for
  // this, because a field left empty moves the later ones forward.
  std::vector<std::string> fields;
  const char* p = text;
  while (*p != 0) {
    while (*p == ',') ++p;
    if (*p == 0) break;
    const char* start = p;
    while (*p != 0 && *p != ',') ++p;
    fields.emplace_back(start, static_cast<size_t>(p - start));
  }
  return fields;
}

// A decimal number prefix: leading white space skipped, the rest ignored, 0 without a number.
double ReadNumber(const char* text) { return std::strtod(text, nullptr); }

// The empty test comes first because back() is undefined on an empty string.
bool EndsWith(const std::string& text, char ch) { return !text.empty() && text.back() == ch; }

// One dash of a linetype as it is being parsed.
struct LinetypeEntry {
  enum Kind { kDash = 0, kText = 1, kShape = 2 };
  int kind = kDash;
  int shapeNumber = 0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  double scale = 1.0;
  double rotation = 0.0;
  CString text;
  // Comes from the plain number token with its sign kept. A text or shape element has no length of
  // its own and takes over that of the dash it is attached to.
  double length = 0.0;
  QyDbObjectId style;
};

// The id of the text style of that name, null when it cannot be opened.
QyDbObjectId FindTextStyle(const std::string& name, QyDbDatabase* database) {
  if (database == nullptr) return QyDbObjectId();
  QyDbSymbolTable* table = nullptr;
  if (database->getTextStyleTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  QyDbSymbolTableRecord* record = nullptr;
  if (table->getAt(CString(name.c_str()).GetString(), record, QyDb::kForRead) == Qycore::eOk &&
      record != nullptr) {
    // The id is taken while the record is open and stays usable after the record and the table are
    // closed.
    id = record->objectId();
    record->close();
  }
  table->close();
  return id;
}

// Two lines on the debugger output: where, then which file failed to load.
void ReportShapeFileNotLoaded(const CString& fileName, int line) {
  // This is not a template, so both branches must compile in each build even though only one is
  // kept.
  if constexpr (!kv::kServerFamily) {
    Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                              line);
    Kv::BugObj().OutInfoEnd(L"加载shx文件:%s失败", CStringW(fileName).GetString());
  } else {
    CStringW where;
    const char* source = std::strrchr(__FILE__, '/');
    where.Format(L"File:%S,Line:%d", source != nullptr ? source + 1 : __FILE__, line);
    OutputDebugStringW(where.GetString());
    CStringW what;
    what.Format(L"加载shx文件:%s失败", CStringW(fileName).GetString());
    OutputDebugStringW(what.GetString());
  }
}

// Appends the lines to the hatch's pattern definitions.
void AddLinesTo(QyDbHatch* hatch, const std::vector<KvHatchPatternLine>& lines) {
  for (const KvHatchPatternLine& line : lines)
    hatch->addPatternDefinition(line.angle, line.baseX, line.baseY, line.offsetX, line.offsetY,
                                line.dashes);
}

// The pointer stays owned by the kernel data and can be null, so callers test it before use.
KvShxFilesManage* FontManager() { return KernelData::Instance().m_shxFilesManager.get(); }

}  // namespace

namespace KvPatternFile {

bool ReadTextLine(char* buffer, FILE* file) {
  // When the end was already met, this returns without touching the buffer, so the previous line
  // is still in it.
  if (buffer == nullptr || file == nullptr || std::feof(file)) return false;
  int stored = 0;
  for (;;) {
    const int ch = std::fgetc(file);
    if (ch == EOF) {
      buffer[stored] = 0;
      // Bytes before an end of file without a line feed still count as a line; the call after that
      // reports the end.
      if (stored == 0) return false;
      break;
    }
    if (ch == '\r') continue;
    // A blank line ends here with nothing stored and still returns true, so callers must tell an
    // empty buffer from the end of the file.
    if (ch == '\n' || ch == 0x7F) break;
    buffer[stored++] = static_cast<char>(ch);
    // The byte after the cut is not looked at. A line of exactly 2047 bytes therefore leaves its
    // line feed behind, and the next call returns an empty line.
    if (stored == kLineBytes) break;
  }
  buffer[stored] = 0;
  return true;
}

void TrimBlanks(char* text) {
  if (text == nullptr) return;
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  text[length] = 0;
  size_t start = 0;
  while (text[start] == ' ') ++start;
  // The extra byte moves the closing zero along. For "  ab " the length is 4 after the tail is cut
  // and start is 2, so 3 bytes move. The ranges can overlap, hence memmove.
  if (start > 0) std::memmove(text, text + start, length - start + 1);
}

bool ReadPatternLines(FILE* file, std::vector<KvHatchPatternLine>& lines, char* buffer) {
  bool added = false;
  for (;;) {
    if (!ReadTextLine(buffer, file)) {
      // Needed because ReadTextLine can fail with the old text still in the buffer. If the last
      // line of the file is a header without a line feed, ListPatterns would otherwise see that
      // header again and loop on it without end.
      if (buffer != nullptr) buffer[0] = 0;
      return added;
    }
    if (buffer[0] == 0 || buffer[0] == ';') continue;
    if (buffer[0] == '*') return added;
    const std::vector<std::string> fields = SplitAtCommas(buffer);
    // Angle, base point and offset are required; further fields are dash lengths. A shorter line
    // ends the definition, and emptying the buffer tells ListPatterns that no header is waiting.
    if (fields.size() < 5) {
      buffer[0] = 0;
      return added;
    }
    KvHatchPatternLine line;
    line.angle = ReadNumber(fields[0].c_str()) * KvBase::kPI / 180.0;
    line.baseX = ReadNumber(fields[1].c_str());
    line.baseY = ReadNumber(fields[2].c_str());
    const double dx = ReadNumber(fields[3].c_str());
    const double dy = ReadNumber(fields[4].c_str());
    // The file gives the offset along and across the line; the hatch keeps it in drawing axes.
    const double c = std::cos(line.angle);
    const double s = std::sin(line.angle);
    // Rotates the offset by the line's angle. At 90 degrees c is 0 and s is 1, so a file offset of
    // 0, 0.25 becomes -0.25, 0: the step across a vertical line runs along the x axis.
    line.offsetX = dx * c - dy * s;
    line.offsetY = dx * s + dy * c;
    for (size_t i = 5; i < fields.size(); ++i) line.dashes.append(ReadNumber(fields[i].c_str()));
    lines.push_back(std::move(line));
    added = true;
  }
}

bool ListPatterns(const CString& path, std::vector<CString>& names,
                  std::vector<CString>& descriptions,
                  std::vector<std::vector<KvHatchPatternLine>>& patterns) {
  FILE* file = OpenForReading(path, false);
  if (file == nullptr) return false;
  FileCloser closer(file);
  char buffer[kLineBufferSize + 1] = {};
  bool have = ReadTextLine(buffer, file);
  while (have) {
    const char* comma = buffer[0] == '*' ? std::strchr(buffer, ',') : nullptr;
    if (comma == nullptr) {
      have = ReadTextLine(buffer, file);
      continue;
    }
    // For "*ABC, Some text" the name is "ABC" and the description " Some text"; blanks around the
    // comma are kept.
    const std::string name(buffer + 1, static_cast<size_t>(comma - buffer - 1));
    names.push_back(CString(name.c_str()));
    descriptions.push_back(CString(comma + 1));
    std::vector<KvHatchPatternLine> lines;
    ReadPatternLines(file, lines, buffer);
    // Pushed even when no line was read, so the three vectors grow together and their new entries
    // match by position.
    patterns.push_back(std::move(lines));
    // A header already in the buffer must be handled before reading on, or each pattern that
    // directly follows another would be lost.
    have = buffer[0] == '*' || ReadTextLine(buffer, file);
  }
  return !names.empty();
}

bool ReadPattern(const CString& path, const CString& name, std::vector<KvHatchPatternLine>& lines) {
  FILE* file = OpenForReading(path, true);
  if (file == nullptr) return false;
  FileCloser closer(file);
  std::string target = "*" + Narrow(name);
  if (target.size() > static_cast<size_t>(kLineBufferSize))
    target.resize(static_cast<size_t>(kLineBufferSize));
  char buffer[kLineBufferSize + 1] = {};
  while (ReadTextLine(buffer, file)) {
    if (buffer[0] != '*') continue;
    if (char* comma = std::strchr(buffer, ',')) *comma = 0;
    // The first matching header decides, even if it has no usable lines. A header without a comma
    // is compared whole here, whereas ListPatterns passes over it.
    if (target == buffer) return ReadPatternLines(file, lines, buffer);
  }
  return false;
}

QyDbObjectId GetShapeFileStyle(const char* fileName, QyDbDatabase* database) {
  if (fileName == nullptr || *fileName == 0 || database == nullptr) return QyDbObjectId();
  QyDbSymbolTable* table = nullptr;
  if (database->getTextStyleTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  QyDbTextStyleTable* styles = QyDbTextStyleTable::cast(table);
  const CString wideName(fileName);
  QyDbObjectId found;
  QyDbTextStyleTableIterator* iterator = nullptr;
  if (styles != nullptr && styles->newIterator(iterator, true, true) == Qycore::eOk &&
      iterator != nullptr) {
    // Stepping in the loop header keeps the walk moving when a record cannot be opened and the
    // body continues.
    for (; !iterator->done() && found.isNull(); iterator->step(true, true)) {
      QyDbTextStyleTableRecord* record = nullptr;
      if (iterator->getRecord(record, QyDb::kForRead) != Qycore::eOk || record == nullptr) continue;
      const TCHAR* recordFile = nullptr;
      if (record->isShapeFile() && record->fileName(recordFile) == Qycore::eOk &&
          CString(recordFile).CompareNoCase(wideName) == 0)
        found = record->objectId();
      record->close();
    }
    delete iterator;
  }
  if (found.isNull()) {
    KvShxFilesManage* manager = FontManager();
    if (manager != nullptr && manager->LoadShxFile(fileName, false, false, nullptr) != 0) {
      auto* record = new QyDbTextStyleTableRecord();
      record->setIsShapeFile(true);
      record->setFileName(wideName.GetString());
      QyDbObjectId id;
      // The table was opened for reading, so it must be upgraded before the add. Once added, the
      // record is only closed; if either call fails it still belongs to this function and is
      // deleted.
      if (table->upgradeOpen() == Qycore::eOk && table->add(id, record) == Qycore::eOk) {
        record->close();
        found = id;
      } else {
        delete record;
      }
    } else {
      ReportShapeFileNotLoaded(wideName, __LINE__);
    }
  }
  table->close();
  return found;
}

}  // namespace KvPatternFile

namespace Kv {

bool GetPatternName(const CString& path, std::vector<CString>& names,
                    std::vector<CString>& descriptions, std::vector<QyDbHatch*>& hatches) {
  std::vector<std::vector<KvHatchPatternLine>> patterns;
  const size_t before = names.size();
  if (!KvPatternFile::ListPatterns(path, names, descriptions, patterns) && names.empty())
    return false;
  // The patterns start at 0 while the names may hold earlier entries. With 3 names beforehand,
  // names[3] goes with patterns[0].
  for (size_t i = before; i < names.size(); ++i) {
    auto* hatch = new QyDbHatch();
    AddLinesTo(hatch, patterns[i - before]);
    hatches.push_back(hatch);
  }
  return !names.empty();
}

bool GetPatternDefinition(const CString& path, const CString& name, QyDbHatch* hatch) {
  std::vector<KvHatchPatternLine> lines;
  if (hatch == nullptr || !KvPatternFile::ReadPattern(path, name, lines)) return false;
  // The lines are gathered first, so a failed read leaves the hatch as it was.
  AddLinesTo(hatch, lines);
  return true;
}

bool GetLinetypeFileContent(const CString& path, std::vector<CString>& names,
                            std::vector<CString>& descriptions, std::vector<CString>& definitions) {
  FILE* file = OpenForReading(path, true);
  if (file == nullptr) return false;
  FileCloser closer(file);
  char buffer[KvPatternFile::kLineBufferSize + 1] = {};
  std::string name, description, definition;
  while (KvPatternFile::ReadTextLine(buffer, file)) {
    if (buffer[0] == '*') {
      const char* rest = buffer + 1;
      const char* comma = std::strchr(rest, ',');
      name = comma != nullptr ? std::string(rest, static_cast<size_t>(comma - rest)) : rest;
      description = comma != nullptr ? comma + 1 : "";
    } else if (buffer[0] == 'A' || buffer[0] == 'a') {
      // The second byte (normally the comma) is skipped unchecked.
      definition = std::strlen(buffer) > 2 ? buffer + 2 : "";
      if (!name.empty() && !definition.empty()) {
        names.push_back(CString(name.c_str()));
        descriptions.push_back(CString(description.c_str()));
        definitions.push_back(CString(definition.c_str()));
      }
      // Clearing the name ties one definition to one header: a second "A" line before the next
      // header is ignored. Other lines, such as remarks, leave the pending header in place.
      name.clear();
      description.clear();
      definition.clear();
    }
  }
  return !definitions.empty();
}

QyDbLinetypeTableRecord* CreateLinetypeRecord(const CString& definition, QyDbDatabase* database) {
  char text[KvPatternFile::kLineBufferSize + 1] = {};
  const std::string narrow = Narrow(definition);
  std::memcpy(text, narrow.data(),
              std::min(narrow.size(), static_cast<size_t>(KvPatternFile::kLineBufferSize)));

  // Trace of 0.5,-0.2,["GAS",STD,S=0.1,X=-0.1],-0.25: two dashes are stored, the bracket opens a
  // text element, STD names its style, S and X set scale and offset, and the closing bracket
  // attaches it to the -0.2 dash. The last number adds a third entry.
  enum State { kOutside, kStyle, kModifiers };
  State state = kOutside;
  std::vector<LinetypeEntry> entries;
  LinetypeEntry current;
  std::string shapeName;
  const auto attach = [&]() {
    // An element sits at the end of the dash before it.
    if (!entries.empty()) {
      LinetypeEntry& last = entries.back();
      // The dash's length is saved over the assignment, which replaces its other fields. A second
      // element right after the first thus takes its place on the same dash. An element with no
      // dash before it gets an entry of length 0.
      const double length = last.length;
      last = current;
      last.length = length;
    } else {
      current.length = 0.0;
      entries.push_back(current);
    }
    current = LinetypeEntry();
    state = kOutside;
  };

  for (std::string token : SplitAtCommas(text)) {
    std::vector<char> bytes(token.begin(), token.end());
    bytes.push_back(0);
    // Trimming happens after the split, so a field of blanks only is not dropped: outside brackets
    // it becomes a dash of length 0.
    KvPatternFile::TrimBlanks(bytes.data());
    token = bytes.data();
    switch (state) {
      case kOutside:
        if (token.empty() || token[0] != '[') {
          LinetypeEntry dash;
          dash.length = ReadNumber(token.c_str());
          entries.push_back(dash);
          current = LinetypeEntry();
        } else if (token.size() > 1 && token[1] == '"') {
          // The text between the opening bracket and quote and the closing quote; a token too
          // short to hold one gives an empty text.
          current.kind = LinetypeEntry::kText;
          const size_t length = token.size() >= 3 ? token.size() - 3 : 0;
          current.text = CString(token.substr(2, length).c_str());
          state = kStyle;
        } else {
          current.kind = LinetypeEntry::kShape;
          shapeName = token.substr(1);
          state = kStyle;
        }
        break;
      case kStyle: {
        const bool closes = EndsWith(token, ']');
        // The bracket is cut off before the lookup, since it would otherwise be part of the style
        // or file name.
        if (closes) token.pop_back();
        if (current.kind == LinetypeEntry::kText) {
          current.style = FindTextStyle(token, database);
        } else {
          // May add a style to the database, and that style stays there even if a later modifier
          // makes this function return null.
          const QyDbObjectId style = KvPatternFile::GetShapeFileStyle(token.c_str(), database);
          if (style.isValid()) {
            unsigned short number = 0;
            if (KvShxFilesManage* manager = FontManager()) {
              // The shape name from the previous token can only be turned into a number now that
              // its font file is known. The number is 0 when the font or the symbol is not found.
              const int64_t font = manager->GetIdForShxFileName(KvStringA(token.c_str()));
              if (font == 0 ||
                  !manager->GetQwmFormSymbolName(font, KvStringA(shapeName.c_str()), number))
                number = 0;
            }
            current.shapeNumber = number;
            current.style = style;
          }
        }
        if (closes)
          attach();
        else
          state = kModifiers;
        break;
      }
      case kModifiers: {
        // Letter, "=", number; a token too short for a number reads 0.
        const double value = token.size() > 2 ? ReadNumber(token.c_str() + 2) : 0.0;
        const int letter = token.empty() ? 0 : std::toupper(static_cast<unsigned char>(token[0]));
        switch (letter) {
          case 'R':
          case 'A':
            // The file gives degrees and the record gets radians: R=90 is stored as about 1.5708.
            // R and A are treated alike.
            current.rotation = value * 0.017453292519943295;
            break;
          case 'S':
            current.scale = value;
            break;
          case 'X':
            current.offsetX = value;
            break;
          case 'Y':
            current.offsetY = value;
            break;
          case 'U':
            // The desktop passes over the modifier; the server family takes only the four.
            if constexpr (kv::kServerFamily) return nullptr;
            break;
          default:
            return nullptr;
        }
        // The bracket is still on the token here; the number parse simply stops at it, so
        // "X=-0.1]" reads -0.1.
        if (EndsWith(token, ']')) attach();
        break;
      }
    }
  }
  if (entries.empty()) return nullptr;

  auto* record = new QyDbLinetypeTableRecord();
  // The count is set before the loop because the setters below address dashes by index.
  record->setNumDashes(static_cast<int>(entries.size()));
  record->setPatternLength(1.0);
  record->setIsScaledToFit(false);
  for (size_t i = 0; i < entries.size(); ++i) {
    const LinetypeEntry& entry = entries[i];
    const int index = static_cast<int>(i);
    record->setDashLengthAt(index, entry.length);
    if (entry.kind == LinetypeEntry::kDash) continue;
    if (!entry.style.isNull()) record->setShapeStyleAt(index, entry.style);
    if (entry.kind == LinetypeEntry::kText)
      record->setTextAt(index, entry.text.GetString());
    else
      record->setShapeNumberAt(index, entry.shapeNumber);
    record->setShapeOffsetAt(index, QyGeVector2d(entry.offsetX, entry.offsetY));
    record->setShapeScaleAt(index, entry.scale);
    record->setShapeIsUcsOrientedAt(index, false);
    record->setShapeRotationAt(index, entry.rotation);
  }
  return record;
}

}  // namespace Kv
