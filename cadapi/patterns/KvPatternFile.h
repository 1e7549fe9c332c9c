#pragma once
// Readers of hatch pattern files (".pat") and linetype files (".lin"), and the parser that
// turns one linetype definition text into a linetype record.
//
// Both formats are line-oriented narrow text in the system code page. A line ends at a line
// feed, a byte 0x7F, the end of the file or after 2047 stored bytes; carriage returns are
// dropped wherever they stand. Nothing is cached between calls.
#include <cstdio>
#include <vector>

#include "cadapi/hatch/KvHatchPatternLine.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class QyDbDatabase;
class QyDbHatch;
class QyDbLinetypeTableRecord;

namespace KvPatternFile {

// Bytes of a line buffer: 2047 stored bytes and the closing zero.
constexpr int kLineBufferSize = 2048;

// Reads the next line into the buffer (at least kLineBufferSize bytes), zero-terminated. False
// when there is no line: no buffer, no file, or the end of the file with no byte stored. A
// line cut at 2047 bytes goes on as the next line.
bool ReadTextLine(char* buffer, FILE* file);
// Removes leading and trailing spaces (not tabs) in place.
void TrimBlanks(char* text);
// Reads the definition lines of one pattern, appending them in order. True when at least one
// was added. A header that ended the definition is left in the buffer; otherwise the buffer is
// emptied.
bool ReadPatternLines(FILE* file, std::vector<KvHatchPatternLine>& lines, char* buffer);

// Every pattern of a pattern file whose header holds a comma: its name, its description and
// its definition lines, appended. False when the file cannot be opened; otherwise true when
// the names are not empty afterwards.
bool ListPatterns(const CString& path, std::vector<CString>& names,
                  std::vector<CString>& descriptions,
                  std::vector<std::vector<KvHatchPatternLine>>& patterns);
// Appends the lines of the first pattern whose header is "*" followed by the name, byte for
// byte, up to the header's first comma. True when a line was added.
bool ReadPattern(const CString& path, const CString& name, std::vector<KvHatchPatternLine>& lines);

// The text style of a shape file: an existing shape-file style of that file name (case
// ignored), else a new one when the font manager can load the file; null otherwise.
QyDbObjectId GetShapeFileStyle(const char* fileName, QyDbDatabase* database);

}  // namespace KvPatternFile

namespace Kv {

// Appends the name, the description and a new hatch (the caller's) holding the definition
// lines of every pattern of the file whose header holds a comma. Nothing is cleared first.
// False when the file cannot be opened; otherwise true when the names are not empty.
bool GetPatternName(const CString& path, std::vector<CString>& names,
                    std::vector<CString>& descriptions, std::vector<QyDbHatch*>& hatches);
// Appends to the hatch the definition lines of the first pattern named exactly so (case
// counts). True when at least one line was added.
bool GetPatternDefinition(const CString& path, const CString& name, QyDbHatch* hatch);

// Appends one name, description and definition text per linetype of the file, in file order.
// False when the file is not readable; otherwise true when the definitions are not empty.
bool GetLinetypeFileContent(const CString& path, std::vector<CString>& names,
                            std::vector<CString>& descriptions, std::vector<CString>& definitions);

// A new linetype record (in no database, the caller's) from one definition text: dashes, and
// text and shape elements with their styles found in the database. Neither name nor comments
// are set. Null when the text gives no dash or holds an unknown modifier letter.
QyDbLinetypeTableRecord* CreateLinetypeRecord(const CString& definition, QyDbDatabase* database);

}  // namespace Kv
