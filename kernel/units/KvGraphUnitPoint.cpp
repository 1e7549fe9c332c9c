#include "kernel/units/KvGraphUnitPoint.h"

#include "kernel/space/KvVBOBuffers.h"
#include "kernel/units/KvPooledBuffers.h"
#include "kernel/units/KvGraphUnitBuild.h"

bool KvGraphUnitPoint::BuildPoint(const QyGePoint3d& logicPoint, GraphUnitOpt* builder) {
  FreeVbo();
  KvGraphUnitBuild::Target target;
  if (!KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  KvVBOObject* buffer = target.is3d
                            ? static_cast<KvVBOObject*>(new KvPooledBuffer<KvVBOV3F_C4B_POINT>())
                            : static_cast<KvVBOObject*>(new KvPooledBuffer<KvVBOV2F_C4B_POINT>());
  void* vertices = buffer->Allocate(1, target.space, m_layerKey);
  if (vertices == nullptr) {
    delete buffer;
    return false;
  }
  buffer->SetVertex(vertices, 0, logicPoint.x, logicPoint.y, logicPoint.z, target.color);
  buffer->EndFill();
  m_vbos.push_back(buffer);
  return true;
}
