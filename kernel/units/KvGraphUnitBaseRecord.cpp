// The file records of the graph unit kinds: their buffer lists.
#include "kernel/space/KvGraphUnitBase.h"

#include "kernel/filer/KvVBORecord.h"
#include "kernel/units/KvPlDashedLineFill.h"

bool KvGraphUnitBase::WriteVbo(KvKernelFileFiler* filer) const {
  return KvVBORecord::WriteList(m_vbos, filer, m_layerKey);
}

bool KvGraphUnitBase::ReadVbo(KvKernelFileFiler* filer) {
  // Reading fills a fresh object; whatever it held would otherwise be lost.
  FreeVbo();
  return KvVBORecord::ReadList(m_vbos, filer, m_layerKey);
}

bool KvPlDashedLineFill::WriteVbo(KvKernelFileFiler* filer) const {
  if (m_vbos.empty())
    return KvVBORecord::WriteList({}, filer, m_layerKey) &&
           KvVBORecord::WriteList({}, filer, m_layerKey) &&
           KvVBORecord::WriteList({}, filer, m_layerKey);
  return KvVBORecord::WriteList(m_segments, filer, m_layerKey) &&
         KvVBORecord::WriteList(m_triangles, filer, m_layerKey) &&
         KvVBORecord::WriteList(m_texts, filer, m_layerKey);
}

bool KvPlDashedLineFill::ReadVbo(KvKernelFileFiler* filer) {
  FreeVbo();
  m_segments.clear();
  m_triangles.clear();
  m_texts.clear();
  for (KvVboList* list : {&m_segments, &m_triangles, &m_texts}) {
    const bool read = KvVBORecord::ReadList(*list, filer, m_layerKey);
    m_vbos.insert(m_vbos.end(), list->begin(), list->end());
    if (!read) return false;
  }
  return true;
}
