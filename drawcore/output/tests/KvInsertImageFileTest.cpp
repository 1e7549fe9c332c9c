// Which picture files the image insertion opens: PNG, JPEG and BMP by their first bytes, and
// nothing under a TIFF name, of TIFF or unknown content, or at a web address.
#include <gtest/gtest.h>

#include <string>

#include "drawcore/output/KvInsertImageFile.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

TEST(InsertImageFile, OnlyPngJpegAndBmpContentIsMeasured) {
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
  kvtest::TempFolder scratch{"kvinsertimage"};
  const std::string script = scratch.Write("make.py", R"PY(
import sys
from PIL import Image
Image.new('RGB', (7, 5)).save(sys.argv[1], sys.argv[2])
)PY");
  struct Case {
    const char* name;
    const char* format;  // null: a text file
    bool measured;
  };
  const Case cases[] = {
      {"a.png", "PNG", true},   {"b.jpg", "JPEG", true},  {"c.bmp", "BMP", true},
      {"noext", "PNG", true},   {"e.jpg", "PNG", true},    // the content decides
      {"f.tif", "PNG", false},  {"g.TIFF", "PNG", false},  // a TIFF name is refused
      {"h.png", "TIFF", false}, {"i.gif", "GIF", false},  {"j.png", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch.File(c.name);
    if (c.format != nullptr)
      kvtest::CommandOutput("/usr/bin/python3 " + script + " '" + path + "' " + c.format);
    else
      scratch.Write(c.name, "not a picture");
    int width = 0, height = 0;
    EXPECT_EQ(KvInsertImageFile::Size(CString(path.c_str()), width, height), c.measured);
    if (c.measured) {
      EXPECT_EQ(width, 7);
      EXPECT_EQ(height, 5);
    }
  }
  int width = 0, height = 0;
  EXPECT_FALSE(KvInsertImageFile::Size(_T("http://127.0.0.1:9/a.png"), width, height));
  EXPECT_FALSE(
      KvInsertImageFile::Size(CString(scratch.File("missing.png").c_str()), width, height));
}

}  // namespace
