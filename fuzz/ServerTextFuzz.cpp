// The text tools of the server family: text lists, tokens and conversions to UTF-8 read any
// bytes without harm.
#include <string>
#include <vector>

#include "base/core/CStrList.h"
#include "fuzz/FuzzSupport.h"
#include "platform/win/CodePage.h"
#include "base/server/KvTextTools.h"
#include "platform/server/KvStringConvert.h"

namespace {

// One pick from the input sends the rest to list splitting, tokenising or conversion. The list and
// token routes check their results against a second reading or a rule, while the conversion route
// sets a code page from this table first and puts it back to 0 at the end.
const unsigned kCodePages[] = {936, 1252, 932, 949, 950, 65001};

void Lists(const KvStringA& text) {
  CStrList list(text);
  const int count = list.GetCount();
  KV_FUZZ_CHECK(count >= 0);
  KV_FUZZ_CHECK(CStrList::GetCount(text) == count);
  for (int i = 0; i < count && i < 32; ++i) {
    const KvStringA item = list.GetStrAt(i);
    KV_FUZZ_CHECK(CStrList::GetAt(text, i, 1) == item);
    list.GetIntAt(i);
    list.GetDoubleAt(i);
    CStrList(item).GetCount();
  }
  // Reads one index past the last item, which has to be harmless too.
  list.GetStrAt(count);
}

void Tokens(const KvStringA& delimiters, const KvStringA& text) {
  std::vector<KvStringA> tokens;
  if (!KvT::AnalyzeString(text, delimiters, tokens)) return;
  // Zero joins the forbidden characters, so delimiters ",;" give a set of three. The tokens are
  // then built with their size, or a zero inside one would go unseen.
  const std::string ends = std::string(delimiters.c_str()) + std::string(1, '\0');
  for (const KvStringA& token : tokens) {
    KV_FUZZ_CHECK(!token.empty());
    KV_FUZZ_CHECK(std::string(token.c_str(), token.size()).find_first_of(ends) ==
                  std::string::npos);
  }
}

void Conversions(unsigned codePage, const std::string& bytes) {
  WinSetACP(codePage);
  KvT::WideByte2UTF8(bytes);
  KvStringConvert::AnsiToUtf8(bytes);
  KvStringConvert::Utf8ToAnsi(bytes);
  KvStringConvert::Utf8ToKvString(bytes);
  // The bytes as wide characters, whatever their values.
  std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
  // Leftover bytes are dropped: with a 4-byte wchar_t, 10 input bytes make 2 characters.
  std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
  const std::string utf8 = KvT::WideByte2UTF8(wide);
  if (!utf8.empty()) KV_FUZZ_CHECK(WinMultiByteToWide(utf8, CP_UTF8).size() <= wide.size());
  WinSetACP(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  switch (input.Pick(3)) {
    case 0:
      Lists(KvStringA(input.Rest()));
      break;
    case 1: {
      // Taken in its own statement because the order of evaluating call arguments is unspecified,
      // and Piece must come before Rest.
      const KvStringA delimiters(input.Piece());
      Tokens(delimiters, KvStringA(input.Rest()));
      break;
    }
    default: {
      const unsigned codePage = kCodePages[input.Pick(std::size(kCodePages))];
      Conversions(codePage, input.Rest());
      break;
    }
  }
  return 0;
}
