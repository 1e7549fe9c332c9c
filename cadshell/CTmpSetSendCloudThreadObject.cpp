#include "cadshell/CTmpSetSendCloudThreadObject.h"

#include <mutex>

#include "cadshell/CSendCloudThread.h"

namespace {

std::mutex& ContextLock() {
  static std::mutex lock;
  return lock;
}
CSendCloudThread* s_context = nullptr;

}  // namespace

CTmpSetSendCloudThreadObject::CTmpSetSendCloudThreadObject(CSendCloudThread* thread) {
  std::lock_guard<std::mutex> guard(ContextLock());
  s_context = thread;
}

CTmpSetSendCloudThreadObject::~CTmpSetSendCloudThreadObject() {
  std::lock_guard<std::mutex> guard(ContextLock());
  s_context = nullptr;
}

bool CTmpSetSendCloudThreadObject::Dispatch(const CString& name, const CString& text) {
  const bool exists = name.CompareNoCase(L"kvGet_ady_exists_file_Return") == 0;
  const bool uploadId = name.CompareNoCase(L"kvGetId_Return") == 0;
  const bool post = name.CompareNoCase(L"kvPost_Return") == 0;
  if (!exists && !uploadId && !post) return false;
  std::lock_guard<std::mutex> guard(ContextLock());
  if (s_context == nullptr) return false;
  if (exists) {
    s_context->OnExistsReply(text);
  } else if (uploadId) {
    s_context->OnUploadIdReply(text);
  } else {
    s_context->OnPostReply(text);
  }
  return true;
}

bool CTmpSetSendCloudThreadObject::IsSet() {
  std::lock_guard<std::mutex> guard(ContextLock());
  return s_context != nullptr;
}
