#pragma once
// The drawing properties of an entity while it draws itself (colour, layer, linetype, line
// weight, linetype scale, visibility), and their translation into what the kernel needs with
// every graph unit: a shared line property (resolved colour, weight and layer state), a draw
// pass, a dash pattern scaled for display and a packed draw order. Property changes only mark
// the traits dirty; the geometry sink rebuilds the line property once before its next
// primitive. Inside a block reference the traits carry what the reference hands down to the
// entities of its block: by-block colour, weight and linetype and the layer state that hides
// the block's contents on an off layer.
#include <cstdint>
#include <deque>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxObject.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/builder/KvDisplayParam.h"

class KvFilter;
class QyDbDatabase;
class QyDbEntity;
class QyDbEntityImp;
class QyDbLayerTableRecord;

namespace Kv {
// Whether entities are drawn in their draw order: then every graph unit takes the first draw
// pass, whatever its colour.
bool IsEnableDrawOrder();
void SetEnableDrawOrder(bool on);
}  // namespace Kv

class QyGiSubEntityTraits : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyGiSubEntityTraits)
 public:
  virtual void setColor(unsigned short index) = 0;
  virtual void setTrueColor(const QyCmColor& color) = 0;
  virtual void setLayer(QyDbObjectId layerId) = 0;
  virtual void setLineType(QyDbObjectId linetypeId) = 0;
  virtual void setLineWeight(QyDb::LineWeight weight) = 0;
  virtual void setLineTypeScale(double scale) = 0;
  virtual void setVisibility(QyDb::Visibility visibility) = 0;
  // 256 by layer, 0 by block, else the nearest colour index of the RGB.
  virtual unsigned short color() const = 0;
  virtual QyCmColor trueColor() const = 0;
  virtual QyDbObjectId layerId() const = 0;
  virtual QyDbObjectId lineTypeId() const = 0;
  virtual QyDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual QyDb::Visibility visibility() const = 0;
  // Loads an entity's properties and resolves its linetype (and its draw order when asked).
  virtual void setEntityTraits(QyDbEntity* entity, bool withDrawOrder) = 0;
  virtual bool resolveTraits() = 0;
  virtual int pointDisplayMode() const = 0;
  virtual double pointSize() const = 0;
  virtual void setDrawOrder(int order) = 0;
  virtual void setShowLineWeight(bool show) = 0;
  virtual void setFlagByte(bool value) = 0;
  virtual bool flagByte() const = 0;
  virtual bool isStoredColorWhite() const = 0;
};

// What goes to the kernel with every graph unit (the kernel's own display parameters come
// first, so the writer reads this block directly) and what nested entities inherit.
class CDisplayParam : public Kv::stuDisplayParam {
 public:
  CDisplayParam() = default;
  CDisplayParam(const CDisplayParam&) = default;
  CDisplayParam& operator=(const CDisplayParam&) = default;
  virtual ~CDisplayParam();

  // The dash lengths of a simple linetype are the kernel's `dashes`, the elements of a complex
  // one its `complexDashes`, and the largest gap its `lineTypeSpace`.
  const Kv::stuLineGraphProperty* lineProperty = nullptr;
  uint32_t drawPass = 0x20000;
  double largestGap = 0.0;
  double largestElementGap = 0.0;
  // The entity's order + 10000 in the high half; nested orders in the two 16-bit lanes of
  // the low half (all low bits set: none). 0 until set.
  uint64_t packedDrawOrder = 0;
  // Ids of the block references (and the entity) being drawn, outermost first; the kernel's
  // `subEntityReferences` name the same references.
  std::deque<QyDbIdRecord*> subEntityPath;
  uint8_t onlyHighlight = 0;
  uint8_t showLineWeight = 0;
  // What nested entities inherit.
  const int32_t* layerOnCell = nullptr;
  const uint32_t* layerColorCell = nullptr;
  int32_t entityVisible = 1;
  QyDbObjectId layerId;
  const uint8_t* layerDimmingCell = nullptr;
  QyDbObjectId nestedLinetypeId;
  QyDbObjectId resolvedLinetypeId;
};

class QyGiSubEntityTraitsImp : public QyGiSubEntityTraits {
  QYRX_DECLARE_MEMBERS(QyGiSubEntityTraitsImp)
 public:
  // A global linetype scale of 0 becomes 1.
  QyGiSubEntityTraitsImp(QyDbDatabase* database, void* displayHandle, double globalLinetypeScale);
  QyGiSubEntityTraitsImp(const QyGiSubEntityTraitsImp&) = delete;
  QyGiSubEntityTraitsImp& operator=(const QyGiSubEntityTraitsImp&) = delete;
  // Closes the layer record it holds.
  ~QyGiSubEntityTraitsImp() override;

  void setColor(unsigned short index) override;
  void setTrueColor(const QyCmColor& color) override;
  void setLayer(QyDbObjectId layerId) override;
  void setLineType(QyDbObjectId linetypeId) override;
  void setLineWeight(QyDb::LineWeight weight) override;
  void setLineTypeScale(double scale) override;
  void setVisibility(QyDb::Visibility visibility) override;
  unsigned short color() const override;
  QyCmColor trueColor() const override { return m_color; }
  QyDbObjectId layerId() const override;
  QyDbObjectId lineTypeId() const override { return m_linetypeId; }
  QyDb::LineWeight lineWeight() const override { return m_lineWeight; }
  double lineTypeScale() const override { return m_entityLinetypeScale; }
  QyDb::Visibility visibility() const override { return m_visibility; }
  void setEntityTraits(QyDbEntity* entity, bool withDrawOrder) override;
  bool resolveTraits() override { return ResolveTraits(); }
  int pointDisplayMode() const override { return m_pointDisplayMode; }
  double pointSize() const override { return m_pointSize; }
  void setDrawOrder(int order) override;
  void setShowLineWeight(bool show) override { m_param.showLineWeight = show ? 1 : 0; }
  void setFlagByte(bool value) override { m_flagByte = value ? 1 : 0; }
  bool flagByte() const override { return m_flagByte != 0; }
  bool isStoredColorWhite() const override { return m_storedColor == 0xFFFFFFu; }

  void SetFromEntity(QyDbEntity* entity, bool resolve, bool withDrawOrder);
  // Whether setting and resolving these entity properties would change nothing: entities
  // come in runs with the same properties, and each would otherwise set them again.
  bool HoldsPropertiesOf(const QyDbEntityImp& imp) const;
  // Resolves the linetype into the scaled dash pattern. Always true.
  bool ResolveTraits();
  // Rebuilds the kernel line property when the traits are dirty, and brings the kernel's
  // display parameters up to the values in force.
  void UpdateLineGraphProperty();

  // The block handed to the graph-unit writer.
  CDisplayParam& GetDisplayParam() { return m_param; }
  const CDisplayParam& GetDisplayParam() const { return m_param; }
  // The display parameters of the enclosing block reference (null outside one).
  void SetParent(CDisplayParam* parent) {
    m_parent = parent;
    m_dirty = true;
  }
  CDisplayParam* GetParent() const { return m_parent; }
  bool IsDirty() const { return m_dirty; }
  QyDbDatabase* Database() const { return m_database; }
  void* DisplayHandle() const { return m_display; }
  QyDbLayerTableRecord* Layer() const { return m_layer; }

  bool HasDatabase() const { return m_hasDatabase; }
  void SetHasDatabase(bool on) { m_hasDatabase = on; }
  double GlobalLinetypeScale() const { return m_globalLinetypeScale; }
  double ViewportLinetypeScale() const { return m_viewportLinetypeScale; }
  void SetViewportLinetypeScale(double scale) { m_viewportLinetypeScale = scale; }
  void SetGapOverride(bool on, double limit, double value) {
    m_gapOverride = on;
    m_gapOverrideLimit = limit;
    m_gapOverrideValue = value;
  }
  void SetSpareDouble(double value) { m_spareDouble = value; }
  // The point display mode and size in force (a dimension block draws its points plainly).
  void SetPointDisplay(int mode, double size) {
    m_pointDisplayMode = mode;
    m_pointSize = size;
  }
  void SetStoredColor(uint32_t value) { m_storedColor = value; }
  uint32_t StoredColor() const { return m_storedColor; }
  // The clip objects of the block references being drawn, outermost first (null for one that
  // clips nothing).
  std::deque<KvFilter*>& SpatialFilters() { return m_filters; }
  // The clip those objects make together (KvCombineClips): false when none clips.
  bool GetStackClipPolygon(std::vector<QyGePoint2d>& points, bool& nothingVisible,
                           bool& inverted) const;
  // How many block references are being drawn around the current entity.
  int32_t InsertDepth() const { return m_insertDepth; }
  void AddInsertDepth(int32_t step) { m_insertDepth += step; }
#ifdef KV_SERVER_FAMILY
  // The block table record whose display data is being built and the space the build started
  // from: equal while a space's own display data is built, different inside a block's.
  void SetSpaceIds(const QyDbObjectId& space, const QyDbObjectId& outerSpace) {
    m_spaceId = space;
    m_outerSpaceId = outerSpace;
  }
  const QyDbObjectId& SpaceId() const { return m_spaceId; }
  const QyDbObjectId& OuterSpaceId() const { return m_outerSpaceId; }
  // Whether a block's display data is being built, once for all its references.
  bool BuildsBlockDisplay() const { return m_spaceId != m_outerSpaceId; }
#else
  bool BuildsBlockDisplay() const { return false; }
#endif

 private:
  void CloseLayer();
  bool IsLayerZero(const QyDbObjectId& id) const;
  // The process-wide switches the line property depends on, as bits.
  static uint8_t LineSwitches();

  double m_entityLinetypeScale = 1.0;
  QyDbObjectId m_linetypeId;
  QyCmColor m_color;
  QyDb::LineWeight m_lineWeight = 0;
  QyDb::Visibility m_visibility = 0;
  QyDbLayerTableRecord* m_layer = nullptr;
  void* m_display;
  CDisplayParam m_param;
  bool m_dirty = true;
  CDisplayParam* m_parent = nullptr;
  bool m_gapOverride = false;
  double m_gapOverrideLimit = 999999999.0;
  double m_gapOverrideValue = 99.0;
  bool m_hasDatabase = true;
  double m_globalLinetypeScale;
  std::deque<KvFilter*> m_filters;
  int32_t m_insertDepth = 0;
  int32_t m_pointDisplayMode = 0;
  double m_pointSize = 0.0;
  int32_t m_spareInteger = 0;
  double m_viewportLinetypeScale = -1.0;
  double m_spareDouble = -1.0;
  uint8_t m_flagByte = 0;
  uint32_t m_storedColor = 0;
  QyDbDatabase* m_database;
#ifdef KV_SERVER_FAMILY
  QyDbObjectId m_spaceId;
  QyDbObjectId m_outerSpaceId;
#endif
  // The switches the line property was last made under.
  uint8_t m_lineSwitches = 0;
  // The last layer tested for being layer 0, and the answer.
  mutable QyDbObjectId m_zeroTestedLayer;
  mutable bool m_zeroTestedAnswer = false;
  // The inputs of the last linetype resolution that gave no pattern, and the linetype it left
  // in force.
  struct PatternlessKey {
    QyDbObjectId linetype;
    QyDbObjectId layer;
    QyDbObjectId layerLinetype;
    bool hasParent = false;
    QyDbObjectId parentNested;
    QyDbObjectId parentResolved;
    bool operator==(const PatternlessKey&) const = default;
  };
  bool m_patternlessValid = false;
  PatternlessKey m_patternlessKey;
  QyDbObjectId m_patternlessResolved;
};

// One clip of an enclosing block reference as the traits combine them: its polygon (null: the
// reference clips nothing), the corners of the polygon's extents, and whether it keeps the
// outside.
struct KvClipEntry {
  const std::vector<QyGePoint2d>* polygon = nullptr;
  QyGePoint2d minPoint;
  QyGePoint2d maxPoint;
  bool inverted = false;
};

// The clip in force for entities nested in block references whose clips are given outermost
// first: false when none clips. The result is a polygon followed by the lower-left and
// upper-right corners of its extents. A single clip, or the innermost inverted one, is taken
// as it is; the innermost polygon is taken when every outer clip's extents hold its extents;
// otherwise the clips count as their extents rectangles, intersected (clippedAway when the
// intersection is empty) and written as a closed rectangle of five points.
bool KvCombineClips(const std::vector<KvClipEntry>& clips, std::vector<QyGePoint2d>& result,
                    bool& clippedAway, bool& inverted);

// Pushes an id onto the sub-entity path for the life of the scope.
class KvSubEntityIdPush {
 public:
  KvSubEntityIdPush(QyGiSubEntityTraitsImp* traits, QyDbIdRecord* id);
  KvSubEntityIdPush(const KvSubEntityIdPush&) = delete;
  KvSubEntityIdPush& operator=(const KvSubEntityIdPush&) = delete;
  ~KvSubEntityIdPush();

 private:
  QyGiSubEntityTraitsImp* m_traits;
  bool m_counted = false;  // the id went onto the kernel's references as well
};

// Puts a clip boundary in force for the life of the scope and restores the one before.
class KvSetClipPoints {
 public:
  KvSetClipPoints(QyGiSubEntityTraitsImp* traits, const std::vector<QyGePoint2d>* points,
                  bool inverted);
  KvSetClipPoints(const KvSetClipPoints&) = delete;
  KvSetClipPoints& operator=(const KvSetClipPoints&) = delete;
  ~KvSetClipPoints();

 private:
  QyGiSubEntityTraitsImp* m_traits;
  const std::vector<QyGePoint2d>* m_savedPoints;
  uint8_t m_savedInverted;
};

// While in force, setLayer and setLineType are ignored.
class QyGiSubEntityTraitsImpNoTratisDatabase {
 public:
  explicit QyGiSubEntityTraitsImpNoTratisDatabase(QyGiSubEntityTraitsImp* traits);
  QyGiSubEntityTraitsImpNoTratisDatabase(const QyGiSubEntityTraitsImpNoTratisDatabase&) = delete;
  QyGiSubEntityTraitsImpNoTratisDatabase& operator=(const QyGiSubEntityTraitsImpNoTratisDatabase&) =
      delete;
  ~QyGiSubEntityTraitsImpNoTratisDatabase();

 private:
  QyGiSubEntityTraitsImp* m_traits;
  bool m_saved;
};
