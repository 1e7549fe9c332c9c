// Encodes the text given as the first argument (code page in the optional second) and prints
// "side version mask", then one line of 0 and 1 per row of the symbol, top row first; prints
// "0 0 -1" when no symbol was made. With "entity" as the second argument the UTF-8 text is set
// on a QR-code entity instead, whose symbol is printed with the mask -1 (the entity does not
// tell it).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "cadapi/qrencoder/KvQrEncoder.h"
#include "cadapi/picture/QyDbKvQrCode.h"
#include "platform/win/CodePage.h"

namespace {

void PrintRows(int side, int version, int mask, bool (*dark)(const void*, int, int),
               const void* symbol) {
  std::printf("%d %d %d\n", side, version, mask);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) std::putchar(dark(symbol, x, y) ? '1' : '0');
    std::putchar('\n');
  }
}

int ThroughTheEntity(const char* utf8) {
  const int length = static_cast<int>(std::strlen(utf8));
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8, length, nullptr, 0);
  std::vector<wchar_t> text(static_cast<size_t>(wide) + 1, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, length, text.data(), wide);
  QyDbKvQrCode qr;
  if (!qr.setText(CString(text.data())) || qr.side() == 0) {
    std::printf("0 0 -1\n");
    return 0;
  }
  PrintRows(
      qr.side(), (qr.side() - 17) / 4, -1,
      [](const void* s, int x, int y) { return static_cast<const QyDbKvQrCode*>(s)->module(x, y); },
      &qr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (argc > 2 && std::strcmp(argv[2], "entity") == 0) return ThroughTheEntity(argv[1]);
  auto encoder = std::make_unique<KvQrEncoder>();
  const int codePage = argc > 2 ? std::atoi(argv[2]) : 0;
  if (encoder->EncodeText(argv[1], 0, codePage) == 0) {
    std::printf("0 0 -1\n");
    return 0;
  }
  PrintRows(
      encoder->Side(), encoder->Version(), encoder->Mask(),
      [](const void* s, int x, int y) { return static_cast<const KvQrEncoder*>(s)->Module(x, y); },
      encoder.get());
  return 0;
}
