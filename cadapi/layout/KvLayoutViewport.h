#pragma once
// The on-screen viewports of a layout. A viewport is a kernel display handle (the display data
// and view transform the layout's space is drawn into), the view record that stores which
// window of the space is visible, and the ids of the sheet's two background objects. When it
// builds its display it decides the first visible window: the drawing's bounds, the sheet, or
// both. A composite groups several viewports with one active child; layouts are always given a
// single viewport.
#include <vector>

#include "cadapi/database/QyDbLayout.h"

class KvDocBase;

class KvLayoutViewport : public KvLayoutViewportComponent {
 public:
  // No display handle yet; the document may be null (found through the view record's
  // database when the display is built).
  KvLayoutViewport(QyDbLayoutImp* layout, const QyDbObjectId& viewRecordId, KvDocBase* document,
                   const QyDbObjectId& layoutBackgroundId, const QyDbObjectId& customBackgroundId);
  // Removes the display handle from the document's display table (releases it without a
  // document) and unties the view record from it.
  ~KvLayoutViewport() override;
  KvLayoutViewport(const KvLayoutViewport&) = delete;
  KvLayoutViewport& operator=(const KvLayoutViewport&) = delete;

  // Once: the display handle in the document's table, then the first window in the view
  // record. Stops quietly without a document, a view, a handle, a block record or bounds.
  void CreateDisplayHandle() override;
  void* DisplayHandle() override { return m_display; }
  // A single viewport is always the active one.
  QyDbObjectId ActiveViewRecordId() override { return m_viewRecordId; }
  QyDbObjectId LayoutBackgroundId() override { return m_layoutBackgroundId; }
  QyDbObjectId getBlockTableRecordId() override;
#ifndef KV_SERVER_FAMILY
  QyDbObjectId CustomBackgroundId() override { return m_customBackgroundId; }
#endif
  QyDbObjectId GeLayoutId() override;

  KvDocBase* Document() const { return m_document; }
  // Lets go of the view record's tie to this display, before the viewport is replaced while
  // the record stays in the database.
  void Untie();

 private:
  // The first window: false when none is decided (the view record stays).
  bool DecideWindow(double& minX, double& minY, double& maxX, double& maxY);
  void StoreWindow(double minX, double minY, double maxX, double maxY);

  void* m_display = nullptr;
  QyDbObjectId m_viewRecordId;
  KvDocBase* m_document;
  QyDbLayoutImp* m_layout;
  QyDbObjectId m_layoutBackgroundId;
  QyDbObjectId m_customBackgroundId;
};

class KvLayoutViewportComposite : public KvLayoutViewportComponent {
 public:
  KvLayoutViewportComposite() = default;
  // Deletes every child.
  ~KvLayoutViewportComposite() override;
  KvLayoutViewportComposite(const KvLayoutViewportComposite&) = delete;
  KvLayoutViewportComposite& operator=(const KvLayoutViewportComposite&) = delete;

  // Takes the child over; the first child becomes the active one.
  void Add(KvLayoutViewportComponent* child);
  // One of the children, or null.
  void SetActive(KvLayoutViewportComponent* child);
  KvLayoutViewportComponent* Active() const { return m_active; }

  // Every child in order.
  void CreateDisplayHandle() override;
  // The rest answer for the active child: null or the null id without one.
  void* DisplayHandle() override;
  QyDbObjectId ActiveViewRecordId() override;
  QyDbObjectId LayoutBackgroundId() override;
  QyDbObjectId getBlockTableRecordId() override;
#ifndef KV_SERVER_FAMILY
  QyDbObjectId CustomBackgroundId() override;
#endif
  QyDbObjectId GeLayoutId() override;

 private:
  std::vector<KvLayoutViewportComponent*> m_children;
  KvLayoutViewportComponent* m_active = nullptr;
};
