#include "platform/ui/Clipboard.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"

namespace {

// Each case gets a temporary folder of its own as the system one, so the user's real clipboard
// is never touched.
class ClipboardText : public ::testing::Test {
 protected:
  kvtest::TempFolder system{"kvclip"};
  kvtest::EnvironmentScope tmp{"TMPDIR", system.Path()};

  static void Put(UINT format, const void* bytes, size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(format, memory), nullptr);
    EXPECT_TRUE(CloseClipboard());
  }
  static std::wstring GetWide() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<not opened>";
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const wchar_t*>(GlobalLock(memory));
      GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
  }
};

TEST_F(ClipboardText, TextRoundTripsThroughAStoreOnlyTheUserMayRead) {
  const std::wstring text = L"复制 line\r\nsecond";
  Put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetWide(), text);
  // The store is a file of the user's own temporary folder, mode 0600, holding UTF-8.
  const std::string path = UiClipboardStorePath();
  EXPECT_EQ(path.rfind(system.Path(), 0), 0u) << path;
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(kvtest::ReadFile(path), "\xE5\xA4\x8D\xE5\x88\xB6 line\r\nsecond");
  // Narrow text comes in the application code page.
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE narrow = GetClipboardData(CF_TEXT);
  ASSERT_NE(narrow, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), "\xB8\xB4\xD6\xC6 line\r\nsecond");
  GlobalUnlock(narrow);
  CloseClipboard();
}

TEST_F(ClipboardText, NarrowTextIsKeptAsWideText) {
  const char text[] = "\xB8\xB4\xD6\xC6";  // the same two characters in the ANSI code page
  Put(CF_TEXT, text, sizeof text);
  EXPECT_EQ(GetWide(), L"复制");
}

TEST_F(ClipboardText, EmptyingForgetsTheTextAndOnlyAnOpenClipboardChanges) {
  const std::wstring text = L"kept";
  Put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  // Without opening nothing is read or written, and the caller keeps its block.
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(wchar_t) * 2);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  EXPECT_EQ(GlobalFree(memory), nullptr);
  EXPECT_EQ(GetWide(), L"kept");
  // A second open fails while the first lasts.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetWide(), L"");
}

TEST_F(ClipboardText, AnUnterminatedBlockOrAnotherFormatIsRefused) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 2 * sizeof(wchar_t));
  auto* chars = static_cast<wchar_t*>(GlobalLock(memory));
  chars[0] = L'a';
  chars[1] = L'b';
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  EXPECT_EQ(SetClipboardData(2, memory), nullptr);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(2));
  EXPECT_EQ(GlobalFree(memory), nullptr);
}

// A registered format keeps its block's bytes in a file of its own that every process naming
// the format reads; emptying clears it with the text.
TEST_F(ClipboardText, ARegisteredFormatKeepsItsBytesBesideTheText) {
  const UINT format = RegisterClipboardFormatW(L"KV_TEST_RECORD");
  EXPECT_GE(format, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(L"kv_test_record"), format);
  EXPECT_NE(RegisterClipboardFormatW(L"KV_OTHER_RECORD"), format);
  EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
  const char bytes[] = {1, 0, 0, 0, 'a', 0, 'b'};
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  const std::wstring text = L"beside";
  HGLOBAL wide = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(wide), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(wide);
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, wide), nullptr);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof bytes);
  std::memcpy(GlobalLock(memory), bytes, sizeof bytes);
  GlobalUnlock(memory);
  EXPECT_NE(SetClipboardData(format, memory), nullptr);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatW(L"KV_OTHER_RECORD")));
  EXPECT_FALSE(IsClipboardFormatAvailable(0xFFFF));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE back = GetClipboardData(format);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(GlobalSize(back), sizeof bytes);
  EXPECT_EQ(std::memcmp(GlobalLock(back), bytes, sizeof bytes), 0);
  GlobalUnlock(back);
  CloseClipboard();
  EXPECT_EQ(GetWide(), L"beside");
  // Only the user may read either file.
  const std::string store = UiClipboardStorePath();
  const std::string folder = store.substr(0, store.rfind('/') + 1);
  int files = 0;
  DIR* dir = ::opendir(folder.c_str());
  ASSERT_NE(dir, nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info {};
    if (::stat((folder + entry->d_name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    ++files;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << entry->d_name;
  }
  ::closedir(dir);
  EXPECT_EQ(files, 2);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

// The other clipboard of the desktop: told of each text stored, asked before text is read.
class FakeBridge : public UiClipboardBridge {
 public:
  void TextStored() override {
    std::string text;
    stored += UiClipboardStoredText(text) ? text + ";" : "<none>;";
  }
  bool ForeignText(std::string& utf8) override {
    ++asked;
    if (foreign.empty()) return false;
    utf8 = foreign;
    return true;
  }
  std::string stored;
  std::string foreign;
  int asked = 0;
};

TEST_F(ClipboardText, ABridgeOffersStoredTextAndBringsInTheTextAnotherProgramHolds) {
  FakeBridge bridge;
  UiSetClipboardBridge(&bridge);
  const std::wstring text = L"ours";
  Put(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  EXPECT_EQ(bridge.stored, "ours;");
  // Without another program's text the store's is read.
  EXPECT_EQ(GetWide(), L"ours");
  // A drawing copied since, in a format of our own, stays when another program's text comes.
  const UINT format = RegisterClipboardFormatW(L"KV_TEST_BRIDGED");
  const char record[] = {1, 2, 3};
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof record);
  std::memcpy(GlobalLock(memory), record, sizeof record);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_NE(SetClipboardData(format, memory), nullptr);
  CloseClipboard();
  bridge.foreign = "\xE5\xA4\x8D theirs";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetWide(), L"复 theirs");
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  EXPECT_GE(bridge.asked, 3);
  // Only text asks the bridge.
  const int asked = bridge.asked;
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  EXPECT_EQ(bridge.asked, asked);
  UiSetClipboardBridge(nullptr);
}

TEST(GlobalMemory, LocksAreCountedAndStaleHandlesFail) {
  HGLOBAL memory = GlobalAlloc(GHND, 16);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(GlobalSize(memory), 16u);
  void* first = GlobalLock(memory);
  EXPECT_EQ(GlobalLock(memory), first);
  EXPECT_EQ(UiGlobalLockCount(memory), 2);
  EXPECT_TRUE(GlobalUnlock(memory));
  EXPECT_FALSE(GlobalUnlock(memory));
  EXPECT_FALSE(GlobalUnlock(memory));
  EXPECT_EQ(GlobalFree(memory), nullptr);
  EXPECT_EQ(GlobalLock(memory), nullptr);
  EXPECT_EQ(GlobalFree(memory), memory);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), nullptr);
}

}  // namespace
