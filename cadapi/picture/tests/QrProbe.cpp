// Encodes the text given as the first argument (code page in the optional second) and prints
// "side version mask", then one line of 0 and 1 per row of the symbol, top row first; prints
// "0 0 -1" when no symbol was made.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cadapi/layout/KvQrEncoder.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  auto encoder = std::make_unique<KvQrEncoder>();
  const int codePage = argc > 2 ? std::atoi(argv[2]) : 0;
  if (encoder->EncodeText(argv[1], 0, codePage) == 0) {
    std::printf("0 0 -1\n");
    return 0;
  }
  const int side = encoder->Side();
  std::printf("%d %d %d\n", side, encoder->Version(), encoder->Mask());
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) std::putchar(encoder->Module(x, y) ? '1' : '0');
    std::putchar('\n');
  }
  return 0;
}
