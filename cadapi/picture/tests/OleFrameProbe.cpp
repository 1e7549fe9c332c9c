// Carries a compound document through OLE frames: reads the file IN, stores it in a frame,
// files the frame with a copy filer into a second frame, hands the second frame's block to a
// third through the inner binary data, and writes the third frame's document to OUT.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cadapi/picture/tests/PictureTestStart.h"
#include "cadapi/picture/QyDbOle2Frame.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  KvTestStart::Picture();
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return 3;
  std::vector<unsigned char> bytes;
  for (int c; (c = std::fgetc(in)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(in);

  QyDbOle2Frame first;
  first.setCompoundDocument(bytes.data(), static_cast<int32_t>(bytes.size()));
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  if (first.dwgOutFields(&filer) != Qycore::eOk) return 4;
  filer.Rewind();
  QyDbOle2Frame second;
  if (second.dwgInFields(&filer) != Qycore::eOk) return 5;
  QyDbOle2Frame third;
  KvInnerBinDataArray* items = second.GetInnerAryBinData();
  third.SetInnerAryBinData(items);
  delete items;

  unsigned char* out = nullptr;
  int32_t size = 0;
  third.getCompoundDocument(&out, &size);
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) return 6;
  const bool written = size == 0 || std::fwrite(out, 1, static_cast<size_t>(size), file) ==
                                        static_cast<size_t>(size);
  std::fclose(file);
  std::free(out);
  return written ? 0 : 7;
}
