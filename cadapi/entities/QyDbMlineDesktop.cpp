// The multiline's members of the desktop family: the segment parameters set in one call, and
// the colour and explode that go through the proxy entity.
#include "cadapi/entities/QyDbMline.h"

#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbMlineImp::setParametersAtEx(int index, const ListPairs& pairs) {
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Qycore::eInvalidInput;
  for (const auto* pair : pairs) {
    QyMLSegment segment;
    if (pair != nullptr && pair->first != nullptr)
      for (double v : *pair->first) segment.m_segParams.append(v);
    if (pair != nullptr && pair->second != nullptr)
      for (double v : *pair->second) segment.m_areaFillParams.append(v);
    m_vertices[index].segments.append(segment);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbMline::setColor(const QyCmColor& color, bool doSubents) {
  if (!m_imp->m_proxy.isNull()) {
    QyDbObjectPointer<QyDbProxyEntity> proxy(m_imp->m_proxy, QyDb::kForWrite);
    if (proxy.openStatus() == Qycore::eOk) proxy->setSubEntityColor(color);
  }
  return QyDbEntity::setColor(color, doSubents);
}

ErrorStatus QyDbMline::setColorIndex(uint16_t index, bool doSubents) {
  if (!m_imp->m_proxy.isNull()) {
    QyCmColor color;
    color.setColorIndex(index);
    QyDbObjectPointer<QyDbProxyEntity> proxy(m_imp->m_proxy, QyDb::kForWrite);
    if (proxy.openStatus() == Qycore::eOk) proxy->setSubEntityColor(color);
  }
  return QyDbEntity::setColorIndex(index, doSubents);
}

ErrorStatus QyDbMline::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  if (m_imp->m_proxy.isNull()) return Qycore::eOk;
  QyDbObjectPointer<QyDbProxyEntity> proxy(m_imp->m_proxy, QyDb::kForRead);
  if (proxy.openStatus() != Qycore::eOk) return Qycore::eOk;
  return proxy->explode(entitySet);
}
