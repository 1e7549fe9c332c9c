#pragma once
// The drag-draw of a symbol mark: the held keys choose the symbol (Ctrl the cross, else Shift
// the query sign, else the tick), which is drawn at the cursor.
#include <functional>

#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

namespace CKvReviewcomments {

class CKvMarkWorldDraw : public QyEdGetPointWorldDraw {
 public:
  using DrawCallback = std::function<void(QyGiWorldDraw*, const QyGePoint3d&)>;

  // The callbacks draw "SmartMarkQRed", "SmartMarkErrRed" and "SmartMarkYesGreen".
  CKvMarkWorldDraw(CString* kind, DrawCallback query, DrawCallback cross, DrawCallback tick);

  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  // Sets the kind from the keys held now and gives it.
  virtual CString& updateKind();

 private:
  CString* m_kind;
  DrawCallback m_query, m_cross, m_tick;
};

}  // namespace CKvReviewcomments
