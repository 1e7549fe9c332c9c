/*
 * Builds SHX font files in memory, byte by byte, from shapes given as plain values. The three font
 * builders share one scheme: a header of fixed length, a count that includes the font description
 * as an entry of its own, and the description ahead of the shape bodies. They differ in how a body
 * is located: ShapeFile lists the lengths up front, Unifont puts code and length right before each
 * body, and Bigfont lists lengths with offsets. WriteFile then puts such bytes on disk.
 */
#include "kernel/fonts/tests/ShxFontWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ShxTest {

namespace {

// Low byte first: 0xC4A3 goes out as A3 C4. Bits above the lowest 16 are dropped.
void Put16(Bytes& out, unsigned value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t((value >> 8) & 0xFF));
}

void Put32(Bytes& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void PutText(Bytes& out, const std::string& text) {
  // Copies by the string's length, not up to a terminator, so the zeros that pad the unifont and
  // big font headers are written too.
  out.insert(out.end(), text.begin(), text.end());
}

// Name, 0, above, below, modes, 0.
Bytes DescriptionBytes(const Description& d) {
  Bytes out;
  PutText(out, d.name);
  out.push_back(0);
  out.push_back(d.above);
  out.push_back(d.below);
  out.push_back(d.modes);
  out.push_back(0);
  return out;
}

}  // namespace

Bytes Definition(const Shape& shape) {
  Bytes out;
  PutText(out, shape.name);
  out.push_back(0);
  out.insert(out.end(), shape.commands.begin(), shape.commands.end());
  out.push_back(0);
  return out;
}

Bytes ShapeFile(const Description& description, const std::vector<Shape>& shapes, char versionDigit,
                uint16_t descriptionCode) {
  Bytes out;
  std::string header = "AutoCAD-86 shapes 1.";
  header.push_back(versionDigit);
  header += "\r\n\x1A";
  PutText(out, header);  // 24 bytes
  Put16(out, 0);         // first and last number: not read
  Put16(out, 0);
  const Bytes desc = DescriptionBytes(description);
  std::vector<Bytes> defs;
  for (const Shape& shape : shapes) defs.push_back(Definition(shape));
  Put16(out, unsigned(shapes.size() + 1));
  Put16(out, descriptionCode);
  Put16(out, unsigned(desc.size()));
  // The index holds lengths but no offsets, so the bodies below have to follow in this same order,
  // with the description first.
  for (size_t i = 0; i < shapes.size(); ++i) {
    Put16(out, shapes[i].code);
    Put16(out, unsigned(defs[i].size()));
  }
  out.insert(out.end(), desc.begin(), desc.end());
  for (const Bytes& def : defs) out.insert(out.end(), def.begin(), def.end());
  PutText(out, "EOF");
  return out;
}

Bytes Unifont(const Description& description, const std::vector<Shape>& shapes) {
  Bytes out;
  std::string header = "test unifont\r\n\x1A";  // not examined by the reader
  header.resize(25, '\0');
  PutText(out, header);
  Bytes desc;
  PutText(desc, description.name);
  desc.push_back(0);
  desc.push_back(description.above);
  desc.push_back(description.below);
  desc.push_back(description.modes);
  desc.push_back(0);  // encoding
  desc.push_back(0);  // embedding
  desc.push_back(0);
  Put16(out, unsigned(shapes.size() + 1));
  Put16(out, 0);
  Put16(out, unsigned(desc.size()));
  out.insert(out.end(), desc.begin(), desc.end());
  for (const Shape& shape : shapes) {
    const Bytes def = Definition(shape);
    Put16(out, shape.code);
    Put16(out, unsigned(def.size()));
    out.insert(out.end(), def.begin(), def.end());
  }
  return out;
}

Bytes Bigfont(const Description& description, const std::vector<Shape>& shapes) {
  Bytes out;
  std::string header = "test big font\r\n\x1A";  // not examined by the reader
  header.resize(27, '\0');
  PutText(out, header);
  const unsigned count = unsigned(shapes.size() + 1);
  Put16(out, count);
  Put16(out, 1);  // one lead-byte range
  Put16(out, 0x81);
  Put16(out, 0xFE);
  const Bytes desc = DescriptionBytes(description);
  std::vector<Bytes> defs;
  for (const Shape& shape : shapes) defs.push_back(Definition(shape));
  // Offsets count from the start of the file. Header and range fields take 27 + 8 = 35 bytes and
  // each index entry 8, so with one shape count is 2 and the description starts at 35 + 16 = 51.
  uint32_t offset = uint32_t(out.size() + 8 * count);
  Put16(out, 0);
  Put16(out, unsigned(desc.size()));
  Put32(out, offset);
  offset += uint32_t(desc.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    Put16(out, shapes[i].code);
    Put16(out, unsigned(defs[i].size()));
    Put32(out, offset);
    offset += uint32_t(defs[i].size());
  }
  out.insert(out.end(), desc.begin(), desc.end());
  for (const Bytes& def : defs) out.insert(out.end(), def.begin(), def.end());
  return out;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; its result counts
  // because buffered bytes may fail to reach the disk only here.
  return std::fclose(file) == 0 && ok;
}

}  // namespace ShxTest
