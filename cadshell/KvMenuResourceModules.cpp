#include "cadshell/KvMenuResourceModules.h"

#include "base/core/KvBaseDll.h"
#include "drawcore/ui/KvBarResourceModule.h"

KvMenuResourceModules::KvMenuResourceModules(const CString& folder) : m_folder(folder) {}

KvMenuResourceModules::~KvMenuResourceModules() = default;

CString KvMenuResourceModules::CompletedName(const CString& name) {
  const CString words = CString(KV_MODULE_VERSION_WORD) + L"x64";
  const int dot = name.ReverseFind(L'.');
  CString completed = dot < 0 ? name + words + L"." : name.Left(dot) + words + name.Mid(dot);
  completed.MakeUpper();
  return completed;
}

const KvBarResourceModule* KvMenuResourceModules::Module(const CString& name) {
  if (name.IsEmpty()) return nullptr;
  const CString completed = CompletedName(name);
  const std::wstring key(completed.GetString(), static_cast<size_t>(completed.GetLength()));
  const auto known = m_modules.find(key);
  if (known != m_modules.end()) return known->second.get();
  ++m_attempts;
  std::unique_ptr<KvBarResourceModule> module = KvBarResourceModule::Load(m_folder, completed);
  const KvBarResourceModule* result = module.get();
  m_modules.emplace(key, std::move(module));
  return result;
}
