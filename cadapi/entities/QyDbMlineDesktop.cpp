// The multiline's members of the desktop family: the colour and explode that go through the
// proxy entity.
#include "cadapi/entities/QyDbMline.h"

#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbMline::setColor(const QyCmColor& color, bool doSubents) {
  if (!m_imp->m_proxy.isNull()) {
    // The proxy pointer lives only in this block, so the proxy is released before the multiline's
    // own colour is set. A proxy that cannot be opened is passed over, and the call still goes on
    // to the entity part.
    QyDbObjectPointer<QyDbProxyEntity> proxy(m_imp->m_proxy, QyDb::kForWrite);
    if (proxy.openStatus() == Qycore::eOk) proxy->setSubEntityColor(color);
  }
  return QyDbEntity::setColor(color, doSubents);
}

ErrorStatus QyDbMline::setColorIndex(uint16_t index, bool doSubents) {
  if (!m_imp->m_proxy.isNull()) {
    // The proxy takes a colour object, so the index is wrapped in one first.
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
  // A proxy that cannot be opened counts as none: the result is eOk and entitySet is unchanged.
  if (proxy.openStatus() != Qycore::eOk) return Qycore::eOk;
  return proxy->explode(entitySet);
}
