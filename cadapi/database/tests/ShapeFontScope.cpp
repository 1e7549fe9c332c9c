/*
 * Writes a small shape font byte by byte into a scratch folder and points the kernel's font
 * directory and font manager at it. The constructor saves both old values first, so the destructor
 * can put them back even after an early return; the destructor then deletes the folder. The kernel
 * data is a single shared instance, so the scope has to outlive the code that looks up the font.
 */
#include "cadapi/database/tests/ShapeFontScope.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "platform/server/KvPlatform.h"

namespace {

void Put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// A shape file: header, the shape count, the index (the font description under number 0,
// then shape 133), the description, the shape's definition and the end mark.
std::string ShapeFileBytes() {
  std::string out = "AutoCAD-86 shapes 1.0\r\n";
  out.push_back('\x1A');
  Put16(out, 0);
  Put16(out, 0);
  std::string description("test shapes");
  description.push_back('\0');
  description += std::string{'\x0A', '\x02', '\x00', '\x00'};
  std::string shape("CIRC1");
  shape.push_back('\0');
  shape += std::string{'\x14', '\x10', '\x00'};  // two short strokes, end
  Put16(out, 2);
  Put16(out, 0);
  // The index holds byte lengths that must equal what is appended below: the description is 12 + 4
  // = 16 bytes, the shape 6 + 3 = 9, terminating zeros included.
  Put16(out, static_cast<unsigned>(description.size()));
  Put16(out, 133);
  Put16(out, static_cast<unsigned>(shape.size()));
  out += description;
  out += shape;
  out += "EOF";
  return out;
}

}  // namespace

ShapeFontScope::ShapeFontScope() {
  KernelData& kernel = KernelData::Instance();
  m_previousDir = kernel.m_shxDir;
  m_previousManager = kernel.m_shxFilesManager;
  std::string pattern = (std::filesystem::temp_directory_path() / "kvshapefont-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return;
  m_folder = buffer.data();
  {
    // The enclosing block ends the stream's life, which flushes and closes the file before
    // LoadShxFile reads it.
    std::ofstream file(m_folder + "/ltypeshp.shx", std::ios::binary);
    const std::string bytes = ShapeFileBytes();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::filesystem::path relative = std::filesystem::relative(
      std::filesystem::path(m_folder), std::filesystem::path(Kv::GetKvDrawPath()));
  Kv::SetShxDir(relative.string());
  kernel.m_shxFilesManager = std::make_shared<KvShxFilesManage>();
  m_loaded = kernel.m_shxFilesManager->LoadShxFile("ltypeshp.shx", false, false, nullptr) != 0;
}

ShapeFontScope::~ShapeFontScope() {
  KernelData& kernel = KernelData::Instance();
  kernel.m_shxFilesManager = m_previousManager;
  Kv::SetShxDir(m_previousDir);
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}
