#pragma once
// The one interface through which the server modules reach the operating system:
// diagnostic output, the module directory, a message box and UTF-8/local conversion.
#include <string>

class KvPlatformProtocol {
 public:
  virtual ~KvPlatformProtocol();
  // Diagnostic text, written as given (no line end is added).
  virtual void KvLog(const char* text) = 0;
  // Diagnostic text with its source position; only the text is written.
  virtual void BugEx1(const char* file, const char* text, int line) = 0;
  // The module directory, with "/" and without a trailing separator.
  virtual const char* GetKvDrawPath() = 0;
  // A message box with an OK button; returns the button pressed.
  virtual int KvMessageBox(const char* caption, const char* text, void* owner) = 0;
  virtual std::string Utf8ToLocale(const std::string& utf8) = 0;
  virtual std::string LocaleToUtf8(const std::string& local) = 0;

  KvPlatformProtocol(const KvPlatformProtocol&) {}
  KvPlatformProtocol& operator=(const KvPlatformProtocol&) { return *this; }

 protected:
  KvPlatformProtocol() = default;
};
