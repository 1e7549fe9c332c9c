// The file records of the graph unit kinds: their buffer lists.
#include "kernel/space/KvGraphUnitBase.h"

#include "kernel/filer/KvVBORecord.h"
#include "kernel/units/KvPlDashedLineFill.h"

// The kinds' base lies in the space data, below the records of the buffers: it writes and
// reads its one list through this record, installed as the kernel library is loaded.
const bool KvGraphUnitBase::s_listRecordInstalled = [] {
  static constexpr ListRecord record{.write = &KvVBORecord::WriteList,
                                     .read = &KvVBORecord::ReadList};
  s_listRecord = &record;
  return true;
}();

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
