#pragma once
// Writers of small SHX files for the tests: shape files, unifonts and big fonts laid out as the
// reader reads them, built from shape definitions given as bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/FolderScope.h"
#include "platform/testing/TempFolder.h"

namespace ShxTest {

using Bytes = std::vector<uint8_t>;

// One shape: its number, its name and its command bytes (the closing 0 is added).
struct Shape {
  uint16_t code = 0;
  std::string name;
  Bytes commands;
};

// The font description: name and the above, below and modes bytes.
struct Description {
  std::string name = "test font";
  uint8_t above = 10;
  uint8_t below = 2;
  uint8_t modes = 0;
};

// The definition bytes of a shape: name, 0, commands, 0.
Bytes Definition(const Shape& shape);

// A shape file: "AutoCAD-86 shapes 1.<versionDigit>" and the index of the shapes after the
// font description (shape number `descriptionCode`).
Bytes ShapeFile(const Description& description, const std::vector<Shape>& shapes,
                char versionDigit = '0', uint16_t descriptionCode = 0);
// A unifont.
Bytes Unifont(const Description& description, const std::vector<Shape>& shapes);
// A big font with one lead-byte range (0x81..0xFE).
Bytes Bigfont(const Description& description, const std::vector<Shape>& shapes);

// Writes the bytes to a file; true on success.
bool WriteFile(const std::string& path, const Bytes& bytes);

// A scratch folder removed with its content afterwards.
using TempFolder = kvtest::TempFolder;

void SetFontFolder(const std::string& folder);
std::string FontFolder();

// The font folder that the kernel globals report while the object lives; the previous one is
// put back afterwards.
class FontFolderScope : public kvtest::FolderScope {
 public:
  explicit FontFolderScope(const std::string& folder)
      : kvtest::FolderScope(folder, &FontFolder, &SetFontFolder) {}
};

}  // namespace ShxTest
