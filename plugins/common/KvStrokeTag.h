#pragma once
// Strokes drawn by hand carry extended data of their own application from the moment they are
// made. Clearing the unkept marks of the dimension layer takes these alone: dimensions and
// review marks share that layer and are no scratch.
#include <cstdint>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"

namespace KvStrokeTag {

constexpr const TCHAR* kApplication = _T("TouchStroke");
constexpr short kIntegerCode = 1070;

// The entity must be open for write (or not yet in a database).
inline bool Tag(QyDbEntity* entity) {
  return entity->SetxData(kApplication, int16_t{1}, kIntegerCode, 0);
}

inline bool IsTagged(const QyDbEntity* entity) {
  resbuf* data = entity->xData(kApplication);
  const bool tagged = data != nullptr;
  Kv::qyutRelRb(data);
  return tagged;
}

}  // namespace KvStrokeTag
