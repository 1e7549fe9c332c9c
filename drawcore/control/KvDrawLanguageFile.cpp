// The host's language selection: the control's table and, through it, the CAD API's texts.
#include "drawcore/control/KvDraw.h"

#include "base/core/KvBaseDll.h"
#include "cadapi/global/KvGlobalModule.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

bool KvDraw::LoadLanguage(const CString& languageKey, const CString& fileName) {
  CString key = languageKey;
  key.MakeLower();
  const CString file = fileName.IsEmpty() ? Kv::GetDllPath() + L"/kvdrawlanguage.json" : fileName;
  // A narrow path names the file as the file system does (UTF-8), and the codes are matched
  // with the file's UTF-8 member names, so both go over in UTF-8 rather than the ANSI code page.
  KvDrawLanguage* table = KvDrawLanguage::Instance();
  const bool loaded = table->Load(WinNativePath(file.GetString()).c_str(),
                                  WinWideToMultiByte(key.GetString(), CP_UTF8).c_str());
  Kv::SetLanguageSource(table);
  Kv::upArxLanguage();
  return loaded;
}

CString KvDraw::GetLanguageString(const char* key, const wchar_t* defaultText,
                                  const wchar_t* englishText) {
  return KvDrawLanguage::Instance()->GetString(key, defaultText, englishText);
}

CString KvDraw::GetLanuageKey() { return KvDrawLanguage::Instance()->GetLanguage(); }
