#include "drawcore/ui/KvBarBitmapSource.h"

#include "base/core/KvDebug.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarResourceModule.h"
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
  return m_images ? m_images->Add(image, m_mask) : -1;
}

std::string KvBarBitmapSource::LocalPicture(const CString& path) {
  const auto found = m_localFiles.find(Key(path));
  if (found != m_localFiles.end()) return found->second;
  std::string native = KvBarPaths::ExistingFile(KvBarPaths::Below(m_baseFolder, path));
  m_localFiles.emplace(Key(path), native);
  return native;
}

const UiImage* KvBarBitmapSource::FilePicture(const std::string& nativePath) {
  std::unique_ptr<UiImage>& picture = m_files[nativePath];
  if (!picture) {
    picture = std::make_unique<UiImage>();
    if (!KvBarReadPicture(nativePath, *picture)) picture->pixels.clear();
  }
  return picture->IsValid() ? picture.get() : nullptr;
}

int KvBarBitmapSource::ImageFor(const CString& resource, const CString& source) {
  const KvBarResourceModule* module = nullptr;
  std::string pictureFile;
  const CString upper = source.IsEmpty() ? CString() : Upper(source);
  if (!source.IsEmpty() && upper != m_headerName) {
    CString lower = source;
    lower.MakeLower();
    const auto known = m_modules.find(Key(upper));
    if (known != m_modules.end()) {
      module = known->second.get();
    } else if (lower.GetLength() >= 5 && lower.Left(4) == L"web:") {
      pictureFile = DownloadedPicture(source.Mid(4));
    } else if (lower.GetLength() >= 7 && lower.Left(6) == L"local:") {
      pictureFile = LocalPicture(lower.Mid(6));
    } else {
      module = ModuleNamed(upper);
    }
  }
  // A module that is not there is no error: the header module stands in.
  if (!module) module = m_header.get();

  if (!pictureFile.empty()) {
    const UiImage* picture = FilePicture(pictureFile);
    return picture ? AddPicture(*picture) : -1;
  }
  if (module && !resource.IsEmpty()) {
    const UiImage* bitmap = module->Bitmap(resource);
    if (bitmap) return AddPicture(*bitmap);
  }
  return -1;
}
