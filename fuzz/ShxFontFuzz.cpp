// SHX font files: any file opens or is refused without harm, every shape it indexes is drawn
// without harm, and a text walks and measures through it as text font and as big font.
#include <cmath>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFile.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/startup/KvKernelStart.h"
#include "platform/server/KvPlatform.h"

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

void Walk(KvShxFilesManage& fonts, int64_t textFont, int64_t bigFont, const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    int width = 0, height = 0, consumed = 0, extent = 0;
    KvShxFilesManage::CharType type;
    const stuShxPline* plines = nullptr;
    if (!fonts.GetData(textFont, bigFont, text.c_str() + at, width, height, consumed, type, plines,
                       extent))
      break;
    KV_FUZZ_CHECK(consumed >= 1);
    at += static_cast<size_t>(consumed);
    KV_FUZZ_CHECK(at <= text.size());
  }
  KV_FUZZ_CHECK(
      std::isfinite(fonts.ComputeShxTextWidth(text.c_str(), textFont, bigFont, 2.5, 1.0)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitKernel(new Host());
  // The font folder is found below the library folder.
  const std::filesystem::path relative =
      std::filesystem::relative(std::filesystem::path(kvfuzz::Scratch::Get().Path()),
                                std::filesystem::path(Kv::GetKvDrawPath()));
  Kv::SetShxDir(relative.string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const char* name = kNames[input.Pick(std::size(kNames))];
  const std::string symbol = input.Piece();
  // The text ends at its first zero, as the readers of text take it.
  const std::string piece = input.Piece();
  const std::string text = piece.substr(0, piece.find('\0'));
  const std::string path = kvfuzz::Scratch::Get().Write(name, input.Rest());
  {
    KvShxFile file;
    if (!file.Open(KvStringA(path))) return 0;
    int width = 0, height = 0, extent = 0;
    for (unsigned code = 0; code < 65536; ++code)
      file.Get(static_cast<unsigned short>(code), width, height, extent);
    unsigned short code = 0;
    file.GetQwmFormSymbolName(KvStringA(symbol), code);
  }
  KvShxFilesManage fonts;
  fonts.Init();
  const int64_t asText = fonts.LoadShxFile(name, false, false, nullptr);
  const int64_t asBig = fonts.LoadShxFile(name, true, false, nullptr);
  Walk(fonts, asText, 0, text);
  Walk(fonts, 0, asBig, text);
  return 0;
}
