#pragma once
// The groups of a DXF file, one at a time, from either of its two forms. The text form is a
// code line and a value line per group. The binary form starts with a 22-byte sentinel; then
// each group is its code in little-endian bytes (one byte, 255 escaping a two-byte code, in the
// files of R12 and older; two bytes in later ones) and its value in the form the code's kind
// has: a zero-terminated string, a little-endian integer of 1, 2, 4 or 8 bytes, an 8-byte
// double, or a binary chunk of at most 255 bytes after a length byte.
//
// Either way a group comes out as the text file would hold it, so that everything that reads
// groups is the same for both: numbers as their decimal text, chunks as hexadecimal digits,
// strings with their control characters and carets in the text form's caret notation. A
// point's y and z are gathered with its x. Every read is checked against the data left; a
// group the data cuts, or one that is malformed, is an OdError (eBadDxfFile) naming where it
// is: its line in a text file, its byte offset in a binary one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/kit/OdGePoint3d.h"

// One group: its code, its value text and, for points, the coordinates gathered from the
// groups that follow (dims 2 or 3).
struct OdDxfTag {
  int code = 0;
  // Lies in the file's data or in the reader's own store; valid while the reader lives.
  std::string_view value;
  OdGePoint3d point;
  int dims = 0;
  // Where the group starts: its line in a text file, its byte offset in a binary one; 0 when
  // the group was made by the caller.
  std::size_t at = 0;
  // The offset in the data just after the value (of a point, after its x).
  std::size_t end = 0;
};

// Whether a string needs the caret notation of the text form: a control character travels as
// ^ and the character plus 64, and a caret that would read as the start of one as "^ ".
bool NeedsCarets(std::string_view s);
// The string in that notation.
std::string EncodeCarets(std::string_view s);

class OdDxfTagReader {
 public:
  static constexpr std::size_t kBinarySentinelSize = 22;
  // Whether the data starts with the binary form's sentinel.
  static bool isBinary(const char* data, std::size_t size);

  // The data stays the caller's and must outlive the reader. A UTF-8 byte-order mark before a
  // text file's first group is passed over.
  OdDxfTagReader(const char* data, std::size_t size);
  OdDxfTagReader(const OdDxfTagReader&) = delete;
  OdDxfTagReader& operator=(const OdDxfTagReader&) = delete;

  bool binary() const { return m_binary; }
  // Binary files only: whether a code takes one byte (R12 and older) or two.
  bool oneByteCodes() const { return m_oneByteCodes; }

  // The next group, comments passed over. False when the data ends before a group starts.
  bool next(OdDxfTag& tag);

  std::size_t position() const { return m_pos; }
  std::size_t size() const { return m_size; }
  // The most groups the data after the tag can still hold.
  std::size_t groupsAfter(const OdDxfTag& tag) const;

  // eBadDxfFile with the text and where the tag is (where the reader is for a tag without a
  // place of its own).
  [[noreturn]] void fail(const OdDxfTag& tag, const std::string& what) const;
  // " at line N" or " at byte N": where the tag is, as fail names it.
  std::string where(const OdDxfTag& tag) const;
  // A finite number, else eBadDxfFile naming the group.
  double toDouble(const OdDxfTag& tag) const;

 private:
  struct Raw {
    int code = 0;
    std::string_view value;
    std::size_t at = 0;
    std::size_t end = 0;
  };
  // One group as it stands in the file; false at the end of the data.
  bool rawText(Raw& raw);
  bool rawBinary(Raw& raw);
  bool raw(Raw& raw) { return m_binary ? rawBinary(raw) : rawText(raw); }
  // The coordinate after a point's x (axis 1 y, 2 z), when the next group that is not a comment
  // holds it; the reader stays where it was when it does not.
  bool coordinate(const OdDxfTag& tag, int axis, double& value);
  [[noreturn]] void failAt(std::size_t at, const std::string& what) const;
  // A copy of the text in the reader's own store.
  std::string_view keep(std::string_view text);

  const char* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  std::size_t m_line = 0;  // text: lines read so far
  bool m_binary = false;
  bool m_oneByteCodes = false;
  // The values made for a binary file: blocks that never move, so that a value handed out
  // stays where it is for as long as the reader lives.
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::size_t m_blockUsed = 0;
  std::size_t m_blockSize = 0;
};
