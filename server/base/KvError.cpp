#include "server/base/KvError.h"

#include <cstdarg>

#include "server/base/BaseData.h"
#include "server/platform/KvPlatform.h"

KvError::KvError() = default;
KvError::KvError(const KvError& other) = default;
KvError& KvError::operator=(const KvError& other) = default;
KvError::~KvError() = default;

void KvError::Set1(const char* format, ...) {
  if (format == nullptr) {
    m_error.clear();
    return;
  }
  va_list args;
  va_start(args, format);
  m_error.FormatV(format, args);
  va_end(args);
}

void KvError::Set2(const char* text) { m_error = text; }

KvStringA KvError::Get() { return m_error; }

void KvError::Clear() { m_error.clear(); }

KvStringA KvError::FormatErrHelp(const KvStringA& text) {
  if (text.empty()) return KvStringA("Empty Error");
  return KvStringA("Tip:" + text);
}

void KvError::Out() { Kv::KvMessageBox(FormatErrHelp(m_error).c_str(), "KvErrorTip", nullptr); }

void KvError::Out(const char* format, ...) {
  if (format == nullptr) {
    m_error.clear();
  } else {
    va_list args;
    va_start(args, format);
    m_error.FormatV(format, args);
    va_end(args);
  }
  Out();
}

namespace Kv {

KvError& ErrObj() {
  if (BaseData* holder = BaseData::Holder()) {
    if (holder->m_pError != nullptr) return *holder->m_pError;
  }
  static KvError fallback;
  return fallback;
}

}  // namespace Kv
