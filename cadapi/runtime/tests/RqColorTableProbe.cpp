// Prints the web colour of every index 0 to 255 as "index red green blue alpha", each component
// as the hexadecimal bits of its float, for rqcolor_table_check.py.
#include <cstdio>
#include <cstring>

#include "cadapi/runtime/RqColor.h"

int main() {
  for (int i = 0; i < 256; ++i) {
    const RqColor c(i);
    const float parts[4] = {c.red, c.green, c.blue, c.alpha};
    std::printf("%d", i);
    for (float part : parts) {
      unsigned bits = 0;
      std::memcpy(&bits, &part, sizeof bits);
      std::printf(" %08x", bits);
    }
    std::printf("\n");
  }
  return 0;
}
