#pragma once
// The insert: the contents of one block table record placed at an insertion point with scale
// factors, a rotation and the entity normal, owning the attributes that carry per-insert
// texts. It lives with the attribute classes: it draws its attributes, turns them into texts
// when exploded and builds and opens them.
#include <map>
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeScale3d.h"

class KvFilter;
class QyDbAttribute;
class QyDbBlockReference;
class QyDbSpatialFilter;
class QyGiWorldDrawImp;

class QyDbBlockReferenceImp {
 public:
  explicit QyDbBlockReferenceImp(QyDbBlockReference* reference);
  QyDbBlockReferenceImp(const QyDbBlockReferenceImp&) = delete;
  QyDbBlockReferenceImp& operator=(const QyDbBlockReferenceImp&) = delete;
  virtual ~QyDbBlockReferenceImp();

  virtual void SetBlockTableRecordId(const QyDbObjectId& id) { m_blockId = id; }
  // Block coordinates to world coordinates; the identity when the block cannot be opened.
  QyGeMatrix3d ComputeBlockTransform() const;

  // The spatial filter stored under the reference's extension dictionary ("ACAD_FILTER",
  // "SPATIAL"), or null at the first step that finds nothing.
  QyDbObjectId GetSpatialFilterId() const;
  // Builds or refreshes the clip object for entities drawn through the block transform. The
  // clip is rebuilt from the stored filter at every draw, reopened by its id: a filter that
  // was erased or replaced since leaves no clip behind (its replacement is taken up).
  void LoadClipFilter(QyGeMatrix3d blockTransform);
  // Adds the attribute to the reference's list (and to its database when the reference is in
  // one), without the write check.
  static Qycore::ErrorStatus AppendAttribute(QyDbBlockReference* reference,
                                             QyDbAttribute* attribute);
#ifndef KV_SERVER_FAMILY
  // The stored filter, made with its dictionaries when missing; null when that fails.
  QyDbObjectId CreateSpatialFilter();
  // Files the filter as the reference's "SPATIAL" entry under "ACAD_FILTER", making the
  // extension dictionary and that dictionary when missing: the entry's id, or null when one
  // cannot be made or opened or "SPATIAL" is taken (the filter then stays the caller's).
  QyDbObjectId FileSpatialFilter(QyDbSpatialFilter* filter);
#endif
  // The drawing-file module's object-to-world matrix for the normal (the identity without the
  // module). Defined in the desktop family only, the one that reads through that module;
  // declared in both because the shared block transform names it in that family's branch.
  static QyGeMatrix3d FileModuleOcsToWorld(const QyGeVector3d& normal);
  // The cells of a reference repeated in rows and columns, the first being the reference's own
  // place: the world offset of each from the first, row by row. The offsets follow the
  // reference's rotation and normal but not its scale; a spacing of 0 folds its cells into
  // one. Stops when the callback answers false.
  template <typename Cell>
  void ForEachCell(const QyGeMatrix3d& blockTransform, Cell&& cell) const {
    const int columns = m_columnSpacing != 0.0 ? m_columns : 1;
    const int rows = m_rowSpacing != 0.0 ? m_rows : 1;
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column)
        if (!cell(CellOffset(blockTransform, column, row))) return;
  }
  QyGeVector3d CellOffset(const QyGeMatrix3d& blockTransform, int column, int row) const;
  // Widens the extents (holding the block's box in the reference's first cell when `any`) to
  // every cell of the grid and to the visible attributes: what the reference shows. With
  // nothing to add, extents that held nothing are left as they were: false.
  bool AddCellsAndAttributes(QyDbExtents& extents, bool any) const;
  // Whether the reference stands in more than one cell.
  bool IsGrid() const;

  QyGePoint3d m_position{0, 0, 0};
  QyGeScale3d m_scale{1, 1, 1};
  double m_rotation = 0.0;
  QyDbObjectId m_blockId;
  std::vector<QyDbObjectId> m_attributeIds;
  // The grid the block is repeated in: counts of 1 place it once.
  int m_columns = 1;
  int m_rows = 1;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
  QyDbBlockReference* m_reference;
  // Drawing may be cut short by mouse input (a drag in progress).
  bool m_fastDrawing = false;
  // The clip object of the stored spatial filter, and the id it was made from.
  std::unique_ptr<KvFilter> m_clipFilter;
  QyDbObjectId m_clipFilterId;
  // The clip object must be looked for again.
  bool m_clipFilterDirty = true;
  // The block's entities are drawn with the reference's own traits.
  bool m_colorByBlock = false;
  // The entities the clip left out at the last draw, with the clip's inverted flag.
  std::map<QyDbObjectId, bool> m_clippedEntities;
  // The XY extents last measured (minimum X, minimum Y, maximum X, maximum Y), valid while the
  // extents-cached flag of the reference's id record is set and no block's contents changed
  // since (the count of block contents changes they were measured at).
  double m_cachedExtents[4] = {0, 0, 0, 0};
  uint64_t m_cachedGeneration = 0;

  // The cached extents into the X and Y of the box; false when nothing is cached.
  bool ReadCachedExtents(QyDbExtents& extents) const;
  // False outside a database, where nothing can be cached.
  bool StoreCachedExtents(const QyDbExtents& extents);
  // The cache no longer holds: what the reference measures has changed without a write.
  void DropCachedExtents();
};

class QyDbBlockReference : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbBlockReference)
 public:
  QyDbBlockReference();
  QyDbBlockReference(const QyGePoint3d& position, const QyDbObjectId& blockTableRecord);
  ~QyDbBlockReference() override;

  // The block's entities through the block transform under the reference's traits and clip,
  // then the attributes; a block already being drawn further out is not entered again.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The insertion point.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Grip 0 moves the insertion point.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The insertion mode answers with the insertion point.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  QyDbObjectId GetInnerId() const override;
  void SetInnerId(QyDbObjectId id) override;

  // The block's entities as new transformed copies (nested inserts placed, dimensions moved
  // with their blocks, colours by block and on layer 0 taking the reference's colour), then
  // the visible attributes as texts; the caller owns them. Each copy is placed through its
  // transformByBlockExplode. Always 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  // Moves, turns and scales the placement uniformly by the matrix (the normal stays), with
  // the attributes; 0.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The block's box through the block transform, without what its clip left out at the last
  // draw; 291 without a block or anything measurable. The XY range is kept until the reference
  // is next written or drawn with another clip result.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
#ifndef KV_SERVER_FAMILY
  // The position mirrored, the normal's Z negated and the rotation turned to match; 3 for
  // equal points.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
  // Another insert only inside a KvSetBlockintersectBlock scope (else 3); otherwise the points
  // of the exploded pieces, never extended; 3 when there are none.
  Qycore::ErrorStatus intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                    QyArray<QyGePoint3d>& points, int thisGsMarker = 0,
                                    int otherGsMarker = 0, int flags = kExtendAll) const override;
  using QyDbEntity::intersectWith;
  // Explodes into the block that owns the reference and gives the new entities' ids; 3 when
  // the owner is no block.
  Qycore::ErrorStatus addExplode(QyDbObjectIdArray& ids) const;
  // The stored spatial filter, made with its dictionaries when missing (null when that fails).
  QyDbObjectId createSpatialFilter();
  // Gives this reference a copy of the other's spatial filter; false for a null reference,
  // when the other has none, or when this one has a live filter already.
  bool copySpatialFilter(const QyDbBlockReference* other);
  // The clip polygon of the last draw, in block coordinates and closed; false without a clip.
  bool getClipPoints(QyArray<QyGePoint2d>& points) const;
#endif
  // The extents walked entity by entity: nested inserts limited, more than 300 entities 291.
  Qycore::ErrorStatus getGeomExtentsLimited(QyDbExtents& extents) const;
  // The whole block's extents, whatever the clip left out; nothing is cached.
  Qycore::ErrorStatus getGeomExtentsNoFilter(QyDbExtents& extents) const;
  // The extents of the block's entities each transformed by the matrix times the block
  // transform.
  Qycore::ErrorStatus geomExtentsBestFit(QyDbExtents& extents, const QyGeMatrix3d& transform) const;

  virtual Qycore::ErrorStatus setBlockTableRecord(const QyDbObjectId& id);
  virtual Qycore::ErrorStatus setPosition(const QyGePoint3d& point);
  virtual Qycore::ErrorStatus setScaleFactors(const QyGeScale3d& scale);
  virtual Qycore::ErrorStatus setRotation(double angle);
  // 3 (and no change) for a singular matrix or one that is not uniformly scaled and orthogonal.
  virtual Qycore::ErrorStatus setBlockTransform(const QyGeMatrix3d& transform);

  QyDbObjectId blockTableRecord() const;
  QyGePoint3d position() const;
  QyGeScale3d scaleFactors() const;
  double rotation() const;
  QyGeMatrix3d blockTransform() const;

  // The block repeated in rows and columns, the spacings measured along the reference's own
  // rotated axes in drawing units. Counts below 1 and spacings that are not finite are
  // eInvalidInput (and no change).
  virtual Qycore::ErrorStatus setGrid(int columns, int rows, double columnSpacing,
                                      double rowSpacing);
  int columnCount() const;
  int rowCount() const;
  double columnSpacing() const;
  double rowSpacing() const;

  // The ids of the attributes, in order of appending.
  const std::vector<QyDbObjectId>& attributeIds() const;

  Qycore::ErrorStatus appendAttribute(QyDbAttribute* attribute);
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus appendAttribute(QyDbObjectId& id, QyDbAttribute* attribute);
  Qycore::ErrorStatus appendAttributeEx(const QyDbObjectId& definition);
  // 26 when attributes exist already, 137 outside a database.
  Qycore::ErrorStatus createAttribute();
  Qycore::ErrorStatus openAttribute(QyDbAttribute*& attribute, const QyDbObjectId& id,
                                    QyDb::OpenMode mode, bool openErased = false);
  Qycore::ErrorStatus copyAttribute(const QyDbBlockReference* other);

  // Gives the reference a stored clip boundary (two points span a rectangle); false when the
  // spatial filter could not be made. The next draw takes the boundary up.
  bool setSpatialFilterBoundary(const QyArray<QyGePoint2d>& points);
#else
  // Sends this reference as one instance of its block's display data through the world draw's
  // geometry. The document's display table keeps that data per block and builds it once, zoomed
  // to the block (reached through the block display service); the instance carries the block's
  // placement on the display and the clip. A block from an external reference is sent by its
  // position, and only from a space's own display data. False when the block does not
  // open or no display data can be made for it (as while no source is installed); true without
  // drawing for a block without handle or a reference without extents.
  bool CreateBlockReferenceDisplayTable_worldDraw(QyGiWorldDrawImp* draw);
#endif

  QyDbBlockReferenceImp* referenceImp() const { return m_referenceImp; }

 private:
  QyDbBlockReferenceImp* m_referenceImp;
};

#ifndef KV_SERVER_FAMILY
// While alive, the reference's drawing gives way to mouse input: mouse messages already queued
// are dropped when the drawing starts, and one that arrives ends it after the current entity.
// The drawing control wraps the drawing of a dragged block reference in one.
class QyDbBlockReferenceFastWorldDraw {
 public:
  explicit QyDbBlockReferenceFastWorldDraw(QyDbBlockReference* reference);
  QyDbBlockReferenceFastWorldDraw(const QyDbBlockReferenceFastWorldDraw&) = default;
  QyDbBlockReferenceFastWorldDraw& operator=(const QyDbBlockReferenceFastWorldDraw&) = delete;
  // Puts the reference's previous setting back.
  virtual ~QyDbBlockReferenceFastWorldDraw();
  // From now on the reference is drawn whole again.
  void StopFastWorldDraw();

 private:
  QyDbBlockReference* m_reference;
  bool m_saved;
};

#endif

namespace Kv {
// The reference's colour-by-block flag: set under the write check like any change of its
// graphics; read back as stored (false for a null reference).
Qycore::ErrorStatus qydbSetBlockReferenceColorByBlock(QyDbBlockReference* reference, bool on);
bool qydbGetBlockReferenceColorByBlock(const QyDbBlockReference* reference);
}  // namespace Kv
