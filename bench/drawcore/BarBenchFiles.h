#pragma once
// The files both bar benchmarks read: a 3,000-row GBK tool bar file naming a resource table of
// one 16 x 16 picture, and the plain read they are weighed against (the same lines through
// iconv from GBK into strings).
#include <string>
#include <vector>

namespace kvbench {

constexpr int kBarRows = 3000;

// A 16 x 16 BMP of one colour.
std::string BarPicture();
// The resource table giving ids 100 to 107 the picture "p.bmp".
std::string BarResourceTable();
// A header naming the resource table, then buttons with Chinese captions and tips, every tenth
// row a separator; with `flagged`, every hundredth button is flagged for its command.
std::string ToolBarFile(bool flagged);
// The file's lines read through iconv from GBK into UTF-8 strings.
std::vector<std::string> IconvLines(const std::string& path);

}  // namespace kvbench
