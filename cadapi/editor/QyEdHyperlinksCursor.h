#pragma once
// The hyperlink cursor of a document: over an entity that carries hyperlinks the document's
// cursor turns into the hyperlink cursor, and the entity is held so that a left click on it can
// be reported as a hyperlink click. Desktop family only.
#ifndef KV_SERVER_FAMILY
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvDocArx;

class QyEdHyperlinksCursor {
 public:
  // The document's cursor kind while the hyperlink cursor is shown.
  static constexpr int kHyperlinkCursorKind = 6;

  explicit QyEdHyperlinksCursor(KvDocArx* document) : m_document(document) {}
  ~QyEdHyperlinksCursor();
  QyEdHyperlinksCursor(const QyEdHyperlinksCursor&) = delete;
  QyEdHyperlinksCursor& operator=(const QyEdHyperlinksCursor&) = delete;

  // Hides a shown hyperlink cursor, then looks for the hyperlinked entity nearest to the point
  // (a curve by its closest point, any other entity by the centre of its extents; of equal
  // distances the first listed wins) and shows the hyperlink cursor for it: eOk, or
  // eNotApplicable when none was found or the document is ending quickly or has no display.
  Qycore::ErrorStatus InitTip(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& point);
  // Hides the hyperlink cursor and forgets the entity (left alone while the document is ending
  // quickly).
  void ReSet();
  QyDbObjectId GetId() const { return m_id; }
  const QyGePoint3d& GetPoint() const { return m_point; }
  bool IsShown() const { return m_shown; }

 private:
  void Hide();

  KvDocArx* m_document;
  bool m_shown = false;
  QyDbObjectId m_id;
  QyGePoint3d m_point;
  int m_savedCursor = 0;
};
#endif
