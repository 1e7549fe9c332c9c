#pragma once
// The hyperlink cursor of a document: over an entity that carries hyperlinks the document's
// cursor turns into the hyperlink cursor, and the entity is held so that a left click on it can
// be reported as a hyperlink click. Desktop family only.
#include <memory>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/GdiTypes.h"

class KvDocArx;
class KvSpecialCursor;

class QyEdHyperlinksCursor {
 public:
  // The document's cursor kind while the hyperlink cursor is shown, and the kernel's special
  // cursor kind over the display then: no cross-hair, so the hand shows alone.
  static constexpr int kHyperlinkCursorKind = 6;
  static constexpr int kSpecialCursorKind = 3;

  explicit QyEdHyperlinksCursor(KvDocArx* document);
  // The document's cursor is left as it is: the document may be going away.
  ~QyEdHyperlinksCursor();
  QyEdHyperlinksCursor(const QyEdHyperlinksCursor&) = delete;
  QyEdHyperlinksCursor& operator=(const QyEdHyperlinksCursor&) = delete;

  // Hides a shown hyperlink cursor, then looks for the hyperlinked entity nearest to the point
  // (a curve by its closest point, any other entity by the centre of its extents; of equal
  // distances the first listed wins) and shows the hyperlink cursor for it: eOk, or
  // eNotApplicable when none was found or the document is ending quickly or has no display.
  Qycore::ErrorStatus InitTip(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& point);
  // Hides the hyperlink cursor (the document's cursor from before comes back) and forgets the
  // entity; left alone while the document is ending quickly.
  void ReSet();
  QyDbObjectId GetId() const { return m_id; }
  const QyGePoint3d& GetPoint() const { return m_point; }
  bool IsShown() const { return m_special != nullptr; }

 private:
  void Hide();

  KvDocArx* m_document;
  std::unique_ptr<KvSpecialCursor> m_special;
  QyDbObjectId m_id;
  QyGePoint3d m_point;
  HCURSOR m_savedCursor = nullptr;
  int m_savedKind = 0;
};
