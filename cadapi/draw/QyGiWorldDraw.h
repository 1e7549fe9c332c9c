#pragma once
// What an entity draws itself with: the world draw handed to its worldDraw gives the current
// sub-entity traits, the geometry sink that turns primitives into kernel graph units, and a
// few facts about the regeneration (a drag or not, which kind, whether to stop, a context).
// QyGiWorldDrawImp binds one sink and one traits object; it lives for one regeneration (one
// entity, one space or one jig frame) and the sink and traits must outlive it.
#include <cstdint>

#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxObject.h"

class QyApDocument;
class QyDbDatabase;
class QyGiSubEntityTraits;
class QyGiSubEntityTraitsImp;
class QyGiWorldGeometry;
class QyGiWorldGeometryImp;

// 4 building display data and the fixed entities of a jig, 8 the list build's variant, 11 the
// entity a jig drags, 12 drawing an entity into a device context.
enum QyGiRegenType : int32_t {
  kQyGiStandardDisplay = 4,
  kQyGiListDisplay = 8,
  kQyGiDragDisplay = 11,
  kQyGiDeviceContextDisplay = 12
};

// The facts of the regeneration an entity may ask about; this build answers false and 0.
class QyGiContext : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyGiContext)
 public:
  virtual bool isPsOut() const { return false; }
  virtual bool isPlotGeneration() const { return false; }
  virtual QyDbDatabase* database() const { return nullptr; }
  virtual bool isNesting() const { return false; }
  virtual void disableFastMoveDrag() const {}
  virtual bool isBoundaryClipping() const { return false; }
  virtual int32_t byBlockLineWeight() const { return 0; }
  virtual QyDbObjectId byBlockPlotStyleNameId() const { return QyDbObjectId(); }
  virtual bool supportsTrueTypeText() const { return false; }
};

class QyGiCommonDraw : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyGiCommonDraw)
 public:
  virtual QyGiSubEntityTraits& subEntityTraits() const = 0;
  virtual bool isDragging() const = 0;
  virtual QyGiRegenType regenType() const = 0;
  virtual bool regenAbort() const = 0;
  virtual QyGiContext* context() = 0;
};

class QyGiWorldDraw : public QyGiCommonDraw {
  QYRX_DECLARE_MEMBERS(QyGiWorldDraw)
 public:
  virtual QyGiWorldGeometry& geometry() const = 0;
};

class QyGiWorldDrawImp : public QyGiWorldDraw {
  QYRX_DECLARE_MEMBERS(QyGiWorldDrawImp)
 public:
  // Points the sink back at this world draw and its traits, and makes the context.
  QyGiWorldDrawImp(QyGiWorldGeometryImp* geometry, QyGiSubEntityTraitsImp* traits, bool dragging,
                   QyGiRegenType type);
#ifdef KV_SERVER_FAMILY
  // The server's world draw of a document: with `blockReferenceInstances` a block reference is
  // sent as one instance of its block's display data, which the document's display table keeps
  // and builds once; without a document no block is drawn that way.
  QyGiWorldDrawImp(QyGiWorldGeometryImp* geometry, QyGiSubEntityTraitsImp* traits,
                   bool blockReferenceInstances, QyApDocument* document)
      : QyGiWorldDrawImp(geometry, traits, false, kQyGiStandardDisplay) {
    m_blockReferenceInstances = blockReferenceInstances;
    m_document = document;
  }
#endif
  // The context belongs to this world draw alone.
  QyGiWorldDrawImp(const QyGiWorldDrawImp&) = delete;
  QyGiWorldDrawImp& operator=(const QyGiWorldDrawImp&) = delete;
  ~QyGiWorldDrawImp() override;

  QyGiSubEntityTraits& subEntityTraits() const override;
  bool isDragging() const override { return m_dragging; }
  QyGiRegenType regenType() const override { return m_regenType; }
  // Stopping is the caller's own time-out.
  bool regenAbort() const override { return false; }
  QyGiContext* context() override { return m_context; }
  QyGiWorldGeometry& geometry() const override;

  QyGiSubEntityTraitsImp* subEntityTraitsImp() const { return m_traits; }
  QyGiWorldGeometryImp* GetGeometry() const { return m_geometry; }
  // Replaces the sink (to put a coordinate-system sink in front of the real one).
  void SetGeometry(QyGiWorldGeometryImp* geometry) { m_geometry = geometry; }
#ifdef KV_SERVER_FAMILY
  bool isCreateBlockReferenceDisplayTable() const { return m_blockReferenceInstances; }
  QyApDocument* getQyApDocument() const { return m_document; }
  void SetBlockReferenceInstances(bool on, QyApDocument* document) {
    m_blockReferenceInstances = on;
    m_document = document;
  }
#endif

 private:
  QyGiWorldGeometryImp* m_geometry;
  QyGiSubEntityTraitsImp* m_traits;
  bool m_dragging;
  QyGiContext* m_context;
  QyGiRegenType m_regenType;
#ifdef KV_SERVER_FAMILY
  bool m_blockReferenceInstances = false;
  QyApDocument* m_document = nullptr;
#endif
};

// Marks every graph unit written while it is in force as drawn only when highlighted; restores
// the traits' mark at scope end (nested scopes in reverse order).
class QyGiSetJustDrawHighlight {
 public:
  explicit QyGiSetJustDrawHighlight(QyGiSubEntityTraits* traits);
  QyGiSetJustDrawHighlight(const QyGiSetJustDrawHighlight&) = delete;
  QyGiSetJustDrawHighlight& operator=(const QyGiSetJustDrawHighlight&) = delete;
  ~QyGiSetJustDrawHighlight();

 private:
  QyGiSubEntityTraitsImp* m_traits;
  uint8_t m_saved = 0;
};
