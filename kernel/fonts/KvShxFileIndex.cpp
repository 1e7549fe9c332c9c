// Recognising the kind of an SHX file and building its index.
#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/fonts/KvShxFile.h"

namespace {

// A name is never longer than a definition can be.
constexpr int kMaxNameScan = 65536;

uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// A stored count from 0x8000 on comes out negative, so the checks for a positive count turn it
// away.
int16_t I16(const unsigned char* p) { return int16_t(U16(p)); }

uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool ReadExact(KvFile* file, void* buffer, unsigned int count) {
  return file->Read(buffer, count) == count;
}

bool SeekTo(KvFile* file, uint32_t offset) {
  if (offset > uint32_t(INT32_MAX)) return false;
  return file->Seek(int32_t(offset), 0) == offset;
}

// Reads past the name and its 0, then the three font description bytes.
bool ReadDescription(KvFile* file, unsigned char& a, unsigned char& b, unsigned char& c) {
  // Starts non-zero so that the test after the loop tells a name that ended from one still running
  // after kMaxNameScan bytes.
  unsigned char byte = 0xFF;
  for (int i = 0; i < kMaxNameScan; ++i) {
    if (!ReadExact(file, &byte, 1)) return false;
    if (byte == 0) break;
  }
  if (byte != 0) return false;
  unsigned char abc[3];
  if (!ReadExact(file, abc, 3)) return false;
  a = abc[0];
  b = abc[1];
  c = abc[2];
  return true;
}

void Enter(std::map<uint16_t, stuShxIndex>& index, uint16_t code, uint16_t length,
           uint32_t offset) {
  stuShxIndex entry;
  entry.code = code;
  entry.length = length;
  entry.offset = offset;
  index.emplace(code, entry);  // the first entry of a number wins
}

}  // namespace

// Tries the three kinds in turn and rewinds before the second and third; the first relies on the
// file standing at its start. Only the shape check compares signature text, while the other two
// skip those bytes and judge by the numbers after them. A failed check may already have changed
// the outputs, so they count only after true.
bool KvShxFile::GetFormatLanguage(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                                  ShxFileVersion& version, int& ascend, int& descend) {
  if (CheckEShape(file, format, language, version, ascend, descend)) return true;
  file->Seek(0, 0);
  if (CheckUnifont(file, format, language, ascend, descend)) {
    version = kUnifontVersion;
    return true;
  }
  file->Seek(0, 0);
  if (CheckBIGFONT(file, format, language, ascend, descend)) {
    version = kBigfontVersion;
    return true;
  }
  return false;
}

bool KvShxFile::CheckEShape(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                            ShxFileVersion& version, int& ascend, int& descend) {
  version = kShapes10;
  if (!ReadExact(file, m_readbuf, 28)) return false;
  if (std::memcmp(m_readbuf, "AutoCAD-86 shapes 1.", 20) != 0) return false;
  if (m_readbuf[20] == '0')
    version = kShapes10;
  else if (m_readbuf[20] == '1')
    version = kShapes11;
  else
    return false;
  unsigned char bytes[4];
  if (!ReadExact(file, bytes, 2)) return false;
  // The count at byte 28 includes the font description, which is the first entry. With 3 entries
  // the index fills bytes 30 to 41 and the description starts at 42.
  const int count = I16(bytes);
  if (count <= 0) return false;
  if (!ReadExact(file, bytes, 2)) return false;
  // From 32 to the first definition at 30 + 4 N.
  if (!SeekTo(file, uint32_t(30 + 4 * count))) return false;
  unsigned char a = 0, b = 0, c = 0;
  if (!ReadDescription(file, a, b, c)) return false;
  ascend = std::max(a, b);
  descend = std::min(a, b);
  if (ascend == 0) return false;
  format = kShapeFormat;
  language = kSingleByteLanguage;
  return true;
}

bool KvShxFile::CheckUnifont(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                             int& ascend, int& descend) {
  if (!ReadExact(file, m_readbuf, 25)) return false;
  unsigned char bytes[4];
  if (!ReadExact(file, bytes, 4)) return false;
  if (I16(bytes) <= 0 || I16(bytes + 2) != 0) return false;
  if (!ReadExact(file, bytes, 2))  // the description's byte count
    return false;
  unsigned char a = 0, b = 0, c = 0;
  if (!ReadDescription(file, a, b, c)) return false;
  // Unlike the other two checks, this one does not reorder the pair: a first byte below the second
  // rejects the file.
  if (c > 2 || a < b || a == 0) return false;
  ascend = a;
  descend = b;
  format = kUnifontFormat;
  language = kSingleByteLanguage;
  return true;
}

bool KvShxFile::CheckBIGFONT(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                             int& ascend, int& descend) {
  if (!ReadExact(file, m_readbuf, 27)) return false;
  unsigned char bytes[8];
  if (!ReadExact(file, bytes, 4)) return false;
  const unsigned ranges = U16(bytes + 2);
  if (ranges < 1 || ranges > 20) return false;
  // Each range takes 4 bytes from byte 31 on, so with 1 range the first index entry is at 35.
  if (!SeekTo(file, 31 + 4 * ranges)) return false;
  if (!ReadExact(file, bytes, 8)) return false;
  const uint16_t code = U16(bytes);
  const int32_t offset = int32_t(U32(bytes + 4));
  // Read as signed, an offset above INT32_MAX is negative and fails together with 0.
  if (code != 0 || offset <= 0) return false;
  if (!SeekTo(file, uint32_t(offset))) return false;
  unsigned char a = 0, b = 0, c = 0;
  if (!ReadDescription(file, a, b, c)) return false;
  ascend = std::max(a, b);
  descend = std::min(a, b);
  if (ascend == 0) return false;
  format = kBigfontFormat;
  language = kDoubleByteLanguage;
  return true;
}

bool KvShxFile::DealShapeFile(KvFile* file, std::map<uint16_t, stuShxIndex>& index,
                              std::map<KvStringA, uint16_t>& names) {
  index.clear();
  unsigned char bytes[8];
  if (!SeekTo(file, 28) || !ReadExact(file, bytes, 6)) return false;
  // The six bytes from 28 hold the count, then the number and length of the description. With 3
  // entries and a description of 10 bytes the second definition is at 30 + 12 + 10 = 52, and if
  // that is 20 long the third is at 72.
  const int count = I16(bytes);
  // The definitions follow the index in index order; the first one is the font description.
  uint32_t offset = uint32_t(30 + 4 * std::max(count, 0)) + U16(bytes + 4);
  if (!SeekTo(file, 34)) return false;
  for (int i = 2; i <= count; ++i) {
    if (!ReadExact(file, bytes, 4)) return false;
    const uint16_t length = U16(bytes + 2);
    Enter(index, U16(bytes), length, offset);
    // The offset moves on even when Enter drops a repeated number, since that definition still
    // takes up its bytes in the file.
    offset += length;
  }

  // The names of the shapes. Only small files are named, and a malformed entry ends the
  // pass without touching the index.
  if (SeekTo(file, 28) && ReadExact(file, bytes, 2)) {
    const int named = I16(bytes);
    if (named >= 1 && named <= 300) {
      std::vector<unsigned char> entries(size_t(4 * named));
      bool valid = ReadExact(file, entries.data(), unsigned(entries.size()));
      // One length below 2 gives up naming for the whole file before any name is read.
      for (int i = 0; valid && i < named; ++i) valid = U16(&entries[size_t(4 * i + 2)]) >= 2;
      valid = valid && SeekTo(file, uint32_t(30 + 4 * named));
      for (int i = 0; valid && i < named; ++i) {
        const uint16_t code = U16(&entries[size_t(4 * i)]);
        const uint16_t length = U16(&entries[size_t(4 * i + 2)]);
        if (code == 0) {
          valid = file->Seek(length, 1) != 0;
          continue;
        }
        std::string name;
        int used = 0;
        while (used < length) {
          unsigned char byte = 0;
          if (!ReadExact(file, &byte, 1)) {
            valid = false;
            break;
          }
          ++used;
          if (byte == 0xFF) {
            valid = false;
            break;
          }
          if (byte == 0) break;
          name.push_back(char(byte));
        }
        if (!valid || name.size() > 252) break;
        KvStringA upper(name);
        upper.MakeUpper();
        // Stored in upper case because GetQwmFormSymbolName looks names up that way; the first
        // shape with a name keeps it.
        names.emplace(upper, code);
        // Moves to the next definition: a 10-byte one named BOX has used 4 bytes with its closing
        // 0, so 6 are skipped.
        if (used < length && file->Seek(length - used, 1) == 0) break;
      }
    }
  }
  return !index.empty();
}

bool KvShxFile::DealUnifontFile(KvFile* file, std::map<uint16_t, stuShxIndex>& index) {
  index.clear();
  unsigned char bytes[8];
  if (!SeekTo(file, 25) || !ReadExact(file, bytes, 6)) return false;
  const int count = I16(bytes);
  // Here each definition follows its own 4-byte header of number and length. With a description of
  // 10 bytes the first header is at 41 and its definition at 45; if that is 20 long, the next
  // header is at 65.
  uint32_t position = 31 + uint32_t(U16(bytes + 4));
  if (!SeekTo(file, position)) return false;
  for (int i = 2; i <= count; ++i) {
    if (!ReadExact(file, bytes, 4)) return false;
    const uint16_t length = U16(bytes + 2);
    Enter(index, U16(bytes), length, position + 4);
    position += uint32_t(length) + 4;
    // A failure here returns false with the index partly filled; Open then empties it.
    if (!SeekTo(file, position)) return false;
  }
  return !index.empty();
}

bool KvShxFile::DealBigfontFile(KvFile* file, std::map<uint16_t, stuShxIndex>& index) {
  index.clear();
  unsigned char bytes[8];
  if (!SeekTo(file, 27) || !ReadExact(file, bytes, 4)) return false;
  const unsigned count = U16(bytes);
  const unsigned ranges = U16(bytes + 2);
  // One 8-byte entry beyond the place CheckBIGFONT reads, which passes over the description's own
  // entry.
  if (!SeekTo(file, 39 + 4 * ranges)) return false;
  for (unsigned i = 2; i <= count; ++i) {
    if (!ReadExact(file, bytes, 8)) break;  // a big font keeps the entries read before a short read
    const uint16_t length = U16(bytes + 2);
    const uint32_t offset = U32(bytes + 4);
    // Entries left out here never reach m_indexed, so Find turns their codes away without touching
    // the file.
    if (offset != 0 && length <= kMaxShapeBytes) Enter(index, U16(bytes), length, offset);
  }
  return !index.empty();
}

// Reads nothing from the file: the table supplies number, offset and length, so GetCall later
// takes BOX as 6 bytes from offset 77. The entries hold only for a file with exactly this layout.
// Names must be written in upper case here, as no conversion follows.
bool KvShxFile::DealLtypeShpFile(KvFile* /*file*/, std::map<uint16_t, stuShxIndex>& index,
                                 std::map<KvStringA, uint16_t>& names) {
  struct Shape {
    const char* name;
    uint16_t code;
    uint32_t offset;
    uint16_t length;
  };
  static const Shape kShapes[] = {
      {"TRACK1", 130, 60, 6}, {"ZIG", 131, 70, 3}, {"BOX", 132, 77, 6},
      {"CIRC1", 133, 89, 4},  {"BAT", 134, 97, 6}, {"AMZIGZAG", 135, 112, 14},
  };
  index.clear();
  for (const Shape& shape : kShapes) {
    Enter(index, shape.code, shape.length, shape.offset);
    names.emplace(shape.name, shape.code);
  }
  return !index.empty();
}
