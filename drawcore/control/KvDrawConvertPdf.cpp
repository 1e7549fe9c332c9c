#include "drawcore/control/KvDrawConvertPdf.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/core/KvError.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/KvFileModules.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/CKvDrawToDC.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/FileApi.h"
#include "platform/win/Registry.h"
#include "platform/win/WinPath.h"

namespace {

constexpr wchar_t kPdfPrinter[] = L"Foxit PDF Printer";
constexpr const wchar_t* kDriverKeys[3] = {
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Printers\\Foxit PDF "
    L"Printer\\PrinterDriverData",
    L"SYSTEM\\ControlSet001\\Control\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData",
    L"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData"};
constexpr REGSAM kDriverKeyAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr wchar_t kSetUpFailed[] =
    L"设置Foxit PDF 打印机数据失败，如果是Win7系统，请用管理员身份运行该程序";
// A window less than this apart in drawing units is widened to a square of this side.
constexpr double kLeastWindow = 10.0;
constexpr double kNoExtentsSide = 100.0;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
constexpr int kByShape = -1;

namespace fs = std::filesystem;

fs::path Native(const CString& path) { return fs::path(WinNativePath(path.GetString())); }
CString SystemPath(const fs::path& path) { return CString(WinWidePath(path.string()).c_str()); }

bool HasPdfPrinter() {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed == 0) return false;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return false;
  const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (printers[i].pPrinterName != nullptr &&
        CString(printers[i].pPrinterName).CompareNoCase(kPdfPrinter) == 0)
      return true;
  return false;
}

bool ReadSwitch(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  BYTE data[64] = {};
  DWORD size = sizeof data - sizeof(wchar_t);
  if (RegQueryValueExW(key, name, nullptr, &type, data, &size) != ERROR_SUCCESS) return false;
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD value = 0;
    std::copy(data, data + sizeof value, reinterpret_cast<BYTE*>(&value));
    return value != 0;
  }
  return type == REG_SZ && std::wcstol(reinterpret_cast<const wchar_t*>(data), nullptr, 10) != 0;
}

bool WriteSwitch(HKEY key, const wchar_t* name, bool on) {
  const DWORD value = on ? 1 : 0;
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value) == ERROR_SUCCESS;
}

bool IsDrawingName(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return false;
  std::wstring extension = name.substr(dot + 1);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  // DWG cannot be read here, so DXF drawings are taken beside them.
  return extension == L"dwg" || extension == L"dxf";
}

// A window of less than the least side grows to it; -1 takes the window's shape.
CKvConvertPdfParam::stuParam Printable(CKvConvertPdfParam::stuParam page) {
  const double dx = page.second.x - page.first.x;
  const double dy = page.second.y - page.first.y;
  if (std::hypot(dx, dy) < kLeastWindow)
    page.second =
        QyGePoint3d(page.first.x + kLeastWindow, page.first.y + kLeastWindow, page.first.z);
  if (page.orientation == kByShape)
    page.orientation =
        std::fabs(page.second.x - page.first.x) > std::fabs(page.second.y - page.first.y)
            ? kLandscape
            : kPortrait;
  return page;
}

}  // namespace

bool KvDrawConvertPdf::ReadDriverSettings(const wchar_t* keyPath, CString& folder,
                                          bool& useDefFileName, bool& overwrite, bool& openFile) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, kDriverKeyAccess, &key) != ERROR_SUCCESS)
    return false;
  folder.Empty();
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, L"Folder", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      type == REG_SZ) {
    std::vector<BYTE> data(size + sizeof(wchar_t), 0);
    if (RegQueryValueExW(key, L"Folder", nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
      folder = CString(reinterpret_cast<const wchar_t*>(data.data()));
  }
  useDefFileName = ReadSwitch(key, L"UseDefFileName");
  overwrite = ReadSwitch(key, L"Overwrite");
  openFile = ReadSwitch(key, L"OpenFile");
  RegCloseKey(key);
  return true;
}

bool KvDrawConvertPdf::WriteDriverSettings(const wchar_t* keyPath, const CString& folder,
                                           bool useDefFileName, bool overwrite, bool openFile) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, kDriverKeyAccess, &key) != ERROR_SUCCESS)
    return false;
  const DWORD bytes = static_cast<DWORD>((folder.GetLength() + 1) * sizeof(wchar_t));
  const bool written =
      RegSetValueExW(key, L"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                     bytes) == ERROR_SUCCESS;
  if (written) {
    WriteSwitch(key, L"UseDefFileName", useDefFileName);
    WriteSwitch(key, L"Overwrite", overwrite);
    WriteSwitch(key, L"OpenFile", openFile);
  }
  RegCloseKey(key);
  return written;
}

CString KvDrawConvertPdf::MakeTempPdfFolder() {
  // A name made by the system: two conversions, however close in time, never share a folder,
  // and nothing of another's is deleted.
  std::string pattern = WinTempFolder() + "/kvpdf-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return CString();
  return SystemPath(pattern);
}

bool KvDrawConvertPdf::ListDwgFiles(const CString& folder, std::vector<stuDrawingFile>& files) {
  files.clear();
  std::error_code error;
  fs::directory_iterator entries(Native(folder), error);
  if (error) return false;
  CString base = folder;
  base.TrimRight(_T("\\/"));
  for (const fs::directory_entry& entry : entries) {
    if (entry.is_directory(error)) continue;
    const std::wstring name = WinWidePath(entry.path().filename().string());
    if (name.empty() || name[0] == L'.' || !IsDrawingName(name)) continue;
    const CString path = SystemPath(entry.path());
    const DWORD attributes = GetFileAttributesW(path.GetString());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0)
      continue;
    stuDrawingFile file;
    file.folder = base;
    file.name = CString(name.c_str());
    file.title = CString(name.substr(0, name.rfind(L'.')).c_str());
    files.push_back(file);
  }
  std::sort(files.begin(), files.end(), [](const stuDrawingFile& a, const stuDrawingFile& b) {
    return a.name.Compare(b.name) < 0;
  });
  return !files.empty();
}

bool KvDrawConvertPdf::CopyFolder(const CString& from, const CString& to) {
  std::error_code error;
  const fs::path source = Native(from);
  const fs::path target = Native(to);
  fs::create_directories(target, error);
  if (error) return false;
  bool copied = true;
  for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
    const fs::path into = target / entry.path().filename();
    if (entry.is_directory(error)) {
      copied = CopyFolder(SystemPath(entry.path()), SystemPath(into)) && copied;
      continue;
    }
    std::error_code one;
    fs::copy_file(entry.path(), into, fs::copy_options::overwrite_existing, one);
    copied = copied && !one;
  }
  return copied && !error;
}

bool KvDrawConvertPdf::DeleteFolder(const CString& folder) {
  std::error_code error;
  fs::remove_all(Native(folder), error);
  return !error;
}

bool KvDrawConvertPdf::PrintPdfPages(COcxDlg* control,
                                     const std::vector<CKvConvertPdfParam::stuParam>& pages,
                                     const wchar_t* printerName) {
  for (const CKvConvertPdfParam::stuParam& given : pages) {
    const CKvConvertPdfParam::stuParam page = Printable(given);
    if (KvDraw::Print(control, page.first, page.second, printerName, page.paperName.GetString(),
                      page.orientation, nullptr, nullptr, nullptr, page.documentName.GetString(), 0,
                      1, nullptr, 1.0, nullptr, false) == 0)
      return false;
  }
  return true;
}

bool KvDrawConvertPdf::SetUpDriver(const CString& tempFolder) {
  stuDriverSettings& first = m_saved[0];
  if (!ReadDriverSettings(kDriverKeys[0], first.folder, first.useDefFileName, first.overwrite,
                          first.openFile)) {
    m_error = _T("没有安装 foxit pdf 打印机");
    return false;
  }
  for (int i = 1; i < 3; ++i)
    ReadDriverSettings(kDriverKeys[i], m_saved[i].folder, m_saved[i].useDefFileName,
                       m_saved[i].overwrite, m_saved[i].openFile);
  if (!WriteDriverSettings(kDriverKeys[0], tempFolder, true, true, false)) {
    m_error = kSetUpFailed;
    return false;
  }
  for (int i = 1; i < 3; ++i) WriteDriverSettings(kDriverKeys[i], tempFolder, true, true, false);
  return true;
}

bool KvDrawConvertPdf::RestoreDriver() {
  bool restored = true;
  for (int i = 0; i < 3; ++i) {
    const stuDriverSettings& saved = m_saved[i];
    const bool written = WriteDriverSettings(kDriverKeys[i], saved.folder, saved.useDefFileName,
                                             saved.overwrite, saved.openFile);
    if (i == 0) restored = written;
  }
  return restored;
}

void KvDrawConvertPdf::ConvertFile(int index, const stuDrawingFile& file,
                                   CKvConvertPdfParam& param) {
  const CString path = file.folder + _T("\\") + file.name;
  bool process = true;
  param.Step(index, path, process);
  if (!process) return;
  CKvDrawToDC drawing;
  if (!drawing.OpenDwgFile(path, nullptr, Qycore::kReadAll)) {
    param.ReoprtOpenFileFailed(path);
    return;
  }
  COcxDlg* control = drawing.GetOcxHandle();
  std::vector<CKvConvertPdfParam::stuParam> pages;
  if (param.GetParam(control, path, pages) == 0) return;
  if (pages.empty()) {
    CKvConvertPdfParam::stuParam page;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
    if (document != nullptr &&
        Kv::GetQyDbDatabaseBound(document->DataBase(), minX, minY, maxX, maxY, QyDbObjectId())) {
      page.first = QyGePoint3d(minX, minY, 0);
      page.second = QyGePoint3d(maxX, maxY, 0);
    } else {
      page.first = QyGePoint3d(0, 0, 0);
      page.second = QyGePoint3d(kNoExtentsSide, kNoExtentsSide, 0);
    }
    page.documentName = file.title;
    page.paperName = _T("A2");
    page.orientation = kByShape;
    pages.push_back(page);
  }
  Kv::ErrObj().Clear();
  if (!PrintPdfPages(control, pages, kPdfPrinter))
    param.ReoprtConvertFileFailed(path, Kv::ErrObj().Get());
}

bool KvDrawConvertPdf::Convert(const CString& sourceFolder, const CString& targetFolder,
                               CKvConvertPdfParam* param) {
  if (!HasPdfPrinter()) {
    m_error = _T("系统中没有安装Foxit Pdf 2.0 打印机");
    return false;
  }
  CKvConvertPdfParam defaults;
  CKvConvertPdfParam& callbacks = param != nullptr ? *param : defaults;
  const CString tempFolder = MakeTempPdfFolder();
  if (tempFolder.IsEmpty()) {
    m_error = _T("创建存放pdf的临时目录失败");
    return false;
  }
  if (!SetUpDriver(tempFolder)) {
    DeleteFolder(tempFolder);
    return false;
  }
  std::vector<stuDrawingFile> files;
  ListDwgFiles(sourceFolder, files);
  callbacks.Begin(static_cast<int>(files.size()));
  for (size_t i = 0; i < files.size(); ++i) ConvertFile(static_cast<int>(i), files[i], callbacks);
  callbacks.End();
  // What the driver wrote stays where it is when it cannot all be copied.
  const bool copied = CopyFolder(tempFolder, targetFolder);
  if (copied) DeleteFolder(tempFolder);
  // The driver's values are the whole system's: a run that cannot put them back has failed,
  // whatever it converted.
  if (!RestoreDriver()) {
    m_error = kSetUpFailed;
    return false;
  }
  if (!copied) {
    m_error = _T("复制pdf文件到目标目录失败: ") + tempFolder;
    return false;
  }
  return true;
}
