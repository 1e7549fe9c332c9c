// Multi-line text contents loaded into the control's text editor and written back. The first
// input byte picks the entity's colour, its height and the editor's zoom and default face; the
// rest is the contents as UTF-8. Any contents load without harm, shrink as their codes are taken
// out, leave only real heights in the map, and write back to text that loads again; from the
// second round on, loading and writing gives the same text again.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/ui/KvMTextEdit.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/CWnd.h"
#include "platform/win/CodePage.h"

namespace {

CWnd& Parent() {
  static CWnd* parent = [] {
    auto* window = new CWnd();
    window->CreateEx(0, nullptr, _T("fuzz host"), WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0);
    return window;
  }();
  return *parent;
}

struct Round {
  CString text;
  CString written;
  double height = 0;
};

Round LoadAndWrite(const CString& contents, uint8_t choice) {
  static const uint16_t kColours[] = {256, 0, 1, 7};
  static const double kHeights[] = {2.5, 0.001, 1e6, 10};
  static const double kZooms[] = {1, 4, 0.01, 300};
  const CString face = (choice & 0x40) ? _T("txt.shx") : _T("Arial");
  QyDbMText entity;
  entity.setContents(contents.GetString());
  entity.setTextHeight(kHeights[(choice >> 2) & 3]);
  QyCmColor colour;
  colour.setColorIndex(kColours[choice & 3]);
  entity.setColor(colour);

  KvMTextEdit edit;
  KV_FUZZ_CHECK(edit.Create(WS_CHILD | ES_MULTILINE, RECT{0, 0, 300, 200}, &Parent(), 2000));
  edit.SetZoom(kZooms[(choice >> 4) & 3]);
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_SIZE;
  for (int i = 0; i < face.GetLength(); ++i) format.szFaceName[i] = face[i];
  format.yHeight = edit.TextHeightToShowHeight(entity.textHeight());
  edit.SetDefaultCharFormat(format);
  std::map<int32_t, double> heights;
  KV_FUZZ_CHECK(edit.InitData(&entity, heights) == KvMTextEdit::kInitLoaded);
  KV_FUZZ_CHECK(edit.GetTextLength() <= contents.GetLength());
  for (const auto& [shown, height] : heights) KV_FUZZ_CHECK(height > 0 && std::isfinite(height));
  Round round;
  edit.Control().GetTextRange(0, -1, round.text);
  round.height = entity.textHeight();
  round.written = edit.GetMTextString(face, heights, round.height);
  KV_FUZZ_CHECK(round.written.IsEmpty() == round.text.IsEmpty());
  KV_FUZZ_CHECK(round.height > 0 && std::isfinite(round.height));
  return round;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::wstring wide = WinMultiByteToWide(bytes, CP_UTF8);
  const CString contents(wide.c_str(), static_cast<int>(wide.size()));
  const Round first = LoadAndWrite(contents, data[0]);
  const Round second = LoadAndWrite(first.written, data[0]);
  const Round third = LoadAndWrite(second.written, data[0]);
  KV_FUZZ_CHECK(third.written == second.written);
  return 0;
}
