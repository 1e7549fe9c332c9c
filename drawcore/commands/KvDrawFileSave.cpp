#include "drawcore/commands/KvDrawFileSave.h"

#include <cmath>
#include <memory>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/KvFileReplace.h"
#include "drawcore/commands/TempModifyBlackWhiteColor.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/UiResources.h"
#include "platform/win/WinGdi.h"

namespace {

constexpr double kLeastViewSize = 0.0001;
constexpr COLORREF kPreviewBackground = 0xFFFFFF;

}  // namespace

void KvDrawFileSave::StorePreview(KvDocArx* document, QyDbDatabase* database) {
  std::unique_ptr<CBitmap> preview(KvDrawFileSave::GetPreviewBitmap(document));
  if (preview == nullptr) return;
  const UiImage image = preview->ToImage();
  if (!image.IsValid()) return;
  HBITMAP bitmap = CreateBitmap(image.width, image.height, 1, 32, image.pixels.data());
  database->imp()->SetPrvViewImageDataFromBitmap(bitmap);
  if (bitmap != nullptr) DeleteObject(bitmap);
}

namespace {

// Writes a file through `write` to a fresh file beside the path and puts it over the path once
// the write succeeded.
template <class Write>
bool WriteBeside(const CString& path, Write write) {
  KvFileReplace replace(path);
  if (!replace.IsValid()) return false;
  return write(replace.TempPath()) && replace.Commit();
}

int SaveOwnFormat(KvDocArx* document, QyDbDatabase* database, const CString& path,
                  const wchar_t* password, int version, unsigned char** outData, int32_t* outLength,
                  int option) {
  KvDrawFileSave::StorePreview(document, database);
  const auto kvgVersion = static_cast<QyDb::QyDbKvgVersion>(version < 0 ? version : 1);
  if (outData != nullptr && outLength != nullptr) {
    return database->writeKvFile(path.GetString(), kvgVersion, password, option, outData, outLength,
                                 false) == Qycore::eOk
               ? 1
               : 0;
  }
  const bool written = WriteBeside(path, [&](const CString& temp) {
    return database->writeKvFile(temp.GetString(), kvgVersion, password, option, nullptr, nullptr,
                                 true) == Qycore::eOk;
  });
  if (!written) return 0;
  database->imp()->SetDocumentFileName(path.GetString());
  database->imp()->SetModifyed(false);
  return 1;
}

}  // namespace

CString KvDrawFileSave::Extension(const CString& path) {
  const int dot = path.ReverseFind(L'.');
  CString extension = dot < 0 ? CString() : path.Mid(dot + 1);
  extension.MakeLower();
  return extension;
}

int KvDrawFileSave::SaveByExtension(KvDocArx* document, const CString& path,
                                    const wchar_t* password, int version, unsigned char** outData,
                                    int32_t* outLength, int option, bool forceKvg) {
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return 0;
  const CString extension = Extension(path);
  if (!forceKvg &&
      (extension == L"dwf" || extension == L"pdf" || extension == L"jpg" || extension == L"bmp")) {
    // These write the file of the path only: a buffer asked for stays empty.
    if (outData != nullptr) *outData = nullptr;
    if (outLength != nullptr) *outLength = 0;
    if (extension == L"dwf") return ExportDwf(database, path);
    if (extension == L"pdf")
      return ExportPdf(database, path, 0.0, 0.0, nullptr, 0, 0, nullptr, nullptr);
    KvPictureWriters& pictures = KvDrawServices::PictureWriters();
    if (extension == L"jpg")
      return WriteBeside(path,
                         [&](const CString& temp) {
                           return pictures.WriteJpg(document, temp, -1, -1, nullptr) != 0;
                         })
                 ? 1
                 : 0;
    if (extension == L"bmp")
      return WriteBeside(path,
                         [&](const CString& temp) {
                           return pictures.WriteBmp(document, temp, -1, -1, nullptr) != 0;
                         })
                 ? 1
                 : 0;
  }
  if (forceKvg || extension == L"kvg")
    return SaveOwnFormat(document, database, path, password, version, outData, outLength, option);
  const bool dxf = extension == L"dxf";
  if (!dxf) StorePreview(document, database);
  // The DWG module writes the whole file before it puts it over the target, and refuses by the
  // target's own name to overwrite a drawing it read only in part: it gets the path itself.
  const auto dwgVersion =
      static_cast<QyDb::QyDbDwgVersion>(version == 0 ? kVersionForZero : version);
  return database->saveAs(path.GetString(), nullptr, password, dwgVersion,
                          dxf ? QyDb::kSaveDxf : QyDb::kSaveDwg, outData, outLength,
                          false) == Qycore::eOk
             ? 1
             : 0;
}

void KvDrawFileSave::PreviewSize(double width, double height, int& pixelWidth, int& pixelHeight) {
  // A view higher than wide keeps its aspect inside the square instead of growing without end.
  if (height > width) {
    pixelHeight = kPreviewSize;
    pixelWidth = std::max(1, static_cast<int>(kPreviewSize * width / height));
  } else {
    pixelWidth = kPreviewSize;
    pixelHeight = std::max(1, static_cast<int>(kPreviewSize * height / width));
  }
}

CBitmap* KvDrawFileSave::GetPreviewBitmap(KvDocArx* document) {
  if (document == nullptr) return nullptr;
  const KvViewData* view = document->ViewData();
  if (view == nullptr) return nullptr;
  const double pixelWidth = view->GetVxlong();
  const double pixelHeight = view->GetVylong();
  const double left = KvViewDataServices::VxToDx(*view, 0.0, 0.0);
  const double top = KvViewDataServices::VyToDy(*view, 0.0, 0.0);
  const double right = KvViewDataServices::VxToDx(*view, pixelWidth, pixelHeight);
  const double bottom = KvViewDataServices::VyToDy(*view, pixelWidth, pixelHeight);
  // The size upright: both corners turned back by the view's twist about the origin.
  const double twist = view->GetViewAng();
  const double c = std::cos(twist), s = std::sin(twist);
  const QyGePoint2d a(left * c - bottom * s, left * s + bottom * c);
  const QyGePoint2d b(right * c - top * s, right * s + top * c);
  const double width = std::fabs(b.x - a.x);
  const double height = std::fabs(b.y - a.y);
  if (width < kLeastViewSize || height < kLeastViewSize) return nullptr;
  int bitmapWidth = 0, bitmapHeight = 0;
  PreviewSize(width, height, bitmapWidth, bitmapHeight);
  CDC screen;
  CDC memory;
  auto bitmap = std::make_unique<CBitmap>();
  if (!memory.CreateCompatibleDC(&screen) ||
      !bitmap->CreateCompatibleBitmap(&screen, bitmapWidth, bitmapHeight))
    return nullptr;
  CBitmap* old = memory.SelectObject(bitmap.get());
  const bool drawn = KvDrawServices::PictureWriters().DrawToDc(
      document, &memory, 0, 0, bitmapWidth, bitmapHeight, QyGePoint2d(left, bottom),
      QyGePoint2d(right, top), kPreviewBackground);
  if (old != nullptr) memory.SelectObject(old);
  memory.DeleteDC();
  return drawn ? bitmap.release() : nullptr;
}

int KvDrawFileSave::ExportPdf(QyDbDatabase* database, const CString& path, double pageHeight,
                              double pageWidth, const wchar_t* text, int flag, int blackWhite,
                              const CStringArray* texts,
                              const std::vector<std::pair<int, int>>* pairs) {
  if (database == nullptr) return 0;
  std::unique_ptr<TempModifyBlackWhiteColor> colours;
  if (blackWhite != 0) {
    colours = std::make_unique<TempModifyBlackWhiteColor>();
    colours->ModifyColors(database, true, nullptr);
  }
  if (pageHeight < kLeastPageSize) pageHeight = kDefaultPageHeight;
  if (pageWidth < kLeastPageSize) pageWidth = kDefaultPageWidth;
  const CStringArray noTexts;
  const std::vector<std::pair<int, int>> noPairs;
  const bool exported = WriteBeside(path, [&](const CString& temp) {
    return COdDbOptNew2().ExportPdf(database, temp.GetString(), L"", L"", L"",
                                    text != nullptr ? text : L"", L"", pageHeight, pageWidth,
                                    flag != 0, texts != nullptr ? *texts : noTexts,
                                    pairs != nullptr ? *pairs : noPairs);
  });
  return exported ? 1 : 0;
}

int KvDrawFileSave::ExportDwf(QyDbDatabase* database, const CString& path) {
  if (database == nullptr) return 0;
  return WriteBeside(path,
                     [&](const CString& temp) {
                       return COdDbOptNew2().ExportDWF(database, temp.GetString());
                     })
             ? 1
             : 0;
}
