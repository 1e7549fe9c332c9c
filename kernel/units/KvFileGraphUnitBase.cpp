#include "kernel/units/KvFileGraphUnitBase.h"

#include "kernel/core/KvKernelFileFiler.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/units/KvGraphUnitBaseMakeFun.h"

bool KvFileGraphUnitBase::dwgOutFields(KvKernelFileFiler* filer) const {
  if (filer == nullptr || m_data == nullptr) return false;
  if (!filer->writeInt8(kVersion) ||
      !filer->writeInt8(static_cast<signed char>(m_data->GetType())) ||
      !filer->writeUInt64(m_data->GetLayerKey()))
    return false;
  return m_data->WriteVbo(filer);
}

bool KvFileGraphUnitBase::dwgInFields(KvKernelFileFiler* filer) {
  m_data = nullptr;
  signed char version = 0;
  signed char code = 0;
  uint64_t layerKey = 0;
  if (filer == nullptr || !filer->readInt8(&version) || !filer->readInt8(&code) ||
      !filer->readUInt64(&layerKey))
    return false;
  KvGraphUnitBase* kind = KvGraphUnitBaseMakeFun::GetInstance().Create(code, layerKey);
  if (kind == nullptr) return false;
  // A kind whose buffers cannot be read whole is not kept: its display would be a
  // fragment, and the data after the failure cannot be trusted.
  if (!kind->ReadVbo(filer)) {
    delete kind;
    return false;
  }
  m_data = kind;
  return true;
}
