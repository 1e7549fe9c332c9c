#pragma once
// The platform protocol of the headless server: diagnostics go to the debug sink, and a
// message box blocks nobody: its text is logged and it answers OK.
#include <string>

#include "platform/server/KvPlatformProtocol.h"

class KvPlatformImp : public KvPlatformProtocol {
 public:
  KvPlatformImp() = default;
  ~KvPlatformImp() override;

  void KvLog(const char* text) override;
  void BugEx1(const char* file, const char* text, int line) override;
  const char* GetKvDrawPath() override;
  int KvMessageBox(const char* caption, const char* text, void* owner) override;
  std::string Utf8ToLocale(const std::string& utf8) override;
  std::string LocaleToUtf8(const std::string& local) override;

  // The directory of a module file name: the text before its last separator (the whole
  // text when there is none), without long-path prefixes, with "/" for "\".
  static std::string ModuleDirectory(const std::string& moduleFileName);
};
