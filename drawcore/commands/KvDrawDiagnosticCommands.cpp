#include "drawcore/commands/KvDrawDiagnosticCommands.h"

#include <stdexcept>

#include "base/core/KvBaseDll.h"
#include "base/core/KvDebug.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/FileApi.h"

namespace {

// What sets the dump files apart from the log files.
struct Kind {
  const wchar_t* prefix;
  const wchar_t* extension;
  const wchar_t* none;   // shown when there is no file
  const wchar_t* title;  // of the folder browser
  const wchar_t* copied;
};

constexpr Kind kDumps = {L"KvBug", L"dmp", L"当前没有错误文件!", L"选择KvBug文件存放目录",
                         L"拷贝%d个KvBug文件"};
constexpr Kind kLogs = {L"KvLog", L"log", L"当前没有日志文件!", L"选择KvLog文件存放目录",
                        L"拷贝%d个KvLog文件"};

// The folder with its final separator taken off, for joining a name to it.
CString WithoutFinalSeparator(CString folder) {
  while (folder.GetLength() > 1 && (folder.Right(1) == _T("/") || folder.Right(1) == _T("\\")))
    folder = folder.Left(folder.GetLength() - 1);
  return folder;
}

bool List(const Kind& kind, CStringArray& files) {
  const CString folder = WithoutFinalSeparator(KvDrawDiagnosticCommands::TempFolder());
  CString pattern;
  pattern.Format(_T("%s/%s*.%s"), folder.GetString(), kind.prefix, kind.extension);
  WIN32_FIND_DATAW found;
  HANDLE search = folder.IsEmpty() ? INVALID_HANDLE_VALUE : FindFirstFileW(pattern, &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const CString name(found.cFileName);
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || name == _T(".") ||
          name == _T(".."))
        continue;
      files.Add(folder + _T("/") + name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return files.GetSize() > 0;
}

// The folder the user chooses in the system's browser; empty when cancelled or when the choice
// has no file-system path.
CString ChooseFolder(const wchar_t* title) {
  BROWSEINFOW info{};
  info.hwndOwner = KvDrawCommand::ActiveControlWindow();
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (chosen == nullptr) return CString();
  wchar_t path[MAX_PATH] = {};
  const BOOL isPath = SHGetPathFromIDListW(chosen, path);
  CoTaskMemFree(chosen);
  return isPath ? CString(path) : CString();
}

CString FileNameOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  return path.Mid(slash + 1);
}

// Copies the listed files into the chosen folder, each over a file of its name; the failed
// ones are logged and left out of the count. The sources stay where they are.
void CopyFiles(const Kind& kind, const CStringArray& files) {
  if (files.GetSize() == 0) {
    Kv::KvMessageBox(kind.none, MB_OK, nullptr);
    return;
  }
  const CString target = ChooseFolder(kind.title);
  if (target.IsEmpty()) return;
  int copied = 0;
  for (int i = 0; i < files.GetSize(); ++i) {
    const CString to = WithoutFinalSeparator(target) + _T("/") + FileNameOf(files[i]);
    if (CopyFileW(files[i], to, FALSE)) {
      ++copied;
      continue;
    }
    KV_DEBUG_BEGIN_HERE();
    Kv::BugObj().OutInfoEnd(L"拷贝文件失败:%s to %s", files[i].GetString(), to.GetString());
  }
  CString text;
  text.Format(kind.copied, copied);
  Kv::KvMessageBox(text, MB_OK, nullptr);
}

}  // namespace

namespace KvDrawDiagnosticCommands {

CString TempFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  return length == 0 || length > MAX_PATH ? CString() : CString(folder);
}

bool ListDumpFiles(CStringArray& files) { return List(kDumps, files); }

bool ListLogFiles(CStringArray& files) {
  Kv::qyutPrintf(_T("%s\n"), TempFolder().GetString());
  return List(kLogs, files);
}

void About() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  CCmdFace* face = document->GetCmdFace();
  int first = 50, second = 0;
  Kv::GetBulidVersion(first, second);
  CString line;
  face->AcutPrintfNoFormat(L"\n " + Kv::GetBulidName() + L" 绘图控件开发组");
  face->AcutPrintfNoFormat(L"\n ---------------------------------------------------");
  line.Format(L"\n 详细打包版本:%d%d", first, second);
  face->AcutPrintfNoFormat(line);
  line.Format(L"\n 打包日期:%d", second);
  face->AcutPrintfNoFormat(line);
  line.Format(L"\n 核心DLL程序路径:%s", Kv::GetDllPath().GetString());
  face->AcutPrintfNoFormat(line);
  line.Format(L"\n 系统临时文件路径:%s", TempFolder().GetString());
  face->AcutPrintfNoFormat(line);
  face->AcutPrintfNoFormat(L"\n " + Kv::GetBulidName() + L" 二维图纸浏览控件");
}

void CopyDumpFiles() {
  Kv::qyutPrintf(_T("\n系统临时目录:%s\n"), TempFolder().GetString());
  CStringArray files;
  ListDumpFiles(files);
  CopyFiles(kDumps, files);
}

void CopyLogFiles() {
  CStringArray files;
  ListLogFiles(files);
  CopyFiles(kLogs, files);
}

void TestExceptionHandler() {
  try {
    throw std::runtime_error("KvTestSHE");
  } catch (const std::runtime_error& error) {
    // What the permanent guard does with a fault that reaches it: the debugger hears of it and
    // the command returns normally.
    KV_DEBUG_BEGIN_HERE();
    Kv::BugObj().OutInfoEnd(L"test exception: %hs", error.what());
  }
}

}  // namespace KvDrawDiagnosticCommands
