#include "kernel/space/KvGraphUnitBase.h"

#include "kernel/space/KvVBOObject.h"

// Constant-initialized, so that the kinds' folder may install its record whatever the order in
// which the objects of the library are initialized.
constinit const KvGraphUnitBase::ListRecord* KvGraphUnitBase::s_listRecord = nullptr;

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

bool KvGraphUnitBase::WriteVbo(KvKernelFileFiler* filer) const {
  return s_listRecord != nullptr && s_listRecord->write(m_vbos, filer, m_layerKey);
}

bool KvGraphUnitBase::ReadVbo(KvKernelFileFiler* filer) {
  // Reading fills a fresh object; whatever it held would otherwise be lost.
  FreeVbo();
  return s_listRecord != nullptr && s_listRecord->read(m_vbos, filer, m_layerKey);
}

int KvGraphUnitBase::FreeVbo() {
  const int count = static_cast<int>(m_vbos.size());
  for (KvVBOObject* vbo : m_vbos) delete vbo;
  m_vbos.clear();
  return count;
}
