// The control's log lines, written through the kernel's log while the host has it on.
#include <string>

#include "drawcore/control/KvDraw.h"
#include "kernel/desktop/KvLogNew.h"
#include "platform/win/CodePage.h"

namespace {

void WriteLine(const char* text, const char* category) {
  if (!Kv::isEnableLogNew()) return;
  const std::string body = text != nullptr ? text : "";
  Kv::WriteLogNew(category != nullptr ? (std::string(category) + ":" + body).c_str()
                                      : body.c_str());
}

}  // namespace

void KvDraw::WriteLogNew(const std::string& text, const char* category) {
  WriteLine(text.c_str(), category);
}

void KvDraw::WriteLogNew(const char* text, const char* category) { WriteLine(text, category); }

void KvDraw::WriteLogNew(const CString& text, const char* category) {
  WriteLogNew(text.GetString(), category);
}

void KvDraw::WriteLogNew(const wchar_t* text, const char* category) {
  // The log holds the bytes of the ANSI code page, as the narrow lines of the system do.
  if (!Kv::isEnableLogNew()) return;
  WriteLine(WinWideToMultiByte(text != nullptr ? text : L"", CP_ACP).c_str(), category);
}

void KvDraw::SetLogPathNew(const CString& folder, const CString& fileName) {
  Kv::SetLogPathNew(folder, fileName);
}

void KvDraw::InitLogNew() { Kv::InitLogNew(); }

void KvDraw::EnableLogNew(bool on) { Kv::EnableLogNew(on); }
