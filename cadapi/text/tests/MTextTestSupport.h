#pragma once
// What the multi-line text tests share: fixed-pitch self-made fonts in which every glyph is
// one stroke as long as the text height ("mfix.shx" for the printable ASCII characters,
// "mbig.shx" a big font with a few code page 936 characters, "mwide.shx" twice as wide;
// "mgap.shx" gives every glyph a stroke of 0.8 text heights and a gap of 0.2 after it), a
// database whose current text style uses the first two, and a scratch block for parsing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/text/MTextFormat.h"
#include "cadapi/text/tests/TextTestSupport.h"

class QyDbMText;

// Contents from code page 936 bytes (the application code page of the tests).
CString From936(const char* bytes);

class MTextFonts {
 public:
  MTextFonts();
  ~MTextFonts();
  MTextFonts(const MTextFonts&) = delete;
  MTextFonts& operator=(const MTextFonts&) = delete;
  bool ok() const { return m_ok; }

 private:
  ScratchFolder m_dir;
  std::string m_previousFolder;
  std::unique_ptr<FontManagerScope> m_fonts;
  bool m_ok = false;
};

class MTextTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A text outside the database with the test style, the given contents and width.
  std::unique_ptr<QyDbMText> MakeText(const TCHAR* contents, double width = 0.0,
                                      int attachment = 1);
  // Parses contents without a style (height 1, width factor 0).
  int Parse(const TCHAR* contents, int codePage = 936);
  // The bytes of a run.
  std::string RunText(size_t index) const;

  MTextFonts fonts;
  std::unique_ptr<QyDbDatabase> db;
  std::vector<char> scratch = std::vector<char>(MTextScratch::kBlockSize, 0);
  std::vector<MTextRun> runs;
  std::vector<MTextParagraphFormat> formats;
  std::vector<MTextParagraph> paragraphs;
};
