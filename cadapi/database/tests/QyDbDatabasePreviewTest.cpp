// The preview image: an 8-bit packed bitmap with a 256-entry palette that a BMP reader opens
// once a file header is put in front, and the 16-bit size limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/tests/DatabaseTestStart.h"

namespace {

// A bitmap whose top-left pixel is red, the rest blue.
HBITMAP MakeBitmap(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height),
                               0x000000FFu);
  // CreateBitmap reads the rows from the top, so the first element is the top-left pixel; red
  // stands in the third byte and blue in the lowest.
  pixels[0] = 0x00FF0000u;
  return CreateBitmap(width, height, 1, 32, pixels.data());
}

int PreviewSize(QyDbDatabase& db, int width, int height) {
  HBITMAP bitmap = MakeBitmap(width, height);
  db.imp()->SetPrvViewImageDataFromBitmap(bitmap);
  DeleteObject(bitmap);
  void* data = nullptr;
  // Starts at a value that no preview has, so a call that left it unset would be noticed.
  int size = -1;
  db.imp()->GetPrvViewImageData(data, size);
  EXPECT_EQ(data == nullptr, size == 0);
  return size;
}

TEST(DatabasePreview, KeepsOnlyPreviewsBelowSixtyFourKilobytes) {
  KvTestStart::Database();
  QyDbDatabase db(false, false);
  // The size is 40 bytes of header, 1024 of palette and 256 * 250 = 64000 of pixels: 65064. With
  // 252 rows it would be 65576, more than 65535, and no preview is kept.
  EXPECT_EQ(PreviewSize(db, 256, 250), 65064);
  EXPECT_EQ(PreviewSize(db, 256, 252), 0);
  db.imp()->SetPrvViewImageDataFromBitmap(nullptr);
  void* data = nullptr;
  int size = -1;
  db.imp()->GetPrvViewImageData(data, size);
  EXPECT_EQ(size, 0);
}

TEST(DatabasePreview, OpensAsABitmapFileWithItsSizeAndPalette) {
  const char* python = "/usr/bin/python3";
  if (access(python, X_OK) != 0 ||
      std::system("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Debian's python3 with python3-pil is needed to read the preview back";
  }
  KvTestStart::Database();
  QyDbDatabase db(false, false);
  // A width of 37 is not a multiple of four, so each row is padded to 40 bytes. Wrong padding
  // would shift the rows in the reader.
  ASSERT_GT(PreviewSize(db, 37, 20), 0);
  void* data = nullptr;
  int size = 0;
  db.imp()->GetPrvViewImageData(data, size);

  char path[] = "/tmp/kv_preview_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfSize = static_cast<uint32_t>(sizeof(file)) + static_cast<uint32_t>(size);
  // The pixels begin after the file header, the info header and 256 palette entries of four bytes:
  // 14 + 40 + 1024 = 1078.
  file.bfOffBits = static_cast<uint32_t>(sizeof(file) + sizeof(BITMAPINFOHEADER) + 256 * 4);
  ASSERT_EQ(write(fd, &file, sizeof(file)), static_cast<ssize_t>(sizeof(file)));
  ASSERT_EQ(write(fd, data, static_cast<size_t>(size)), static_cast<ssize_t>(size));
  close(fd);

  // Checking two opposite corners also catches an image stored upside down; 768 is 256 colours of
  // three components.
  const std::string script =
      "from PIL import Image; im = Image.open('" + std::string(path) +
      "'); assert im.size == (37, 20), im.size; assert im.mode == 'P', im.mode; "
      "assert len(im.getpalette()) == 768, len(im.getpalette()); "
      "rgb = im.convert('RGB'); assert rgb.getpixel((0, 0)) == (255, 0, 0); "
      "assert rgb.getpixel((36, 19)) == (0, 0, 255)";
  const std::string command = std::string(python) + " -c \"" + script + "\"";
  const int status = std::system(command.c_str());
  // Removed before the check, so a failure leaves no file behind.
  std::remove(path);
  EXPECT_EQ(status, 0);
}

}  // namespace
