#pragma once
// Filled quadrilaterals of four corners on the XY plane: the solid and the trace. The stored
// order pairs the corners by edge (0-1 one end, 2-3 the other), so the fill walks 0, 1, 3, 2
// around the outline; a solid whose corner 0 equals corner 3 is filled in stored order. The
// two share their implementation, drawing order aside. Neither offers grips or snap points.
#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbEntity.h"

class QyGiWorldDraw;

class QyDbSolidImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  virtual ~QyDbSolidImp() = default;
  // Fills the corners through the kernel's world geometry; false for any other geometry.
  virtual bool Draw(QyGiWorldDraw* worldDraw) const;

  QyGePoint3d m_corners[4];

 protected:
  bool Fill(QyGiWorldDraw* worldDraw, int a, int b, int c, int d) const;
};

class QyDbTraceImp : public QyDbSolidImp {
 public:
  bool Draw(QyGiWorldDraw* worldDraw) const override;
};

// What both public classes do with their implementation.
class QyDbQuadEntity : public QyDbEntity {
 public:
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The object and entity parts, then corners 0 to 3.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  // Corners 0 to 3; any other index answers 3 and touches nothing.
  Qycore::ErrorStatus getPointAt(uint16_t index, QyGePoint3d& point) const;
  Qycore::ErrorStatus setPointAt(uint16_t index, const QyGePoint3d& point);

 protected:
  explicit QyDbQuadEntity(QyDbSolidImp* imp) : m_imp(imp) {}
  ~QyDbQuadEntity() override { delete m_imp; }

  QyDbSolidImp* m_imp;
};

class QyDbSolid : public QyDbQuadEntity {
  QYRX_DECLARE_MEMBERS(QyDbSolid)
 public:
  // All corners at the origin.
  QyDbSolid();
  QyDbSolid(const QyGePoint3d& p0, const QyGePoint3d& p1, const QyGePoint3d& p2,
            const QyGePoint3d& p3);
  // A triangle: corner 3 is corner 2.
  QyDbSolid(const QyGePoint3d& p0, const QyGePoint3d& p1, const QyGePoint3d& p2);
  QyDbSolid(const QyDbSolid&) = delete;
  QyDbSolid& operator=(const QyDbSolid&) = delete;
};

class QyDbTrace : public QyDbQuadEntity {
  QYRX_DECLARE_MEMBERS(QyDbTrace)
 public:
  QyDbTrace();
  QyDbTrace(const QyGePoint3d& p0, const QyGePoint3d& p1, const QyGePoint3d& p2,
            const QyGePoint3d& p3);
  QyDbTrace(const QyDbTrace&) = delete;
  QyDbTrace& operator=(const QyDbTrace&) = delete;
};
