/*
 * Turns a tool bar definition file into a record of bar settings and items, or into null when in
 * server mode or when the file does not open. The path is first localised; the localised file
 * supplies the rows and the folder for relative pictures, while a missing title is made from the
 * path as it was passed in. Rows are then filtered by the rules, given their icon and converted to
 * items in file order.
 */
#include "drawcore/ui/KvToolBarFileReader.h"

#include "base/core/KvBaseDll.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/ui/KvBarBitmapSource.h"
#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarRow.h"
#include "kernel/desktop/KvSearchPath.h"

namespace {

// Both separators count, and the later one wins; -1 when the path has neither, so adding 1 gives
// the start of a bare name.
int LastSeparator(const CString& path) {
  const int back = path.ReverseFind(L'\\');
  const int slash = path.ReverseFind(L'/');
  return back > slash ? back : slash;
}

// The file name without folder and extension, upper-cased.
CString TitleOfPath(const CString& path) {
  CString name = path.Mid(LastSeparator(path) + 1);
  // Just the last extension goes: "bars/draw.v2.txt" becomes "DRAW.V2".
  const int dot = name.ReverseFind(L'.');
  if (dot >= 0) name = name.Left(dot);
  name.MakeUpper();
  return name;
}

// Relative names of a tool bar file lie beside it; a bare file name, in the search path.
CString BaseFolder(const CString& path) {
  const int at = LastSeparator(path);
  return at < 0 ? Kv::GetSearchPath() : path.Left(at);
}

}  // namespace

std::unique_ptr<ToolBarInfo> KvToolBarFileReader::Read(const CString& path, CImageList* images,
                                                       const CString& webFolder,
                                                       const KvBarRowRules& rules) {
  if (Kv::isServerMode()) return nullptr;
  const CString localised = KvDrawLanguage::Instance()->LanguageFilePath(path);
  KvBarDefinitionFile file;
  if (!file.Open(localised, kToolBarFileMagic)) return nullptr;
  const KvBarFileHeader& header = file.Header();
  auto info = std::make_unique<ToolBarInfo>();
  info->title = header.title.IsEmpty() ? TitleOfPath(path) : header.title;
  info->dockSide = header.dockSide;
  info->floating = header.floating;
  info->dockBeside = header.dockBeside;
  info->barId = header.barId;

  KvBarBitmapSource bitmaps(images, header.mask, BaseFolder(localised), webFolder, header.module);
  info->items.reserve(static_cast<size_t>(file.GetRowCount()));
  // Row 0 holds the bar's settings, so items start at row 1.
  for (int i = 1; i < file.GetRowCount(); ++i) {
    KvBarRow row = KvBarRow::Read(KvBarFileFormat::kToolBar, file.Columns(i, KvBarRow::kColumns));
    // Dropped rows leave before the picture lookup, so no icon is fetched for them.
    if (!rules.Keeps(row)) continue;
    // The icon is looked up while the row is intact; MakeItem below takes the row's contents.
    const int image = row.IsSeparator() ? -1 : bitmaps.ImageFor(row.resource, row.source);
    std::unique_ptr<BarItem> item = std::move(row).MakeItem();
    item->imageIndex = image;
    info->items.push_back(std::move(item));
  }
  return info;
}

std::unique_ptr<ToolBarInfo> KvToolBarFileReader::Read(const CString& path, CImageList* images) {
  return Read(path, images, CString(), KvBarRowRules::FromSystem());
}
