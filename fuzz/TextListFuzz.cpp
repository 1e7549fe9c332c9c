// Text lists of the desktop family: any text, decoded in one of the code pages that row files
// use, splits into items without harm, and the list and the static readers agree.
#include <string>
#include <vector>

#include "base/core/CStrList.h"
#include "fuzz/FuzzSupport.h"
#include "platform/win/CodePage.h"

namespace {

const unsigned kCodePages[] = {936, 1252, 932, 949, 950, 65001};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const unsigned codePage = kCodePages[input.Pick(std::size(kCodePages))];
  const std::wstring wide = WinMultiByteToWide(input.Rest(), codePage);
  const CString text(wide.c_str(), static_cast<int>(wide.size()));

  CStrList list(text);
  list.SetCodePage(codePage);
  const int count = list.GetCount();
  KV_FUZZ_CHECK(count >= 0);
  KV_FUZZ_CHECK(CStrList::GetCount(text, static_cast<int>(codePage)) == count);
  for (int i = 0; i < count && i < 32; ++i) {
    const CString item = list.GetStrAt(i);
    KV_FUZZ_CHECK(CStrList::GetAt(text, i, 1, static_cast<int>(codePage)) == item);
    list.GetIntAt(i);
    list.GetDoubleAt(i);
    // An item that is a list reads as one in turn.
    CStrList inner(item);
    inner.SetCodePage(codePage);
    inner.GetCount();
  }
  list.GetStrAt(count);
  list.GetStrAt(-1);

  // The one-pass reads of the first items agree with the item reads, from the text and from its
  // bytes in the code page.
  const int first = count + 2 < 34 ? count + 2 : 34;
  const std::vector<CString> items = list.GetStrs(first);
  const std::string bytes = WinWideToMultiByte(wide, codePage);
  const std::vector<CString> fromBytes = CStrList::GetStrs(bytes, first, codePage);
  KV_FUZZ_CHECK(static_cast<int>(items.size()) == first);
  for (int i = 0; i < first; ++i) {
    KV_FUZZ_CHECK(items[static_cast<size_t>(i)] == list.GetStrAt(i));
    KV_FUZZ_CHECK(fromBytes[static_cast<size_t>(i)] == list.GetStrAt(i));
  }
  return 0;
}
