// SHX font files: any file opens or is refused without harm, and every shape it indexes is
// drawn without harm.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kernel/core/IKernel.h"
#include "kernel/fonts/KvShxFile.h"
#include "kernel/startup/KvKernelStart.h"

namespace {

class Host : public IKernel {
 public:
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override {
    red = green = blue = 0;
  }
};

// The linetype shape file is known by its name; the others by their content, with the tables
// kept for a few well-known names.
const char* const kNames[] = {"font.shx", "ltypeshp.shx", "txt.shx", "hztxt.shx"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitKernel(new Host());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const char* name = kNames[input.Pick(std::size(kNames))];
  const std::string symbol = input.Piece();
  const std::string path = kvfuzz::Scratch::Get().Write(name, input.Rest());
  KvShxFile file;
  if (!file.Open(KvStringA(path))) return 0;
  int width = 0, height = 0, extent = 0;
  for (unsigned code = 0; code < 65536; ++code)
    file.Get(static_cast<unsigned short>(code), width, height, extent);
  unsigned short code = 0;
  file.GetQwmFormSymbolName(KvStringA(symbol), code);
  file.Close();
  return 0;
}
