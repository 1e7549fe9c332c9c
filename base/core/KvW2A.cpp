/*
 * Copies a text into a null-terminated buffer that is freed with the object, so a pointer from Get
 * must not outlive it.
 */
#include "base/core/KvW2A.h"

#include <cstdlib>
#include <cstring>
#include <string>

#ifndef KV_SERVER_FAMILY
#include "base/core/KvBaseDll.h"
#include "platform/win/CodePage.h"
#endif

KvW2A::KvW2A(const CString& text, unsigned int /*codePage*/) : m_buffer(nullptr) {
  if (text.IsEmpty()) return;
#ifdef KV_SERVER_FAMILY
  const std::string bytes(text.GetString(), static_cast<size_t>(text.GetLength()));
#else
  const std::string bytes =
      WinWideToMultiByte(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())),
                         Kv::GetAppCodePage());
#endif
  m_buffer = static_cast<char*>(std::malloc(bytes.size() + 1));
  // Get returns null here just as for an empty text, so callers cannot tell the two apart.
  if (!m_buffer) return;
  std::memcpy(m_buffer, bytes.data(), bytes.size());
  m_buffer[bytes.size()] = '\0';
}

KvW2A::~KvW2A() { std::free(m_buffer); }

char* KvW2A::Get() { return m_buffer; }
