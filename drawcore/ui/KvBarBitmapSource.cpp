#include "drawcore/ui/KvBarBitmapSource.h"

#include "base/core/KvDebug.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarResourceModule.h"
#include "platform/ui/CDC.h"
#include "platform/ui/UiResources.h"

namespace {

std::wstring Key(const CString& text) {
  return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

}  // namespace

KvBarBitmapSource::KvBarBitmapSource(CImageList* images, COLORREF mask, const CString& baseFolder,
                                     const CString& webFolder, const CString& headerModule)
    : m_images(images),
      m_mask(mask),
      m_baseFolder(baseFolder),
      m_webFolder(webFolder),
      m_headerName(Upper(headerModule)) {
  if (!m_headerName.IsEmpty() && m_webFolder.IsEmpty()) {
    ++m_attempts;
    m_header = KvBarResourceModule::Load(KvBarPaths::ResourceFolder(),
                                         KvBarPaths::VersionedModuleName(m_headerName));
  }
}

KvBarBitmapSource::~KvBarBitmapSource() = default;

const KvBarResourceModule* KvBarBitmapSource::ModuleNamed(const CString& upper) {
  const auto found = m_modules.find(Key(upper));
  if (found != m_modules.end()) return found->second.get();
  // A file from the web names no module of this machine; the failure is remembered as well.
  std::unique_ptr<KvBarResourceModule> module;
  if (m_webFolder.IsEmpty()) {
    ++m_attempts;
    module = KvBarResourceModule::Load(KvBarPaths::ResourceFolder(),
                                       KvBarPaths::VersionedModuleName(upper));
  }
  const KvBarResourceModule* result = module.get();
  m_modules.emplace(Key(upper), std::move(module));
  return result;
}

std::string KvBarBitmapSource::DownloadedPicture(const CString& path) {
  if (m_webFolder.IsEmpty()) return std::string();
  const CString address = m_webFolder + L"/" + path;
  auto download = std::make_unique<CDownLoadToTempFile>(address);
  if (download->Path().IsEmpty()) {
    CString line;
    line.Format(L"加载工具条图标失败：%s", address.GetString());
    Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                              __LINE__);
    Kv::BugObj().OutInfoEndNoFormat(line.GetString());
    return std::string();
  }
  const std::string native = KvBarPaths::ExistingFile(download->Path());
  m_downloads.push_back(std::move(download));
  return native;
}

int KvBarBitmapSource::AddPicture(const UiImage& image) {
  if (!m_images) return -1;
  CBitmap bitmap;
  if (!bitmap.CreateFromImage(image)) return -1;
  return m_images->Add(&bitmap, m_mask);
}

int KvBarBitmapSource::ImageFor(const CString& resource, const CString& source) {
  const CString upper = Upper(source);
  CString lower = source;
  lower.MakeLower();
  const KvBarResourceModule* module = nullptr;
  std::string pictureFile;
  if (!source.IsEmpty() && upper != m_headerName) {
    const auto known = m_modules.find(Key(upper));
    if (known != m_modules.end()) {
      module = known->second.get();
    } else if (lower.GetLength() >= 5 && lower.Left(4) == L"web:") {
      pictureFile = DownloadedPicture(source.Mid(4));
    } else if (lower.GetLength() >= 7 && lower.Left(6) == L"local:") {
      pictureFile = KvBarPaths::ExistingFile(KvBarPaths::Below(m_baseFolder, lower.Mid(6)));
    } else {
      module = ModuleNamed(upper);
    }
  }
  // A module that is not there is no error: the header module stands in.
  if (!module) module = m_header.get();

  UiImage picture;
  if (!pictureFile.empty()) {
    return KvBarReadPicture(pictureFile, picture) ? AddPicture(picture) : -1;
  }
  if (module && !resource.IsEmpty()) {
    const UiImage* bitmap = module->Bitmap(resource);
    if (bitmap) return AddPicture(*bitmap);
  }
  return -1;
}
