#include "drawcore/ui/tests/MTextEditTestSupport.h"

#include <fstream>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/CodePage.h"

void MTextEditTest::SetUp() {
  BoxesTest::SetUp();
  ASSERT_TRUE(parent.CreateEx(0, nullptr, _T("mtext host"), WS_POPUP | WS_VISIBLE,
                              RECT{0, 0, 600, 400}, nullptr, 0));
  edit = std::make_unique<KvMTextEdit>();
  ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN,
                           RECT{10, 10, 590, 390}, &parent, 2000));
}

void MTextEditTest::TearDown() {
  reader.reset();
  edit.reset();
  parent.DestroyWindow();
  BoxesTest::TearDown();
}

QyDbMText* MTextEditTest::AddText(const CString& contents, const QyCmColor& colour,
                                  const QyDbObjectId& layer, double height) {
  reader.reset();
  auto* text = new QyDbMText();
  text->setContents(contents.GetString());
  text->setTextHeight(height);
  text->setColor(colour);
  QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
  EXPECT_EQ(space->appendAcDbEntity(textId, text), Qycore::eOk);
  if (!layer.isNull()) text->setLayer(layer);
  text->close();
  reader = std::make_unique<TextReader>(textId);
  EXPECT_EQ(reader->pointer.openStatus(), Qycore::eOk);
  return reader->pointer.object();
}

int MTextEditTest::Load(const CString& contents, const QyCmColor& colour, const QyDbObjectId& layer,
                        double height) {
  QyDbMText* text = AddText(contents, colour, layer, height);
  // The editor loads in front of what it holds: each load here starts empty, as a host's
  // editor does.
  edit->Control().SetWindowText(_T(""));
  edit->SetZoom(zoom);
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
  const int count = std::min(defaultFont.GetLength(), LF_FACESIZE - 1);
  std::copy(defaultFont.GetString(), defaultFont.GetString() + count, format.szFaceName);
  format.yHeight = edit->TextHeightToShowHeight(height);
  edit->SetDefaultCharFormat(format);
  return edit->InitData(text, heights);
}

CString MTextEditTest::Text() const {
  CString text;
  edit->Control().GetTextRange(0, -1, text);
  return text;
}

CHARFORMAT2 MTextEditTest::At(LONG position) const {
  edit->SetSel(position, position + 1);
  CHARFORMAT2 format{};
  edit->GetSelectionCharFormat(format);
  return format;
}

CHARFORMAT2 MTextEditTest::RawAt(LONG position) const { return edit->Control().FormatAt(position); }

PARAFORMAT2 MTextEditTest::ParagraphAt(LONG position) const {
  return edit->Control().ParaFormatAt(position);
}

CString MTextEditTest::Write() {
  written = reader != nullptr ? reader->pointer->textHeight() : 2.5;
  return edit->GetMTextString(defaultFont, heights, written);
}

void MTextEditTest::Type(const CString& text) {
  const LONG end = edit->GetTextLength();
  edit->SetSel(end, end);
  for (int i = 0; i < text.GetLength(); ++i) {
    const TCHAR c = text[i];
    edit->Control().SendMessage(WM_CHAR, c == _T('\n') ? _T('\r') : c, 0);
  }
}

void MTextEditTest::Format(LONG from, LONG to, const CHARFORMAT2& format) {
  edit->SetSel(from, to);
  edit->SetSelectionCharFormat(format);
}

std::string RunPython(const std::string& script, const std::vector<std::string>& arguments) {
  kvtest::TempFolder folder("kvmtextpy");
  const std::string file = folder.File("check.py");
  std::ofstream(file) << script;
  std::string command = "/usr/bin/python3 '" + file + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  return kvtest::CommandOutput(command);
}

std::string Utf8(const CString& text) {
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
}

CString FromUtf8(const std::string& text) {
  const std::wstring wide = WinMultiByteToWide(text, CP_UTF8);
  return CString(wide.c_str(), static_cast<int>(wide.size()));
}
