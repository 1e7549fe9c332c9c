#pragma once
// The base of every graphical database object: the drawing properties every entity carries
// (colour, layer, linetype and its scale, visibility, line weight, normal, thickness, text
// style, transparency, draw order), its extended data, the filing of those properties,
// default answers of the geometric protocol (grips, extents, transform, explode, snap points,
// intersections) and the highlight state.
//
// Every change goes through a write check of one of three kinds. A property change (colour,
// layer, line weight, visibility) keeps the entity's graph units, which are re-styled when it
// closes; a graphics change drops them so that they are rebuilt; a highlight change records
// nothing. The entity's display-data control hears the kind with every write check.
//
// A change or an erase of an entity is passed on to the object that owns it, so that an owner
// keeping something computed from its entities (a block's extents) can drop it.
//
// Members that need the database (layer and linetype lookup, names, clear) ask it through
// KvObjectDatabaseLink, which the database implements.
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "platform/win/CString.h"

class QyDbEntity;
class QyGePlane;
// The world-draw interface; the world-draw road defines it.
class QyGiWorldDraw;
#ifdef KV_SERVER_FAMILY
class KvDocBase;
class KvVboDrawInterface;
class QyGeMatrix3d;
#endif

// The extended data of an entity: upper-cased application name -> its chain, which starts
// with the application's 1001 item (in the letter case it was stored with). The map owns the
// chains.
using KvEntityXDataMap = std::map<CString, resbuf*>;

// The type of getGripPointData's answer.
class QyDbGridPointData {
 public:
  virtual ~QyDbGridPointData() {}
  // Whether the grip is shown as a permanent grip marker, selected or not.
  virtual bool IsPermanentGrid() const { return false; }
  // Whether dragging the grip is drawn with XOR.
  virtual bool DragWhenXorDraw() const { return true; }
};

class QyDbEntityImp {
 public:
  explicit QyDbEntityImp(QyDbEntity* owner);
  QyDbEntityImp(const QyDbEntityImp&) = delete;
  QyDbEntityImp& operator=(const QyDbEntityImp&) = delete;
  // Releases every extended-data chain.
  virtual ~QyDbEntityImp();

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // clear(): erases the entity, then takes it out of the handle table. 124 without a record
  // or database, 3 while undo records (the erase can be undone), 291 when the owner is no
  // block or an iterator over the block is alive.
  virtual Qycore::ErrorStatus eraseImp();
  virtual Qycore::ErrorStatus setColor(const QyCmColor& color);
  virtual Qycore::ErrorStatus setColorIndex(uint16_t index);
  // 3 (unchanged) when the id opens as no layer record.
  virtual Qycore::ErrorStatus setLayer(const QyDbObjectId& layer);
  // 3 (unchanged) when the name is empty, the entity is in no database or the layer table
  // has no such record. No layer is created.
  virtual Qycore::ErrorStatus setLayer(const TCHAR* name);
  virtual Qycore::ErrorStatus setLinetype(const QyDbObjectId& linetype);
  virtual Qycore::ErrorStatus setLinetype(const TCHAR* name);
  virtual Qycore::ErrorStatus setLinetypeScale(double scale);
  virtual Qycore::ErrorStatus setVisibility(QyDb::Visibility visibility);
  virtual Qycore::ErrorStatus setLineWeight(QyDb::LineWeight weight);

  // The extended-data store. A duplicate of the application's chain, or of all chains in
  // name order for an empty name; the caller releases it.
  resbuf* xData(const TCHAR* application) const;
  // 3 unless the chain starts with a 1001 item with a name; a group of a 1001 item alone
  // removes that application.
  Qycore::ErrorStatus setXData(const resbuf* chain);
  // One application, or all for an empty name.
  Qycore::ErrorStatus delXData(const TCHAR* application);
  void ReleaseXData();

  QyCmColor m_color;
  QyDbHardPointerId m_layer;
  QyDbHardPointerId m_linetype;
  double m_linetypeScale = 1.0;
  QyDb::Visibility m_visibility = QyDb::kVisible;
  QyDb::LineWeight m_lineWeight = QyDb::kLnWtByLwDefault;
  QyDbHardPointerId m_textStyle;
  QyDbEntity* m_owner;
  // Stored as given, not normalised.
  QyGeVector3d m_normal{0, 0, 1};
  int32_t m_drawOrder = -1;
  // Made in its entity's own block (QyDbEntity::operator new): ended with the entity, not
  // deleted apart.
  bool m_inObjectBlock = false;
  double m_thickness = 0.0;
  QyCmTransparency m_transparency;
  KvEntityXDataMap m_xdata;
};

class QyDbEntity : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbEntity)
 public:
  static constexpr int32_t kNoDrawOrder = -1;
  // Bits of the last argument of intersectWith: points beyond this curve's start (1) and end
  // (2), beyond the argument's start (4) and end (8).
  static constexpr int kExtendAll = 15;

  // The three kinds of write check.
  enum class ChangeKind { kProperty, kGraphics, kHighlight };

  QyDbEntity();
  ~QyDbEntity() override;
  // The entity's block holds both implementation objects behind it (see QyDbObject).
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // --- Overrides of the object base ---
  // Asserts write (graphics) and erases the entity for good: see QyDbEntityImp::eraseImp.
  Qycore::ErrorStatus clear() override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  // After the object's fields, by filer type: 10 colour, linetype scale, visibility, line
  // weight, normal; 0 the same and the draw order; any other colour, layer, linetype, scale,
  // visibility, weight, normal, text style, the extended data as a marked group and the
  // transparency.
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  void modified(const QyDbObject* object) override;
  void erased(const QyDbObject* object, bool erasing) override;

  // --- The entity protocol ---
  // Read-asserts; adds nothing; 0.
  virtual Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                            QyArray<int>& geomIds) const;
  // Write-asserts (graphics); 0.
  virtual Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                               const QyGeVector3d& offset);
#ifndef KV_SERVER_FAMILY
  // Null.
  virtual QyDbGridPointData* getGripPointData(int index);
  // 0.
  virtual Qycore::ErrorStatus getGripPointExSnap(int index, QyArray<QyGeVector3d>& directions);
#endif
  // Read-asserts; 20050: the base has no extents.
  virtual Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const;
  // The property setters (property kind); the bool has no effect.
  virtual Qycore::ErrorStatus setColor(const QyCmColor& color, bool doSubents = true);
  virtual Qycore::ErrorStatus setColorIndex(uint16_t index, bool doSubents = true);
  virtual Qycore::ErrorStatus setLayer(const QyDbObjectId& layer, bool doSubents = true);
  virtual Qycore::ErrorStatus setLayer(const TCHAR* name, bool doSubents = true);
  // Graphics kind.
  virtual Qycore::ErrorStatus setLinetype(const QyDbObjectId& linetype, bool doSubents = true);
  virtual Qycore::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);
  // Property kind, graphics while CDesablenvisibleToSpace is in force.
  virtual Qycore::ErrorStatus setVisibility(QyDb::Visibility visibility, bool doSubents = true);
  virtual Qycore::ErrorStatus setLineWeight(QyDb::LineWeight weight, bool doSubents = true);
  // True.
  virtual bool cloneMeForDragging();
  // Graphics kind; stored as given.
  virtual Qycore::ErrorStatus setNormal(const QyGeVector3d& normal);
  // Graphics kind; see QyDbEntityImp::setXData.
  virtual Qycore::ErrorStatus setXData(const resbuf* chain);
  // Read-asserts; the caller releases the chain.
  virtual resbuf* xData(const TCHAR* application = nullptr) const;
  // Highlight kind: set or clear the highlight flags of the id record; 0.
  virtual Qycore::ErrorStatus highlight(
      const QyDbFullSubentPath& path = QyDbFullSubentPath::kNullSubent, bool highlightAll = false);
  virtual Qycore::ErrorStatus unhighlight(
      const QyDbFullSubentPath& path = QyDbFullSubentPath::kNullSubent, bool highlightAll = false);
  // Ignores the plane and the wide markers; forwards to the other overload.
  virtual Qycore::ErrorStatus intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                            const QyGePlane& projectionPlane,
                                            QyArray<QyGePoint3d>& points, int64_t thisGsMarker = 0,
                                            int64_t otherGsMarker = 0,
                                            int flags = kExtendAll) const;
  // Read-asserts; the points of lines, arcs, circles and lightweight polylines, appended with
  // z = 0 (see KvEntityIntersect). 3 for any other class or when nothing was found.
  virtual Qycore::ErrorStatus intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                            QyArray<QyGePoint3d>& points, int thisGsMarker = 0,
                                            int otherGsMarker = 0, int flags = kExtendAll) const;
  // Write-asserts (graphics); 3 in the base.
  virtual Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform);
  // 3 in the base.
  virtual Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const;
  virtual Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                             const QyGePoint3d& pickPoint,
                                             const QyGePoint3d& lastPoint,
                                             const QyGeMatrix3d& viewTransform,
                                             QyArray<QyGePoint3d>& snapPoints,
                                             QyArray<int>& geomIds) const;
  // Graphics kind; 3 when the points coincide, else transformBy of the mirror through them.
  virtual Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2);
  // The inner ids of the base: null, and setting them has no effect.
  virtual QyDbObjectId GetInnerId() const;
  virtual void SetInnerId(QyDbObjectId id);
  virtual void* GetInnerListId() const;
  virtual void SetInnerListId(void* list);
  // The database applies its dimension style to entities that say they are dimensions.
  virtual QyDbObjectId dimensionStyle() const { return QyDbObjectId(); }
  virtual bool isDimension() const { return false; }
  // 3 in the base.
  virtual Qycore::ErrorStatus setDimensionStyle(const QyDbObjectId&) {
    return Qycore::eInvalidInput;
  }
#ifdef KV_SERVER_FAMILY
  virtual void* GetInnerFileListId() const { return nullptr; }
  virtual void SetInnerFileListId(void*) {}
  // Hands every unit of the entity's current display, first to last, to the drawer with the
  // matrix; the blocks that references draw are found in the document's display table (no
  // document: references draw nothing). Units that a regeneration has since released or reused
  // stand for nothing and are not handed over. The world-draw road defines it.
  void GetDisplayWebData(KvVboDrawInterface* drawer, KvDocBase* document,
                         const QyGeMatrix3d* matrix) const;
#else
  // Graphics kind; one application, or all for an empty name; 0.
  virtual Qycore::ErrorStatus delXData(const TCHAR* application);
  // No effect.
  virtual void saveAs(QyGiWorldDraw* worldDraw, QyDb::SaveType type);
  virtual bool isSelect(const QyGePoint3d& point) const;
  virtual void recordGraphicsModified(bool on = true);
  // Takes this copy of `source`, an entity of a block, to its place among the pieces of an
  // explode of a reference to the block: `blockTransform` is the reference's block transform,
  // `xScale` its X scale factor. transformBy of the matrix in the base; an entity that keeps
  // more than its geometry through the explode places itself. A status other than 0 leaves the
  // copy out of the pieces.
  virtual Qycore::ErrorStatus transformByBlockExplode(const QyDbEntity* source,
                                                      const QyGeMatrix3d& blockTransform,
                                                      double xScale);
#endif

  // --- Plain properties ---
  QyCmColor color() const;
  // 256 by layer, 0 by block, else the nearest index of the colour's RGB value.
  uint16_t colorIndex() const;
  // A new copy of the layer record's name (freed with Kv::qyutDelString); null when the layer
  // does not open.
  TCHAR* layer() const;
  // The layer's name read without the open protocol; empty when the id reaches no object.
  CString layerEx() const;
  QyDbObjectId layerId() const;
  TCHAR* linetype() const;
  CString linetypeEx() const;
  QyDbObjectId linetypeId() const;
  // Graphics kind; as setLayer by name, in the linetype table.
  Qycore::ErrorStatus setLinetype(const TCHAR* name, bool doSubents = true);
  double linetypeScale() const;
  QyDb::Visibility visibility() const;
  QyDb::LineWeight lineWeight() const;
  QyGeVector3d normal() const;
  double thickness() const;
  // Graphics kind; 0.
  Qycore::ErrorStatus setThickness(double thickness);
  QyCmTransparency transparency() const;
  // Graphics kind.
  void setTransparency(const QyCmTransparency& transparency, bool doSubents = true);
  QyDbObjectId textStyle() const;
  QyDbObjectId textStyleId() const { return textStyle(); }
  CString textStyleEx() const;
  // Graphics kind; stores the id unchecked; 0.
  Qycore::ErrorStatus setTextStyle(const QyDbObjectId& style, bool doSubents = true);
  // False when the normal is (0, 0, 1) within 1e-6 in each component.
  bool isOCS() const;
  // The highlighted flag of the id record.
  bool isHightlight() const;
  // Flags kept in the extended data (see the application names below).
  bool isDrawSelectLine() const;
  void setDrawSelectLine(bool on);
  bool isAlwaysShowLineWeight() const;
  void setAlwaysShowLineWeight(bool on);
  CString GetHyperlinks() const;
  // Graphics kind; an empty text removes the hyperlink.
  void SetHyperlinks(const CString& text);
  // Copies everything the other entity files (through copyFrom), not only the properties.
  Qycore::ErrorStatus setPropertiesFrom(const QyDbEntity* other, bool doSubents = true);
  // A clone transformed: its transformBy status; 3 when cloning gave nothing.
  Qycore::ErrorStatus getTransformedCopy(const QyGeMatrix3d& transform, QyDbEntity*& copy) const;
  // The address of the extended-data map.
  void* GetInnerExData() const;
  // Releases all extended data, then takes the chains of the given map (a KvEntityXDataMap)
  // over; the caller discards its map without releasing them.
  void SetInnerExData(void* map);

  // --- Extended-data convenience ---
  // The index-th item of the code in the application's chain, made (with any lower ones of
  // that code, empty) when missing, gets the value; true when setXData took the chain.
  bool SetxData(const TCHAR* application, const TCHAR* value, short code, int index);
  // The 16-bit form stores a short item value, the 32-bit form a long one.
  bool SetxData(const TCHAR* application, int16_t value, short code, int index);
  bool SetxData(const TCHAR* application, int32_t value, short code, int index);
  bool SetxData(const TCHAR* application, double value, short code, int index);
  bool SetxData(const TCHAR* application, const QyGePoint3d& value, short code, int index);
  // The index when the index-th item of the code exists (its value copied out); otherwise
  // the number of such items minus 1 and the value untouched (the point becomes the origin).
  // An empty name looks through every application.
  int GetxData(const TCHAR* application, CString& value, short code, int index) const;
  // The 16-bit form reads the item's short value (so a long 70000 reads as 4464).
  int GetxData(const TCHAR* application, int16_t& value, short code, int index) const;
  int GetxData(const TCHAR* application, int32_t& value, short code, int index) const;
  int GetxData(const TCHAR* application, double& value, short code, int index) const;
  int GetxData(const TCHAR* application, QyGePoint3d& value, short code, int index) const;
  // Removes every application whose upper-cased name matches the pattern (all for an empty
  // pattern) and lists their names; true.
  bool DeleteXData(const TCHAR* pattern, CStringArray& deleted);
  // The names of all applications in map order; their count.
  int GetAllAppName(CStringArray& names) const;

  // The draw order (-1 none); plain access for the block records.
  int32_t drawOrder() const;
  void setDrawOrder(int32_t order);

  // The write check of a change of the kind: asserts write (the before image and the kind
  // for the first two, which the display-data control hears) and notifies modified; nothing
  // for the highlight kind but the assertion.
  void AssertWrite(ChangeKind kind);

  QyDbEntityImp* entityImp() const { return m_entityImp; }

  // Application names with a fixed meaning.
  static const TCHAR* const kDrawSelectLineApp;
  static const TCHAR* const kShowLineWeightApp;
  static const TCHAR* const kHyperlinksApp;

 private:
  // Tells the owner, read in place: it may be open elsewhere.
  void TellOwner(bool erase, bool erasing) const;
  // Reads the chain of a flag application: true when its first data item is a non-zero 1071.
  bool XDataFlag(const TCHAR* application) const;
  void SetXDataFlag(const TCHAR* application, bool on);

  QyDbEntityImp* m_entityImp;
};

// What the intersection table needs of the curve entities: the curve classes describe
// themselves through the curve shape service (KvServices.h), so that the table needs no curve
// class here.
struct KvCurveShape {
  enum Kind { kNone, kLine, kArc, kCircle, kPolyline };
  Kind kind = kNone;
  // A line's ends.
  QyGePoint3d start, end;
  // An arc's or circle's centre and radius; an arc's angles in radians, counter-clockwise.
  QyGePoint3d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
};

namespace Kv {
// Read-asserts and gives the draw order (-1 none).
int32_t GetEnityDrawOrder(const QyDbEntity* entity);
// Write-asserts (graphics) and stores the draw order.
void SetEnityDrawOrder(QyDbEntity* entity, int32_t order);
// Intersect mode with the operands exchanged: 1 and 2 swap.
QyDb::Intersect ReverseIntersectType(QyDb::Intersect mode);
// Extension flags with the operands exchanged: the two pairs swap.
int ReverseExtendDirection(int flags);
// Opens the object of the id as an entity: the statuses of qydbOpenQyDbObject, or 21 (the
// object closed again) when it is no entity.
Qycore::ErrorStatus qydbOpenAcDbEntity(QyDbEntity*& entity, const QyDbObjectId& id,
                                       QyDb::OpenMode mode, bool openErased = false);
// Whether the regular expression (the grammar of CAtlRegExp) matches somewhere in the text,
// both lower-cased first with `ignoreCase`; false for a pattern that does not parse.
bool qyutWcMatchEx(const TCHAR* text, const TCHAR* pattern, bool ignoreCase);
}  // namespace Kv
