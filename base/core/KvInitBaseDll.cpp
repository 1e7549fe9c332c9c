#include "base/core/BaseData.h"
#include "base/core/KvBaseDll.h"
#include "base/core/KvThreadLock.h"

void Kv::InitBaseDll() {
  KvThreadLock::Init();
  // The debug and error objects are created on first use; a repeated initialisation keeps
  // the objects callers still hold.
  BaseData::Instance();
}
