// Tool bar and menu definition files: any file reads without harm as a tool bar, a menu bar and
// a pop-up file, every kept row becomes a sound item, and icons come only from the resource
// folder. The first byte picks whether the rest is the definition file or the resource table
// that a fixed tool bar file names (each row of the table naming a picture of the folder).
#include <cstdio>
#include <string>

#include "base/core/KvBaseDll.h"
#include "drawcore/ui/CKvMenuBarManager.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarRow.h"
#include "drawcore/ui/KvBarRowRules.h"
#include "drawcore/ui/KvToolBarFileReader.h"
#include "fuzz/FuzzSupport.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CodePage.h"

namespace {

CString Wide(const std::string& utf8) {
  const std::wstring wide = WinMultiByteToWide(utf8, CP_UTF8);
  return CString(wide.c_str(), static_cast<int>(wide.size()));
}

// A 16 x 16 BMP of one colour, for the resource tables to name.
std::string Picture() {
  std::string bytes = "BM";
  auto put = [&bytes](unsigned value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  for (unsigned v : {54u + 1024u, 0u, 54u, 40u, 16u, 16u}) put(v, 4);
  put(1, 2);
  put(32, 2);
  for (unsigned v : {0u, 1024u, 0u, 0u, 0u, 0u}) put(v, 4);
  for (int i = 0; i < 256; ++i) put(0x00336699, 4);
  return bytes;
}

void CheckItem(const BarItem& item, int images) {
  KV_FUZZ_CHECK(item.imageIndex >= -1 && item.imageIndex < images);
  KV_FUZZ_CHECK(item.kind >= kBarItemKeywords && item.kind <= kBarItemPlain);
  KV_FUZZ_CHECK(item.separator == 0 || item.separator == 1);
  KV_FUZZ_CHECK(item.separator == 0 || item.text.IsEmpty());
}

// Valid GBK rows read the same through the row's text and through its bytes.
void CheckColumns(const KvBarDefinitionFile& file, const std::string& bytes) {
  const std::string again = WinWideToMultiByte(WinMultiByteToWide(bytes, 936), 936);
  if (again != bytes) return;
  for (int i = 0; i < file.GetRowCount(); ++i) {
    CStrList row = file.Row(i);
    const std::vector<CString> columns = file.Columns(i, KvBarRow::kColumns);
    for (int k = 0; k < KvBarRow::kColumns; ++k)
      KV_FUZZ_CHECK(columns[static_cast<size_t>(k)] == row.GetStrAt(k));
  }
}

void ReadMenuRows(const KvBarDefinitionFile& file, const KvBarRowRules& rules) {
  for (KvBarFileFormat format : {KvBarFileFormat::kMenuBar, KvBarFileFormat::kPopup}) {
    for (int i = 1; i < file.GetRowCount(); ++i) {
      const KvBarRow row = KvBarRow::Read(format, file.Columns(i, KvBarRow::kColumns));
      if (rules.Keeps(row)) CheckItem(*row.MakeItem(), 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitBaseDll();
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  Kv::SetSearchPath(Wide(scratch.Path()));
  scratch.Write("p.bmp", Picture());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  const bool asTable = input.Pick(2) == 1;
  const std::string rest = input.Rest();
  std::string bytes = rest;
  if (asTable) {
    scratch.Write("RES52(2017)x64.DLL", rest);
    bytes =
        "\"KvDrawToolBarFile\",\"res.dll\"\n\"A\",\"\",\"_A\",1\n"
        "\"B\",\"\",\"_B\",\"P\"\n\"C\",\"\",\"_C\",2,\"\",\"res\"\n";
  } else {
    std::remove(scratch.File("RES52(2017)x64.DLL").c_str());
  }
  const std::string path = scratch.Write("bar.kvt", bytes);
  const KvBarRowRules rules([](const CString& c) { return c.GetLength() % 2 == 0; }, true, false);
  CImageList images;
  images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);
  const auto info = KvToolBarFileReader::Read(Wide(path), &images, CString(), rules);

  KvBarDefinitionFile file;
  const bool toolBar = file.Open(Wide(path), kToolBarFileMagic);
  KV_FUZZ_CHECK(toolBar == static_cast<bool>(info));
  if (info) {
    KV_FUZZ_CHECK(static_cast<int>(info->items.size()) < file.GetRowCount());
    KV_FUZZ_CHECK(info->dockSide >= 0 && info->dockSide <= 3);
    for (const auto& item : info->items) CheckItem(*item, images.GetImageCount());
  }
  if (toolBar) CheckColumns(file, bytes);
  if (file.Open(Wide(path), kMenuBarFileMagic)) {
    CheckColumns(file, bytes);
    ReadMenuRows(file, rules);
    // The whole menu bar: every item in the table has a menu-bar id or the redo or undo id.
    CKvMenuBarManager manager;
    manager.SetRowRules(std::make_unique<KvBarRowRules>(rules));
    CString title;
    const std::unique_ptr<CMenu> menu = manager.BuildMenu(Wide(path), title);
    KV_FUZZ_CHECK(static_cast<bool>(menu) || manager.Items().empty());
    for (const auto& [id, item] : manager.Items()) {
      KV_FUZZ_CHECK((id >= KvBarIds::kMenuBarFirst && id < KvBarIds::kMenuBarEnd) ||
                    id == KvBarIds::kRedo || id == KvBarIds::kUndo);
      CheckItem(*item, manager.Images().GetImageCount());
    }
    KvBarIdCounter::MenuBar().Reset();
  }
  return 0;
}
