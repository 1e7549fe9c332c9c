#include "server/drawcore/IKvDrawDisplay.h"

#include "server/drawcore/IKvDrawDisplayInterior.h"

IKvDrawDisplay::IKvDrawDisplay(int limit) : m_interior(new IKvDrawDisplayInterior(limit, this)) {}

IKvDrawDisplay::~IKvDrawDisplay() { delete m_interior; }

void IKvDrawDisplay::drawLines(const std::vector<QyGePoint3d>& /*points*/,
                               const std::vector<KvGLColor4B>& /*colors*/,
                               uint64_t /*layerHandle*/) {}

void IKvDrawDisplay::drawMesh(const std::vector<QyGePoint3d>& /*points*/,
                              const std::vector<KvGLColor4B>& /*colors*/,
                              uint64_t /*layerHandle*/) {}

void IKvDrawDisplay::drawEntity(QyDbEntity* /*entity*/, uint64_t /*layerHandle*/) {}

void IKvDrawDisplay::DrawBlockReferenceGraphUnit(BlockReferenceMap*& /*blockReferences*/) {}

bool IKvDrawDisplay::isMaxLimit() const { return m_interior->isMaxLimit(); }

uint64_t IKvDrawDisplay::getCurrentBlockRecHandle() const {
  return m_interior->getCurrentBlockRecHandle();
}
