#pragma once
// Drawing objects and entities, and the field tables that describe each class to the DXF codec.
//
// A class lists its DXF fields once, as a table macro of entries:
//   S(marker)                                  a subclass marker (group 100) starts
//   F(code, Kind, Type, getter, setter, default, optional)
//                                              a member of the class with its accessors
//   B(code, Kind, member, optional)            a member of a base class, at this place
//   H()                                        the class's own repeated data (vertices …)
// ODDB_DECLARE_FIELDS in the class body makes the members and accessors of the F entries;
// ODDB_DEFINE_FIELDS in the source makes the table the reader and writer walk, in order.
// An optional field is written only when it differs from a new object's value.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdCmColor.h"
#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdResBuf.h"
#include "dwgbridge/sdk/OdRx.h"
#include "dwgbridge/sdk/OdString.h"
#include "geometry/kit/OdGeExtents3d.h"
#include "geometry/kit/OdGePoint2d.h"
#include "geometry/kit/OdGePoint3d.h"

class OdDbDatabase;
class OdDbObject;
class OdDxfIn;
class OdDxfOut;
struct OdDxfTag;

enum class OdDbFieldKind : uint8_t {
  kMarker,
  kHook,
  kDouble,
  kAngle,  // radians in memory, degrees in the file
  kInt16,
  kInt32,
  kBool,   // a 16-bit 0 or 1 in the file
  kBool8,  // an 8-bit 0 or 1 in the file (codes 280-299)
  kString,
  kPoint3d,
  kPoint2d,
  kVector3d,
  kTextStyleName,  // an id in memory, the record's name in the file
  kLinetypeName,
  kBlockName,
  kHardPointer,  // an id in memory, a handle in the file
  kDimStyleName,
};

struct OdDbFieldDef {
  int code;
  OdDbFieldKind kind;
  const char* marker;            // the subclass name of a marker entry
  void* (*member)(OdDbObject*);  // the member a field entry reads and writes
  bool optional;
};

struct OdDbFieldTable {
  const OdDbFieldDef* defs;
  std::size_t count;
  // The class's repeated data: readHook takes one tag (true when it was the class's) and
  // writeHook writes the data where the table has its H entry.
  bool (*readHook)(OdDbObject*, const OdDxfTag&, OdDxfIn&);
  void (*writeHook)(const OdDbObject*, OdDxfOut&);
  // Called once all of an object's groups are read, for a class that reads its part whole.
  void (*endHook)(OdDbObject*, OdDxfIn&) = nullptr;
};

#define ODDB_FIELD_MEMBER_(code, kind, Type, get, set, def, opt) \
 public:                                                         \
  Type get() const { return m_##get; }                           \
  void set(const Type& value) {                                  \
    assertWriteEnabled();                                        \
    m_##get = value;                                             \
  }                                                              \
                                                                 \
 protected:                                                      \
  Type m_##get = def;
#define ODDB_FIELD_NONE_(...)
#define ODDB_DECLARE_FIELDS(Table)                                                \
  Table(ODDB_FIELD_MEMBER_, ODDB_FIELD_NONE_, ODDB_FIELD_NONE_, ODDB_FIELD_NONE_) \
                                                                                  \
      public : static const OdDbFieldTable*                                       \
               fieldTable();

#define ODDB_TABLE_F_(code, kind, Type, get, set, def, opt) \
  {code, OdDbFieldKind::k##kind, nullptr,                   \
   [](OdDbObject* o) -> void* { return &static_cast<ODDB_CURRENT_CLASS*>(o)->m_##get; }, opt},
#define ODDB_TABLE_B_(code, kind, member, opt) \
  {code, OdDbFieldKind::k##kind, nullptr,      \
   [](OdDbObject* o) -> void* { return &static_cast<ODDB_CURRENT_CLASS*>(o)->member; }, opt},
#define ODDB_TABLE_S_(name) {100, OdDbFieldKind::kMarker, name, nullptr, false},
#define ODDB_TABLE_H_() {0, OdDbFieldKind::kHook, nullptr, nullptr, false},
// Defines Class::fieldTable(); ODDB_CURRENT_CLASS must name Class.
#define ODDB_DEFINE_FIELDS(Class, Table, ReadHook, WriteHook)                                   \
  const OdDbFieldTable* Class::fieldTable() {                                                   \
    static const OdDbFieldDef defs[] = {                                                        \
        Table(ODDB_TABLE_F_, ODDB_TABLE_B_, ODDB_TABLE_S_, ODDB_TABLE_H_)};                     \
    static const OdDbFieldTable table{defs, sizeof defs / sizeof defs[0], ReadHook, WriteHook}; \
    return &table;                                                                              \
  }

// A group the reader met that the class does not describe: written back after the fields of
// the same subclass.
struct OdDbExtraTag {
  std::string marker;
  int code;
  std::string value;
};

class OdDbObject;
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

class OdDbObject : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObject)
 public:
  ~OdDbObject() override;

  OdDbObjectId objectId() const { return OdDbObjectId(m_stub); }
  OdDbHandle handle() const;
  OdDbHandle getDbHandle() const { return handle(); }
  OdDbDatabase* database() const;
  OdDbObjectId ownerId() const { return m_owner; }
  void setOwnerId(OdDbObjectId owner);
  bool isErased() const { return m_erased; }
  // Marks the object erased (or brings it back with false). Erased objects stay in the
  // database: iterators skip them and the writer leaves them out.
  void erase(bool erasing = true);
  void assertWriteEnabled() const {}
  void assertReadEnabled() const {}
  bool isWriteEnabled() const { return true; }
  // The DXF name the object is written under.
  virtual std::string dxfName() const;

  // Extended data: all applications (null name) or the one named, each group starting with
  // its 1001 item. Null when there is none.
  OdResBufPtr xData(const char* regappName = nullptr) const;
  // Replaces the groups of the applications the chain names; a group of the name alone
  // removes that application's data. eRegappIdNotFound for an application the database has
  // not registered; eInvalidInput for a chain that does not start with a 1001 item.
  void setXData(const OdResBuf* chain);

  OdDbObjectId extensionDictionary() const { return m_xdict; }
  // Makes the extension dictionary when the object has none (it must be in a database).
  bool createExtensionDictionary();
  const std::deque<OdDbObjectId>& getPersistentReactors() const { return m_reactors; }

  // Groups the reader kept that no field describes.
  const std::vector<OdDbExtraTag>& extraTags() const { return m_extra; }

 protected:
  OdDbObject() = default;
  // The kept groups, for a class that writes some of its data through them.
  std::vector<OdDbExtraTag>& editableExtraTags() { return m_extra; }

 private:
  friend class OdDbDatabase;
  friend class OdDxfIn;
  friend class OdDxfOut;
  OdDbStub* m_stub = nullptr;
  OdDbObjectId m_owner;
  bool m_erased = false;
  OdResBufPtr m_xdata;
  OdDbObjectId m_xdict;
  std::deque<OdDbObjectId> m_reactors;  // stable addresses for the reader's references
  std::vector<OdDbExtraTag> m_extra;
};

namespace OdDb {
enum Visibility { kVisible = 0, kInvisible = 1 };
enum LineWeight : int16_t { kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum SaveType { kDwg = 0, kDxf = 1 };
// The file versions the writer knows (the numbers of the version enumeration).
enum DwgVersion {
  kDHL_1015 = 23,  // R2000
  kDHL_1018 = 25,  // R2004
  kDHL_1021 = 27,  // R2007
  kDHL_1024 = 29,  // R2010
  kDHL_1027 = 31,  // R2013
  kDHL_1032 = 33,  // R2018 (read only)
  kDHL_CURRENT = kDHL_1027,
};
enum TextHorzMode : int16_t {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5
};
enum TextVertMode : int16_t { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
enum Poly2dType {
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3
};
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex2dType {
  k2dVertex = 0,
  k2dSplineCtlVertex = 1,
  k2dSplineFitVertex = 2,
  k2dCurveFitVertex = 3
};
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}  // namespace OdDb

class OdDbEntity;
class OdGiWorldDraw;
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
using OdRxObjectPtrArray = std::vector<OdRxObjectPtr>;

class OdDbEntity : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbEntity)
 public:
  OdDbObjectId blockId() const { return ownerId(); }
  OdCmColor color() const { return m_color; }
  void setColor(const OdCmColor& color, bool doSubents = true);
  int16_t colorIndex() const { return m_color.colorIndex(); }
  void setColorIndex(int16_t index, bool doSubents = true);
  OdCmEntityColor entityColor() const { return m_color; }

  // The layer's name ("0" when the entity has no layer yet).
  OdString layer() const;
  OdDbObjectId layerId() const { return m_layer; }
  void setLayer(OdDbObjectId layer, bool doSubents = true);
  // eKeyNotFound when the entity's database has no layer of the name.
  void setLayer(const OdString& name, bool doSubents = true);
  OdDbObjectId linetypeId() const { return m_linetype; }
  OdString linetype() const;
  void setLinetype(OdDbObjectId linetype, bool doSubents = true);
  double linetypeScale() const { return m_linetypeScale; }
  void setLinetypeScale(double scale, bool doSubents = true);
  OdDb::Visibility visibility() const { return m_visibility; }
  void setVisibility(OdDb::Visibility visibility, bool doSubents = true);
  OdDb::LineWeight lineWeight() const { return m_lineWeight; }
  void setLineWeight(OdDb::LineWeight weight, bool doSubents = true);
  OdCmTransparency transparency() const { return m_transparency; }
  void setTransparency(const OdCmTransparency& transparency, bool doSubents = true);
  // Layer 0 (or the current layer), by-layer colour and linetype, scale 1 of the database.
  void setDatabaseDefaults(OdDbDatabase* db = nullptr);
  // The box around the entity; eNotImplemented for classes without one.
  virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // Appends the simpler entities that make up this one (not database-resident); the kit draws
  // them in its place. eNotApplicable for classes that do not break up.
  virtual OdResult explode(OdRxObjectPtrArray& entitySet) const;
  // Draws the entity's primitives into the world-draw object; true when nothing is left to
  // draw per viewport. Classes that draw nothing of their own answer true.
  virtual bool worldDraw(OdGiWorldDraw* worldDraw) const;
  // Whether the entity lies in paper space (the reader's 67 group).
  bool inPaperSpace() const { return m_paperSpace; }

 protected:
  OdDbEntity() = default;
  friend class OdDxfIn;
  friend struct OdDxfInDetail;
  friend class OdDxfOut;
  friend class OdDbBlockTableRecord;
  OdDbObjectId m_layer;
  OdDbObjectId m_linetype;
  OdCmColor m_color;
  double m_linetypeScale = 1.0;
  OdDb::Visibility m_visibility = OdDb::kVisible;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
  OdCmTransparency m_transparency;
  bool m_paperSpace = false;
};

// An object whose class the kit does not model: its groups are kept as read and written back.
class OdDbRawObject : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbRawObject)
 public:
  std::string dxfName() const override { return m_dxfName; }
  void setDxfName(std::string name) { m_dxfName = std::move(name); }

 private:
  std::string m_dxfName;
};

// An entity whose class the kit does not model: the common properties are read, the rest is
// kept as read.
class OdDbRawEntity : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbRawEntity)
 public:
  std::string dxfName() const override { return m_dxfName; }
  void setDxfName(std::string name) { m_dxfName = std::move(name); }

 private:
  std::string m_dxfName;
};

// Walks objects (entities of a block, vertices of a polyline, attributes of a reference),
// skipping erased ones.
class OdDbObjectIterator;
using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;
class OdDbObjectIterator : public OdRxObject {
 public:
  static OdRxClass* desc() { return OdRxObject::desc(); }
  explicit OdDbObjectIterator(std::vector<OdDbObjectId> ids, bool skipErased = true);
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const { return m_pos >= m_ids.size(); }
  void step(bool forward = true, bool skipErased = true);
  OdDbObjectId objectId() const { return done() ? OdDbObjectId() : m_ids[m_pos]; }
  OdDbEntityPtr entity(bool forWrite = false, bool openErased = false) const;
  OdDbObjectPtr object(bool forWrite = false, bool openErased = false) const;

 private:
  void skip();
  std::vector<OdDbObjectId> m_ids;
  std::size_t m_pos = 0;
  bool m_skipErased;
};
