/*
 * Carries a finished job from its spool files to the place its printer stands for.
 * UiDeliverPrintJob chooses the route by the printer's kind: the PDF and PNG routes settle on a
 * folder, build a target name and copy through PutInPlace, while the CUPS route runs `lp` and
 * turns what it prints into the error text. The driver's registry values are read anew for each
 * job. `written` is cleared first and filled only once a file is in place, so it stays empty for
 * CUPS.
 */
#include "platform/ui/UiPrintDelivery.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/Registry.h"
#include "platform/win/ShellExecute.h"
#include "platform/win/WinChildProcess.h"
#include "platform/win/WinWrittenFiles.h"

namespace {

// The driver's values as its registry key holds them.
struct DriverValues {
  // Stays empty when the key or the value is missing; the PDF route then falls back to the home
  // folder and the PNG route to the temporary one.
  std::wstring folder;
  // False changes no file name; it only makes DeliverPdfDriver log a line.
  bool useDefaultName = true;
  bool overwrite = true;
  bool openFile = false;
};

// Gives a string or a 32-bit number as text, so ReadFlag treats "1" and the number 1 alike. On
// failure `text` is left alone, which keeps the caller's default.
bool ReadText(HKEY key, const wchar_t* name, std::wstring* text) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  // One zero character more than the stored size, since a registry string may be stored without
  // its terminator.
  std::vector<BYTE> data(size + sizeof(wchar_t), 0);
  if (RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
    return false;
  if (type == REG_SZ) {
    *text = reinterpret_cast<const wchar_t*>(data.data());
    return true;
  }
  // A 32-bit number, as the driver's own values are on the system.
  if (size == 4) {
    uint32_t value = 0;
    std::memcpy(&value, data.data(), 4);
    *text = std::to_wstring(value);
    return true;
  }
  return false;
}

// A missing or empty value gives the fallback. Text that does not start with a number reads as 0
// and so as false.
bool ReadFlag(HKEY key, const wchar_t* name, bool fallback) {
  std::wstring text;
  if (!ReadText(key, name, &text) || text.empty()) return fallback;
  return std::wcstol(text.c_str(), nullptr, 10) != 0;
}

DriverValues ReadDriverValues(std::wstring_view printerName) {
  DriverValues values;
  HKEY key = nullptr;
  const std::wstring path = UiPrinterDriverDataKey(printerName);
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return values;
  ReadText(key, L"Folder", &values.folder);
  values.useDefaultName = ReadFlag(key, L"UseDefFileName", true);
  values.overwrite = ReadFlag(key, L"Overwrite", true);
  values.openFile = ReadFlag(key, L"OpenFile", false);
  RegCloseKey(key);
  return values;
}

// Turns "\out\pdf\" into "/out/pdf"; a lone "/" is kept. Replacing bytes after the conversion
// works because in UTF-8 a backslash byte is never part of a longer character.
std::string Native(const std::wstring& path) {
  std::string native = WinWideToMultiByte(path, CP_UTF8);
  for (char& c : native)
    if (c == '\\') c = '/';
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Copies the file beside the target under a private name, then renames it into place.
bool PutInPlace(const std::string& from, const std::string& target, std::wstring* error) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  // mkstemp overwrites the X's in this string, so it must be writable and holds the real name
  // afterwards. The same folder as the target means the same file system, which rename needs.
  std::string partial = folder + "/.kvprint-XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) {
    *error = L"cannot write into the folder \"" + WinMultiByteToWide(folder, CP_UTF8) + L"\"";
    return false;
  }
  ::fchmod(fd, 0644);
  bool ok = true;
  {
    std::ifstream in(from, std::ios::binary);
    char buffer[1 << 16];
    while (ok && in) {
      in.read(buffer, sizeof buffer);
      // The last read usually comes up short and sets the stream's fail state, yet its bytes still
      // have to be written; gcount tells how many there are.
      const std::streamsize n = in.gcount();
      // write may take less than it was offered: if 40000 of 65536 bytes go out, the next round
      // offers the remaining 25536.
      for (std::streamsize done = 0; ok && done < n;) {
        const ssize_t wrote = ::write(fd, buffer + done, static_cast<size_t>(n - done));
        ok = wrote > 0;
        if (ok) done += wrote;
      }
    }
    ok = ok && !in.bad();
  }
  // close stands first so that it runs even after a failed write, and its own result counts
  // because some write errors only show up there.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(partial.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(partial.c_str());
    *error = L"cannot write \"" + WinMultiByteToWide(target, CP_UTF8) + L"\"";
    return false;
  }
  WinNoteWrittenFile(target);
  return true;
}

// "<folder>/<name><extension>", or with " (2)", " (3)" … before the extension when an earlier
// file must be kept.
std::string TargetName(const std::string& folder, const std::string& name,
                       const std::string& extension, bool overwrite) {
  // With overwrite off and "plan.pdf" and "plan (2).pdf" present, the result is "plan (3).pdf".
  // With overwrite on, the first name is taken unchecked.
  std::string target = folder + "/" + name + extension;
  for (int n = 2; !overwrite && Exists(target) && n < 10000; ++n)
    target = folder + "/" + name + " (" + std::to_string(n) + ")" + extension;
  return target;
}

std::string FolderOf(const DriverValues& values) {
  if (!values.folder.empty()) return Native(values.folder);
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset.
  return home != nullptr && *home != 0 ? std::string(home) : WinTempFolder();
}

bool DeliverPdfTo(const std::string& folder, const UiPrintJobFiles& files, bool overwrite,
                  std::string* written, std::wstring* error) {
  if (!IsFolder(folder)) {
    *error = L"the folder \"" + WinMultiByteToWide(folder, CP_UTF8) + L"\" does not exist";
    return false;
  }
  // An ending the title already has is cut, so "plan.pdf" does not become "plan.pdf.pdf". The
  // length test keeps a title that is just ".pdf" from becoming empty.
  std::wstring title = UiSafeFileTitle(files.title);
  if (title.size() > 4 &&
      (title.substr(title.size() - 4) == L".pdf" || title.substr(title.size() - 4) == L".PDF"))
    title.resize(title.size() - 4);
  const std::string target =
      TargetName(folder, WinWideToMultiByte(title, CP_UTF8), ".pdf", overwrite);
  if (!PutInPlace(files.pdf, target, error)) return false;
  *written = target;
  return true;
}

bool DeliverPdfDriver(const UiPrinter& printer, const UiPrintJobFiles& files, std::string* written,
                      std::wstring* error) {
  const DriverValues values = ReadDriverValues(printer.name);
  if (!values.useDefaultName)
    OutputDebugStringW(L"printing: the PDF driver asks for no file name here and uses the job's");
  if (!DeliverPdfTo(FolderOf(values), files, values.overwrite, written, error)) return false;
  // The result of the open is not looked at, so a viewer that fails to start does not fail a job
  // whose file is already in place.
  if (values.openFile) {
    const std::wstring file = WinMultiByteToWide(*written, CP_UTF8);
    ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, 1);
  }
  return true;
}

bool DeliverPng(const UiPrinter& printer, const UiPrintJobFiles& files, std::string* written,
                std::wstring* error) {
  const DriverValues values = ReadDriverValues(printer.name);
  const std::string folder = values.folder.empty() ? WinTempFolder() : Native(values.folder);
  if (!IsFolder(folder)) {
    *error = L"the folder \"" + WinMultiByteToWide(folder, CP_UTF8) + L"\" does not exist";
    return false;
  }
  const std::string title = WinWideToMultiByte(UiSafeFileTitle(files.title), CP_UTF8);
  // Three pages of "plan" become plan-1.png to plan-3.png, a single one plan.png. Files of the
  // same name are replaced, `written` names the first page, and pages already placed stay when a
  // later one fails.
  for (size_t i = 0; i < files.pngPages.size(); ++i) {
    const std::string name =
        files.pngPages.size() == 1 ? title : title + "-" + std::to_string(i + 1);
    const std::string target = TargetName(folder, name, ".png", true);
    if (!PutInPlace(files.pngPages[i], target, error)) return false;
    if (i == 0) *written = target;
  }
  return true;
}

bool DeliverCups(const UiPrinter& printer, const UiPrintJobFiles& files, std::wstring* error) {
  // The "--" ends the options, so the path after it is taken as a file.
  const std::vector<std::string> argv = {"lp",
                                         "-d",
                                         WinWideToMultiByte(printer.name, CP_UTF8),
                                         "-t",
                                         WinWideToMultiByte(files.title, CP_UTF8),
                                         "--",
                                         files.pdf};
  WinSpawnOptions options;
  options.readOutput = true;
  // `lp` complains on its error stream; joining that to the output lets its own words become the
  // error below.
  options.errorsToOutput = true;
  std::string output;
  const int status = WinRunChild(argv, &output, options);
  if (status == 0) return true;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  if (status < 0)
    *error = L"lp cannot be started";
  else if (output.empty())
    *error = L"lp ended with status " + std::to_wstring(status);
  else
    *error = WinMultiByteToWide(output, CP_UTF8);
  return false;
}

}  // namespace

// "A/B: plan." becomes "A_B_ plan". Trailing spaces and dots are trimmed after the cut to 200,
// since the cut can leave one at the end; a title of ".." is trimmed to nothing and becomes
// "Document".
std::wstring UiSafeFileTitle(std::wstring_view title) {
  std::wstring safe;
  for (wchar_t c : title) {
    const bool bad = c < 0x20 || c == 0x7F || std::wcschr(L"\\/:*?\"<>|", c) != nullptr;
    safe += bad ? L'_' : c;
  }
  if (safe.size() > 200) safe.resize(200);
  while (!safe.empty() && (safe.back() == L' ' || safe.back() == L'.')) safe.pop_back();
  if (safe.find_first_not_of(L". ") == std::wstring::npos) safe = L"Document";
  return safe;
}

bool UiDeliverPrintJob(const UiPrinter& printer, const UiPrintJobFiles& files, std::string* written,
                       std::wstring* error) {
  written->clear();
  // A document without pages prints nothing and leaves no file.
  if (files.pages == 0) return true;
  switch (printer.kind) {
    case UiPrinterKind::PdfDriver:
      return DeliverPdfDriver(printer, files, written, error);
    case UiPrinterKind::PdfFolder:
      // This kind has no registry values, so an earlier file of the same name is replaced.
      return DeliverPdfTo(printer.folder, files, true, written, error);
    case UiPrinterKind::PngRaster:
      return DeliverPng(printer, files, written, error);
    case UiPrinterKind::Cups:
      return DeliverCups(printer, files, error);
  }
  return false;
}
