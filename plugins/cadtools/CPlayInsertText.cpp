/*
 * Previews attribute text at the cursor by setting both its position and its alignment point,
 * since the justification decides which one places it.
 */
#include "plugins/cadtools/CPlayInsertText.h"

#include "cadapi/text/QyDbAttributeDefinition.h"

namespace cadtools {

bool CPlayInsertText::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (m_definition == nullptr) return true;
  (void)m_definition->setPosition(point);
  (void)m_definition->setAlignmentPoint(point);
  (void)m_definition->worldDraw(draw);
  return true;
}

}  // namespace cadtools
