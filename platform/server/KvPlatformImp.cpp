#include "platform/server/KvPlatformImp.h"

#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Module.h"
#include "platform/server/KvStringConvert.h"
#include "platform/server/KvTextCodec.h"

namespace {

// The file of the module that holds this function, as an absolute path.
std::string OwnModuleFile() {
  char buffer[4096];
  const DWORD n = GetModuleFileNameA(
      WinModuleFromAddress(reinterpret_cast<const void*>(&OwnModuleFile)), buffer, sizeof buffer);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

}  // namespace

KvPlatformProtocol::~KvPlatformProtocol() = default;

KvPlatformImp::~KvPlatformImp() = default;

void KvPlatformImp::KvLog(const char* text) { OutputDebugStringA(text); }

void KvPlatformImp::BugEx1(const char* /*file*/, const char* text, int /*line*/) {
  OutputDebugStringA(text);
}

int KvPlatformImp::KvMessageBox(const char* caption, const char* text, void* owner) {
  // A server has nobody to answer: the box writes its caption and text to the debug sink
  // and answers OK at once.
  return MessageBoxA(owner, text, caption, MB_OK);
}

std::string KvPlatformImp::Utf8ToLocale(const std::string& utf8) {
  return KvTextCodec::Recode(utf8.c_str(), CP_UTF8, CP_ACP);
}

std::string KvPlatformImp::LocaleToUtf8(const std::string& local) {
  return KvStringConvert::AnsiToUtf8(local);
}

std::string KvPlatformImp::ModuleDirectory(const std::string& moduleFileName) {
  std::string path = moduleFileName;
  const size_t cut = path.find_last_of("\\/");
  if (cut != std::string::npos) path.erase(cut);
  const std::string prefix = "\\\\?\\";
  for (size_t at = path.find(prefix); at != std::string::npos; at = path.find(prefix))
    path.erase(at, prefix.size());
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

const char* KvPlatformImp::GetKvDrawPath() {
  // The module does not move while it is loaded: the text is made once and never
  // rewritten, so the pointer may be kept and shared between threads.
  static const std::string directory = ModuleDirectory(OwnModuleFile());
  return directory.c_str();
}
