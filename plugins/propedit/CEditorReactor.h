#pragma once
// Hears the editor's selection changes and hands the new selection to the palette of the
// drawing's document.
#include "cadapi/editor/QyEditor.h"

namespace KvPropEdit {

class CEditorReactor : public QyEditorReactor {
 public:
  // Only while the property window is enabled; a drawing that belongs to no document (one read
  // or built on the side) has no palette and is passed over.
  void selectModified(QyDbDatabase* database, const QyArray<QyDbObjectId>& previous,
                      const QyArray<QyDbObjectId>& current, bool flag, const QyGePoint3d* first,
                      const QyGePoint3d* second) override;
};

}  // namespace KvPropEdit
