/*
 * Loads a module's table and all its readable pictures at once, then answers icon lookups from
 * memory. Load finds the table below the folder, reads it with KvBarDefinitionFile and files each
 * picture by number or by name. Bitmap sorts its text with the same number test and key functions,
 * so both sides must change together.
 */
#include "drawcore/ui/KvBarResourceModule.h"

#include <cwchar>
#include <vector>

#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarRow.h"
#include "platform/ui/KvImageDecode.h"
#include "platform/win/WinPath.h"

namespace {

constexpr const wchar_t* kModuleMagic = L"KvDrawResourceModule";

bool IsNumber(const CString& text) { return KvBarRow::IsNumber(text); }

// Keys are cut alike on loading and on lookup: 65537 and 1 name the same picture.
unsigned int ResourceNumber(const CString& text) {
  return static_cast<unsigned int>(std::wcstol(text.GetString(), nullptr, 10)) & 0xFFFFu;
}

std::wstring NameKey(CString text) {
  text.MakeUpper();
  return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

bool KvBarReadPicture(const std::string& nativePath, UiImage& image) {
  std::vector<uint8_t> bytes;
  if (nativePath.empty() || !KvImage::ReadFile(nativePath.c_str(), bytes)) return false;
  KvImage::Picture picture;
  if (KvImage::Decode(bytes.data(), bytes.size(), picture) != KvImage::Result::kOk) return false;
  image.width = static_cast<int>(picture.width);
  image.height = static_cast<int>(picture.height);
  image.pixels = std::move(picture.argb);
  return image.IsValid();
}

std::unique_ptr<KvBarResourceModule> KvBarResourceModule::Load(const CString& folder,
                                                               const CString& versionedName) {
  const CString path = KvBarPaths::Below(folder, versionedName);
  const std::string native = KvBarPaths::ExistingFile(path);
  if (native.empty()) return nullptr;
  KvBarDefinitionFile table;
  if (!table.Open(CString(WinWidePath(native).c_str()), kModuleMagic)) return nullptr;
  auto module = std::unique_ptr<KvBarResourceModule>(new KvBarResourceModule());
  module->m_name = versionedName;
  // Row 0 holds the magic. A later row with the same key replaces the picture of an earlier one.
  for (int i = 1; i < table.GetRowCount(); ++i) {
    CStrList row = table.Row(i);
    const CString key = row.GetStrAt(0);
    UiImage image;
    const std::string picture =
        KvBarPaths::ExistingFile(KvBarPaths::Below(folder, row.GetStrAt(1)));
    // A refused or missing picture path is empty here and fails in KvBarReadPicture, so one bad
    // row costs its own icon and not the module.
    if (key.IsEmpty() || !KvBarReadPicture(picture, image)) continue;
    if (IsNumber(key))
      module->m_byNumber[ResourceNumber(key)] = std::move(image);
    else
      module->m_byName[NameKey(key)] = std::move(image);
  }
  return module;
}

// The pointer leads into the module's maps, so it is good only as long as the module lives.
const UiImage* KvBarResourceModule::Bitmap(const CString& resource) const {
  if (resource.IsEmpty()) return nullptr;
  if (IsNumber(resource)) {
    const auto it = m_byNumber.find(ResourceNumber(resource));
    return it == m_byNumber.end() ? nullptr : &it->second;
  }
  const auto it = m_byName.find(NameKey(resource));
  return it == m_byName.end() ? nullptr : &it->second;
}
