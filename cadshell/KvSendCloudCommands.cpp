#include "cadshell/KvSendCloudCommands.h"

#include <rapidjson/document.h>

#include <filesystem>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadshell/CSendCloudDialog.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/RabinHashBuffer.h"
#include "cadshell/public/KvCADFun.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CWinApp.h"
#include "drawcore/ui/KvChooseFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinPath.h"

namespace {

constexpr const wchar_t* kCopyFailed = L"未知异常，创建发送文件出错，请与客服联系";

void Tell(const CString& text, UINT type = MB_OK) {
  KvDraw::KvMessageBox(text.GetString(), type, AfxGetMainWnd());
}

// The size in KiB of a file that is there; false when it is not.
bool SizeKb(const CString& path, float& kb) {
  std::error_code error;
  const std::filesystem::path file(WinNativePath(path.GetString()));
  if (!std::filesystem::is_regular_file(file, error)) return false;
  kb = static_cast<float>(std::filesystem::file_size(file, error)) / 1024.0f;
  return !error;
}

void DeleteAll(const std::vector<CString>& files) {
  for (const CString& file : files) KvCADFun::DeleteFileW(file);
}

// The copies a changed, unsaved or non-DWG drawing is sent as. A copy neither renames the
// document nor counts as its save: the user's changes stay marked.
bool MakeCopies(QyDbDatabase& database, COcxDlg* control, const CString& path, bool modified,
                CString& uploadFile, CString& hashFile, std::vector<CString>& temporary) {
  uploadFile = KvDraw::GetTmpFileName(L"$tmp");
  if (uploadFile.IsEmpty()) return false;
  temporary.push_back(uploadFile);
  const bool saved = database.saveAs(uploadFile.GetString(), nullptr, nullptr,
                                     static_cast<QyDb::QyDbDwgVersion>(31), QyDb::kSaveDwg, nullptr,
                                     nullptr, true) == Qycore::eOk;
  if (modified) KvDraw::SetIsModifyed(true, control);
  if (!saved) return false;
  if (!modified && !path.IsEmpty()) {
    hashFile = path;
    return true;
  }
  hashFile = KvDraw::GetTmpFileName(L"$kvgtmp");
  if (hashFile.IsEmpty()) return false;
  temporary.push_back(hashFile);
  const bool written =
      database.writeKvFile(hashFile.GetString(), static_cast<QyDb::QyDbKvgVersion>(1), nullptr, 0,
                           nullptr, nullptr, true) == Qycore::eOk;
  if (modified) KvDraw::SetIsModifyed(true, control);
  return written;
}

}  // namespace

bool SendCurrentDrawingToCloud() {
  QyDbDatabase* database = Kv::qydbCurDwg();
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  if (database == nullptr || control == nullptr) return false;
  const CString path = database->imp()->GetDocumentFileName();
  float kb = 0;
  const int limitKb = KvCADSeverConfig::GetInstance()->GetMaxSendFileSizeKb();
  if (!path.IsEmpty() && SizeKb(path, kb) && kb > static_cast<float>(limitKb)) {
    CString text;
    text.Format(L"当前文件大小:%.2fM,大于最大发送大小:%dM,发送失败", kb / 1024.0f, limitKb / 1024);
    Tell(text);
    return false;
  }
  CString drive;
  CString folder;
  CString fileTitle;
  CString extension;
  if (!path.IsEmpty()) KvDraw::SplitPath(path, drive, folder, fileTitle, extension);
  const bool modified = KvDraw::IsModifyed(control);
  CString uploadFile;
  CString hashFile;
  if (!path.IsEmpty() && !modified && extension.CompareNoCase(L".dwg") == 0) {
    uploadFile = hashFile = path;
  }
  CString pathId(L"-1");
  if (!path.IsEmpty()) {
    const uint32_t hash =
        RabinHashBuffer::GetInstance()->GetHash(WinWideToMultiByte(path.GetString(), CP_ACP));
    pathId.Format(L"%ld", static_cast<long>(static_cast<int32_t>(hash)));
  }
  std::vector<CString> temporary;
  if (uploadFile.IsEmpty() &&
      !MakeCopies(*database, control, path, modified, uploadFile, hashFile, temporary)) {
    DeleteAll(temporary);
    Tell(kCopyFailed);
    return false;
  }
  if (fileTitle.IsEmpty()) fileTitle = L"EmptyKvCloudFile";
  {
    CSendCloudDialog dialog(uploadFile, hashFile, fileTitle, pathId, CString());
    dialog.DoModal();
  }
  DeleteAll(temporary);
  return true;
}

bool ListFolderDwgFiles(const CString& folder, std::vector<CString>& files) {
  WIN32_FIND_DATAW found{};
  const CString pattern = folder + L"\\*.*";
  HANDLE search = FindFirstFileW(pattern.GetString(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  const size_t before = files.size();
  do {
    const CString name(found.cFileName);
    if (name == L"." || name == L".." || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0 ||
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      continue;
    }
    const int dot = name.ReverseFind(L'.');
    CString kind = dot < 0 ? CString() : name.Mid(dot + 1);
    kind.MakeLower();
    if (kind == L"dwg") files.push_back(folder + L"\\" + name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files.size() > before;
}

bool SendOneFileToCloud(const CString& path, bool& keepGoing, int dwgType, bool share,
                        double maxFileSizeKb, const CString& title) {
  float kb = 0;
  if (SizeKb(path, kb) && kb > maxFileSizeKb) return false;
  CString drive;
  CString folder;
  CString fileTitle;
  CString extension;
  KvDraw::SplitPath(path, drive, folder, fileTitle, extension);
  CSendCloudDialog dialog(path, path, fileTitle, L"0", CString());
  dialog.SetBatchMode(true);
  dialog.GetThread().SetBatch(true, dwgType, share, true);
  dialog.SetTitle(title);
  dialog.DoModal();
  if (dialog.UserStopped()) {
    keepGoing = false;
  } else if (!dialog.Succeeded() && (dialog.LastStatus() == 7 || dialog.LastStatus() == 8)) {
    Kv::qyutPrintf(L"\n%s", dialog.GetErrorText().GetString());
  }
  return dialog.Succeeded();
}

namespace {

struct BatchOptions {
  int dwgType = 12;
  bool share = false;
  double maxFileSizeKb = 1024;
};

// The folder's "config.json"; false (the user told why) when it is missing or no JSON object.
bool ReadBatchOptions(const CString& folder, BatchOptions& options) {
  const CString file = folder + L"/config.json";
  if (GetFileAttributesW(file.GetString()) == INVALID_FILE_ATTRIBUTES) {
    Tell(L"该目录下没有配制文件");
    return false;
  }
  const std::string text = KvDraw::ReadTextFile(file);
  rapidjson::Document document;
  document.Parse(text.c_str());
  if (document.HasParseError() || !document.IsObject()) {
    Tell(L"配制文件格式错误");
    return false;
  }
  const auto type = document.FindMember("dwgtype");
  if (type != document.MemberEnd() && type->value.IsInt()) options.dwgType = type->value.GetInt();
  // Only the literal true shares; a text "true" does not.
  const auto share = document.FindMember("share");
  options.share = share != document.MemberEnd() && share->value.IsTrue();
  const auto limit = document.FindMember("maxfilesizekb");
  if (limit != document.MemberEnd() && limit->value.IsNumber()) {
    options.maxFileSizeKb = limit->value.GetDouble();
  }
  return true;
}

}  // namespace

bool BatchSendFolderToCloud() {
  const CString folder = KvChooseFolder();
  if (folder.IsEmpty()) return false;
  std::vector<CString> files;
  if (!ListFolderDwgFiles(folder, files)) {
    Tell(L"该目录下没有DWG文件");
    return false;
  }
  BatchOptions options;
  if (!ReadBatchOptions(folder, options)) return false;
  int successes = 0;
  int failures = 0;
  bool keepGoing = true;
  const int count = static_cast<int>(files.size());
  for (int i = 0; i < count && keepGoing; ++i) {
    CString title;
    title.Format(L"正在发送文件:%s(%d/%d),成功:%d个，失败:%d个", files[i].GetString(), i + 1, count,
                 successes, failures);
    if (!SendOneFileToCloud(files[i], keepGoing, options.dwgType, options.share,
                            options.maxFileSizeKb, title)) {
      ++failures;
      continue;
    }
    const CString sent = files[i] + L".ok";
    if (!MoveFileW(files[i].GetString(), sent.GetString())) {
      OutputDebugStringW(L"CFile::Rename error");
    }
    ++successes;
  }
  CString text;
  text.Format(L"成功发送%d个", successes);
  Tell(text);
  return true;
}
