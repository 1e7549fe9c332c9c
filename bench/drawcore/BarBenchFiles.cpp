/*
 * Builds a picture, a resource table and tool bar rows in memory for a benchmark to write out, and
 * converts a file's lines through iconv as the measure to compare with.
 */
#include "bench/drawcore/BarBenchFiles.h"

#include <iconv.h>

#include <cwchar>
#include <fstream>

#include "platform/win/CodePage.h"

namespace kvbench {
namespace {

std::string Gbk(const std::wstring& text) { return WinWideToMultiByte(text, 936); }

}  // namespace

std::string BarPicture() {
  std::string bytes = "BM";
  auto put = [&bytes](unsigned value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // The file size is 54 header bytes plus 16 x 16 x 4 = 1024 pixel bytes; put writes each number
  // lowest byte first, as BMP requires.
  for (unsigned v : {54u + 1024u, 0u, 54u, 40u, 16u, 16u}) put(v, 4);
  put(1, 2);
  put(32, 2);
  for (unsigned v : {0u, 1024u, 0u, 0u, 0u, 0u}) put(v, 4);
  for (int i = 0; i < 256; ++i) put(0x00336699, 4);
  return bytes;
}

std::string BarResourceTable() {
  std::string table = "\"KvDrawResourceModule\"\r\n";
  for (int id = 100; id < 108; ++id) {
    table += '(';
    table += std::to_string(id);
    table += ", \"p.bmp\")\r\n";
  }
  return table;
}

std::string ToolBarFile(bool flagged) {
  std::string file = Gbk(L"\"KvDrawToolBarFile\",\"res.dll\",\"255,0,255\",\"top\",\"绘图\"\r\n");
  for (int i = 1; i <= kBarRows; ++i) {
    wchar_t row[256];
    if (i % 10 == 0) {
      std::swprintf(row, 256, L"\"SEPARATOR\"\r\n");
    } else {
      // The ids must stay within the 100 to 107 of BarResourceTable: row 9 gets 101, row 15 gets
      // 107.
      std::swprintf(row, 256,
                    L"\"按钮%d\",\"画第%d条直线\",\"_Line%d\",%d,\"\",\"\",\"\",\"%ls\"\r\n", i, i,
                    i, 100 + i % 8, flagged && i % 100 == 0 ? L"Y" : L"");
    }
    file += Gbk(row);
  }
  return file;
}

std::vector<std::string> IconvLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  iconv_t cd = iconv_open("UTF-8", "GBK");
  std::string line;
  while (std::getline(in, line)) {
    // A two-byte GBK character takes at most three bytes in UTF-8, so twice the line's length is
    // room enough.
    std::string out(line.size() * 2 + 4, '\0');
    char* src = line.data();
    size_t srcLeft = line.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // iconv lowers dstLeft by what it writes, so this cuts off the unused tail.
    out.resize(out.size() - dstLeft);
    lines.push_back(std::move(out));
  }
  iconv_close(cd);
  return lines;
}

}  // namespace kvbench
