#pragma once
// The attribute definition being placed follows the cursor while its insertion point is
// picked. The definition is the caller's.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"

class QyDbAttributeDefinition;

namespace cadtools {

class CPlayInsertText : public QyEdGetPointWorldDraw {
 public:
  explicit CPlayInsertText(QyDbAttributeDefinition* definition) : m_definition(definition) {}
  ~CPlayInsertText() override = default;
  // Moves the definition to the cursor (world coordinates) and draws it there.
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

 private:
  QyDbAttributeDefinition* m_definition;
};

}  // namespace cadtools
