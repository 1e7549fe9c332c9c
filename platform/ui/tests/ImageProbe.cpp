// Prints, for each picture file named on the command line, one line: the load status, the
// width, the height and every pixel as eight hexadecimal digits (AARRGGBB), rows top down.
#include <cstdio>
#include <string>

#include "platform/ui/Gdiplus.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string narrow = argv[i];
    const std::wstring path(narrow.begin(), narrow.end());
    Gdiplus::Bitmap bitmap(path.c_str());
    std::printf("%d %u %u", static_cast<int>(bitmap.GetLastStatus()), bitmap.GetWidth(),
                bitmap.GetHeight());
    for (Gdiplus::ARGB pixel : bitmap.Pixels()) std::printf(" %08X", pixel);
    std::printf("\n");
  }
  return 0;
}
