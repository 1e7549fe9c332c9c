#include "kernel/space/KvGraphUnitBase.h"

#include "kernel/space/KvVBOObject.h"

KvGraphUnitBase::~KvGraphUnitBase() { FreeVbo(); }

bool KvGraphUnitBase::IsCrossRect(const double* minX, const double* minY, const double* maxX,
                                  const double* maxY) {
  for (KvVBOObject* vbo : m_vbos)
    if (vbo != nullptr && vbo->IsCrossRect(minX, minY, maxX, maxY)) return true;
  return false;
}

void KvGraphUnitBase::AddDrawIndex(KvGraphUnitDrawContent*) {
  for (KvVBOObject* vbo : m_vbos)
    if (vbo != nullptr) vbo->AddIndex();
}

void KvGraphUnitBase::DrawVbo(KvVboDrawInterface* drawer, const QyGeMatrix3d* matrix) {
  for (KvVBOObject* vbo : m_vbos)
    if (vbo != nullptr) vbo->Draw(drawer, m_layerKey, matrix);
}

int KvGraphUnitBase::FreeVbo() {
  const int count = static_cast<int>(m_vbos.size());
  for (KvVBOObject* vbo : m_vbos) delete vbo;
  m_vbos.clear();
  return count;
}
