/*
 * Maps a 16-bit format code to a function that makes an empty vertex buffer, so a buffer class can
 * be chosen from a number alone.
 */
#include "kernel/space/KvVBOObjectMakeFun.h"

#include "kernel/space/KvVBOBuffers.h"

namespace {

template <class T>
KvVBOObject* Make() {
  return new T();
}

}  // namespace

KvVBOObjectMakeFun& KvVBOObjectMakeFun::GetInstance() {
  static KvVBOObjectMakeFun instance;
  return instance;
}

void KvVBOObjectMakeFun::RegisterFormats() {
  Register(1, &Make<KvVBOV2F_C4B>);
  Register(2, &Make<KvVBOV3F_C4B>);
  Register(3, &Make<KvVBOV3F_C4B_TRIANGLE>);
  Register(4, &Make<KvVBOV2F_C4B_TRIANGLE>);
  Register(5, &Make<KvVBOV2F_C4B_POINT>);
  Register(6, &Make<KvVBOV3F_C4B_POINT>);
  Register(7, &Make<KvVBOV2F_C4B_T2F>);
}

bool KvVBOObjectMakeFun::Register(int16_t code, Creator creator) {
  if (creator == nullptr) return false;
  // emplace leaves an existing entry alone, so a repeated RegisterFormats changes nothing.
  return m_creators.emplace(code, creator).second;
}

KvVBOObject* KvVBOObjectMakeFun::Create(int16_t code) const {
  const auto it = m_creators.find(code);
  // The factory keeps no pointer to the new buffer, so releasing it is up to the caller.
  return it != m_creators.end() ? it->second() : nullptr;
}
