#pragma once
// The dimension block builder: turns one dimension into the ordinary entities of its block
// (extension lines, dimension-line parts, arrowheads, the text as one multi-line text,
// definition points, leaders, landings and the reference box). One builder serves one build on
// the caller's stack: it gathers the effective dimension variables, describes the dimension
// in a flat record, lays it out by kind and appends the entities, and writes the computed
// placement back into a dimension that is not yet in a database.
#include <cstdint>

#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/dimension/DimensionData.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbBlockTableRecord;
class QyDbDatabase;
class QyDbDimension;
class QyDbEntity;

using DimensionDescription = DimensionData;

class MakeDimensions {
 public:
  MakeDimensions();
  virtual ~MakeDimensions();
  MakeDimensions(const MakeDimensions&) = delete;
  MakeDimensions& operator=(const MakeDimensions&) = delete;

  // Builds the dimension's block (which must exist and be empty); out becomes the block id.
  // 5100 when the block was built (or the kind gets none), -5001 when a linear layout could
  // not finish, 0 when the angular or radial geometry failed.
  int Build(QyDbObjectId& out, const QyDbObjectId& block, QyDbDatabase* database,
            QyDbDimension* dimension);

  // The angular (two-line and three-point) and the radial and diametric geometry of the
  // described dimension: 1 when its block was filled, 0 when nothing is described, the lines
  // of a two-line dimension are parallel, the block cannot be opened or an entity not added.
  int MakeAngular();
  int MakeRadial();

  // --- Entity creation: append to the dimension block on the builder's layer, 5100 on
  // success, -5001 when the block cannot be opened or the entity not appended. ---
  int DimBlockAddLine(const QyGePoint3d& start, const QyGePoint3d& end, int color, int lineWeight);
  int DimBlockAddPoint(const QyGePoint3d& position, int color, int lineWeight, const TCHAR* layer);
  // Middle-centre text of width 0 with the style of the id, or of the name when the id is null
  // (the default style when no such record exists); 60535 when the block has no database.
  int DimBlockAddText(const QyGePoint3d& location, const CString& contents, double height,
                      double rotation, const QyDbObjectId& style, const CString& styleName,
                      int color, int lineWeight);
  // Lines p0-p1, p0-p2, p1-p3, p2-p3.
  int DimBlockAddQuadOutline(const QyGePoint3d& p0, const QyGePoint3d& p1, const QyGePoint3d& p2,
                             const QyGePoint3d& p3, int color, int lineWeight);
  // One arrowhead at a tip given in the frame (origin, direction u): the named block inserted
  // at size DIMASZ x DIMSCALE, else a tick when DIMTSZ is set, else the default filled arrow
  // for the empty name; flip reverses the tick and the default arrow.
  int DimBlockAddArrowhead(const QyGePoint3d& localTip, const CString& name,
                           const QyGePoint3d& origin, const QyGeVector3d& u, double angle,
                           bool flip);

  // The block record, opened for write on first use; null when it cannot be opened.
  QyDbBlockTableRecord* Block();

  // What the layout and the geometry read and change.
  DimensionDescription* data() { return m_data; }
  KvDimVarTable& table() { return m_table; }
  QyDbDatabase* database() const { return m_database; }
  QyDbDimension* dimension() const { return m_dimension; }
  int16_t firstBuild() const { return m_firstBuild; }
  void setFirstBuild(int16_t value) { m_firstBuild = value; }
  const CString& layer() const { return m_layer; }

  // Measures through the dimension block service in use when it is a builder (so that a test's
  // builder measures the builds it starts), else through the builder's own measure.
  bool MeasureText(const CString& contents, double height, double rotation,
                   const QyDbObjectId& style, double& width, double& boxHeight) const;

 private:
  int Drive();
  void Describe();
  void ResolveTextStyle();
  // Appends on the layer given (the builder's when null or when that layer is missing).
  int Append(QyDbEntity* entity, const TCHAR* layer = nullptr);
  // Makes the layer exist in the block's database.
  void EnsureLayer(const TCHAR* name);

  DimensionDescription* m_data = nullptr;
  KvDimVarTable m_table;
  CString m_layer;
  int32_t m_dragMode = 0;
  int16_t m_firstBuild = 1;
  QyDbDatabase* m_database = nullptr;
  QyDbDimension* m_dimension = nullptr;
  QyDbObjectId m_blockId;
  QyDbBlockTableRecord* m_block = nullptr;
  CString m_further[2];
};

// Lays out a rotated or aligned dimension and appends its entities: 1 when done, 0 when the
// block could not be opened or an entity not appended.
int LayOutLinearDimension(MakeDimensions& builder, DimensionDescription& data, int16_t firstBuild,
                          KvDimVarTable& table, QyDbDatabase* database);

// Whether the segment crosses the box of the centre, width, height and angle.
bool DimTextBoxCrossesLine(const QyGePoint3d& a, const QyGePoint3d& b, const QyGePoint3d& centre,
                           double width, double height, double angle);

// What fills a dimension's block: the dimension block builder, which lays out every kind of
// dimension with the classes of the entities it appends (a test puts a filler of its own in
// its place for a scope).
class KvDimensionBlockFiller {
 public:
  virtual ~KvDimensionBlockFiller() = default;
  // Fills the emptied block of the dimension (`database` the one whose variables the build
  // reads) and gives 5100 when the block is complete; any other result fails the rebuild.
  virtual int FillBlock(const QyDbObjectId& block, QyDbDatabase* database,
                        QyDbDimension* dimension) = 0;
};

// The API's dimension block builder: fills each block with a builder of its own.
class KvDimensionBuilder : public KvDimensionBlockFiller {
 public:
  // The API's own one.
  static KvDimensionBuilder& Get();
  // The filler in use: a test's (KvScopedDimensionBlockFiller), else the API's own.
  static KvDimensionBlockFiller& InUse();

  int FillBlock(const QyDbObjectId& block, QyDbDatabase* database,
                QyDbDimension* dimension) override;
  // Measures a multi-line text (plain width and height of its extents, at the rotation and
  // height given): lays the text out and asks its extents; tests measure a fixed box instead.
  // False when nothing could be measured (the box is then empty).
  virtual bool MeasureText(const CString& contents, double height, double rotation,
                           const QyDbObjectId& style, QyDbDatabase* database, double& width,
                           double& boxHeight) const;
};

// Fills the dimension blocks through the filler for its own lifetime and puts the one before
// back when it goes (tests; null: the API's own builder).
class KvScopedDimensionBlockFiller {
 public:
  explicit KvScopedDimensionBlockFiller(KvDimensionBlockFiller* filler);
  ~KvScopedDimensionBlockFiller();
  KvScopedDimensionBlockFiller(const KvScopedDimensionBlockFiller&) = delete;
  KvScopedDimensionBlockFiller& operator=(const KvScopedDimensionBlockFiller&) = delete;

 private:
  KvDimensionBlockFiller* m_previous;
};
