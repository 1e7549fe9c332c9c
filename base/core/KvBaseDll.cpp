#include "base/core/KvBaseDll.h"

#include <atomic>

namespace {
std::atomic<bool> s_serverMode{false};
std::atomic<unsigned int> s_appCodePage{0};
}  // namespace

bool Kv::isServerMode() { return s_serverMode.load(); }
void Kv::setServerMode(bool on) { s_serverMode.store(on); }

unsigned int Kv::GetAppCodePage() { return s_appCodePage.load(); }
void Kv::SetAppCodePage(unsigned int codePage) { s_appCodePage.store(codePage); }

CString KvT::ProcDllFileName(const wchar_t* baseName) {
  CString name;
  name.Format(L"%s%s%s%s", baseName ? baseName : L"", KV_MODULE_VERSION_WORD, L"x64", L"");
  return name;
}
