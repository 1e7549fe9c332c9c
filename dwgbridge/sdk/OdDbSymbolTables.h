#pragma once
// Symbol tables and their records. A table keeps its records in the order they were added and
// finds them by name without regard to ASCII case; its iterators skip erased records unless
// asked not to.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"

class OdDbSymbolTableRecord;
using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;

#define ODDB_RECORD_FIELDS(F, B, S, H)                         \
  S("AcDbSymbolTableRecord")                                   \
  F(2, String, OdString, getName, setName_, OdString(), false) \
  F(70, Int16, int16_t, recordFlags, setRecordFlags, 0, false)
class OdDbSymbolTableRecord : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord)
  ODDB_DECLARE_FIELDS(ODDB_RECORD_FIELDS)
 public:
  // eInvalidName for an empty name or one with a character that names cannot hold
  // (<>/\":;?*|,=`); a record in a table may not take the name of another record
  // (eDuplicateRecordName).
  void setName(const OdString& name);
  static bool isValidName(const OdString& name);
  bool isDependent() const { return (m_recordFlags & 16) != 0; }

 protected:
  OdDbSymbolTableRecord() = default;
  friend class OdDxfIn;
};

class OdDbSymbolTableIterator;
using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;

class OdDbSymbolTable : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTable)
 public:
  // The record of the name (erased records only with openErased); null id when none.
  OdDbObjectId getAt(const OdString& name, bool openErased = false) const;
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode,
                                 bool openErased = false) const;
  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  bool has(OdDbObjectId id) const;
  // Adds a record of the table's class: it joins the table's database and the table owns it.
  // eNotThatKindOfClass for a record of another table, eInvalidName for a bad name,
  // eDuplicateRecordName when a record (not erased) has the name.
  OdDbObjectId add(OdDbSymbolTableRecord* record);
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  int numRecords(bool countErased = false) const;
  // The class of the table's records and the DXF name of its table.
  virtual OdRxClass* recordClass() const { return OdDbSymbolTableRecord::desc(); }
  virtual const char* tableName() const { return ""; }
  const std::vector<OdDbObjectId>& recordIds() const { return m_records; }

 protected:
  OdDbSymbolTable() = default;
  friend class OdDbSymbolTableRecord;
  friend class OdDbDatabase;
  friend class OdDxfIn;
  void rename(OdDbSymbolTableRecord* record, const OdString& oldName);
  std::vector<OdDbObjectId> m_records;
  std::multimap<std::string, OdDbObjectId> m_byName;  // lower-cased UTF-8 names
};

class OdDbSymbolTableIterator : public OdRxObject {
 public:
  static OdRxClass* desc() { return OdRxObject::desc(); }
  OdDbSymbolTableIterator(std::vector<OdDbObjectId> ids, bool atBeginning, bool skipErased);
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const { return m_pos < 0 || m_pos >= static_cast<long>(m_ids.size()); }
  void step(bool forward = true, bool skipErased = true);
  OdDbObjectId getRecordId() const;
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead,
                                     bool openErased = false) const;

 private:
  void skip(bool forward);
  std::vector<OdDbObjectId> m_ids;
  long m_pos = 0;
  bool m_skipErased;
};

#define ODDB_DECLARE_TABLE(Table, Record, DxfTable)             \
  class Record;                                                 \
  using Record##Ptr = OdSmartPtr<Record>;                       \
  class Table : public OdDbSymbolTable {                        \
    ODRX_DECLARE_MEMBERS(Table)                                 \
   public:                                                      \
    OdRxClass* recordClass() const override;                    \
    const char* tableName() const override { return DxfTable; } \
  };                                                            \
  using Table##Ptr = OdSmartPtr<Table>;

ODDB_DECLARE_TABLE(OdDbBlockTable, OdDbBlockTableRecord, "BLOCK_RECORD")
ODDB_DECLARE_TABLE(OdDbLayerTable, OdDbLayerTableRecord, "LAYER")
ODDB_DECLARE_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord, "LTYPE")
ODDB_DECLARE_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord, "STYLE")
ODDB_DECLARE_TABLE(OdDbDimStyleTable, OdDbDimStyleTableRecord, "DIMSTYLE")
ODDB_DECLARE_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord, "APPID")
ODDB_DECLARE_TABLE(OdDbViewTable, OdDbViewTableRecord, "VIEW")
ODDB_DECLARE_TABLE(OdDbViewportTable, OdDbViewportTableRecord, "VPORT")
ODDB_DECLARE_TABLE(OdDbUCSTable, OdDbUCSTableRecord, "UCS")

// Block table records hold their entities, and the begin and end marks the file writes
// around them.
class OdDbSortentsTable;
using OdDbSortentsTablePtr = OdSmartPtr<OdDbSortentsTable>;

#define ODDB_BLOCKRECORD_FIELDS(F, B, S, H) \
  S("AcDbSymbolTableRecord")                \
  S("AcDbBlockTableRecord")                 \
  B(2, String, m_getName, false)            \
  F(340, HardPointer, OdDbObjectId, getLayoutId, setLayoutId, OdDbObjectId(), true)
class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord)
  ODDB_DECLARE_FIELDS(ODDB_BLOCKRECORD_FIELDS)
 public:
  // Appends an entity: it joins the record's database (a new handle unless it has one) and
  // the record owns it. eAlreadyInDb for an entity another record owns.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
  const std::vector<OdDbObjectId>& entityIds() const { return m_entities; }
  OdGePoint3d origin() const { return m_origin; }
  void setOrigin(const OdGePoint3d& origin) { m_origin = origin; }
  OdString comments() const { return m_comments; }
  void setComments(const OdString& text) { m_comments = text; }
  OdString pathName() const { return m_pathName; }
  void setPathName(const OdString& path) { m_pathName = path; }
  int16_t blockFlags() const { return m_blockFlags; }
  void setBlockFlags(int16_t flags) { m_blockFlags = flags; }
  bool isLayout() const;
  bool isAnonymous() const { return (m_blockFlags & 1) != 0; }
  bool hasAttributeDefinitions() const;
  // External references: the block flags' bits 4 (a reference) and 8 (an overlay).
  bool isFromExternalReference() const { return (m_blockFlags & 4) != 0; }
  bool isFromOverlayReference() const { return (m_blockFlags & 8) != 0; }
  // What the record keeps beside its entities without filing it: the preview icon's bytes,
  // the insert units, the scaling (0 any, 1 uniform), explodability and the unloaded mark.
  bool hasPreviewIcon() const { return !m_previewIcon.empty(); }
  const std::vector<unsigned char>& getPreviewIcon() const { return m_previewIcon; }
  void setPreviewIcon(const std::vector<unsigned char>& icon) { m_previewIcon = icon; }
  int16_t blockInsertUnits() const { return m_insertUnits; }
  void setBlockInsertUnits(int16_t units) { m_insertUnits = units; }
  int blockScaling() const { return m_blockScaling; }
  void setBlockScaling(int scaling) { m_blockScaling = scaling; }
  bool explodable() const { return m_explodable; }
  void setExplodable(bool on) { m_explodable = on; }
  bool isUnloaded() const { return m_unloaded; }
  void setIsUnloaded(bool on) { m_unloaded = on; }
  // The record's draw order; null without one unless asked to make it.
  OdDbSortentsTablePtr getSortentsTable(bool createIfNotFound = false);

 protected:
  friend class OdDxfIn;
  friend class OdDxfOut;
  friend class OdDbDatabase;
  std::vector<OdDbObjectId> m_entities;
  OdGePoint3d m_origin;
  OdString m_comments, m_pathName;
  int16_t m_blockFlags = 0;
  OdDbHandle m_beginHandle, m_endHandle;  // the BLOCK and ENDBLK marks
  OdString m_beginLayer{"0"};
  std::vector<unsigned char> m_previewIcon;
  int16_t m_insertUnits = 0;
  int m_blockScaling = 0;
  bool m_explodable = true;
  bool m_unloaded = false;
  OdDbSortentsTablePtr m_sortents;
};

// The draw order of one block record: the entities it names come first, in its order, then
// the record's other entities in the order they were appended.
class OdDbSortentsTable : public OdRxObject {
 public:
  static OdRxClass* desc() { return OdRxObject::desc(); }
  explicit OdDbSortentsTable(const OdDbBlockTableRecord* block) : m_block(block) {}
  // Every entity of the block (erased ones left out) in drawing order.
  void getFullDrawOrder(std::vector<OdDbObjectId>& ids) const;
  // The given entities keep the places they hold among themselves, refilled in the order
  // given; an id that is not the block's raises eInvalidInput.
  void setRelativeDrawOrder(const std::vector<OdDbObjectId>& ids);

 private:
  const OdDbBlockTableRecord* m_block;
  std::vector<OdDbObjectId> m_order;
};

// External reference definitions.
namespace OdDbXRefManExt {
// A new block record of the host's block table that refers to the drawing at the path: named
// so, an overlay when asked, open for write. The password is not read.
OdDbBlockTableRecordPtr addNewXRefDefBlock(OdDbDatabase* host, const OdString& path,
                                           const OdString& name, bool overlay,
                                           const OdString& password = OdString());
}  // namespace OdDbXRefManExt

// Layers: the colour is the 62 group (negative when the layer is off) or a true colour.
#define ODDB_LAYER_FIELDS(F, B, S, H)                                                            \
  S("AcDbSymbolTableRecord")                                                                     \
  S("AcDbLayerTableRecord")                                                                      \
  B(2, String, m_getName, false)                                                                 \
  B(70, Int16, m_recordFlags, false)                                                             \
  F(62, Int16, int16_t, colorNumber, setColorNumber_, 7, false)                                  \
  H()                                                                                            \
  F(6, LinetypeName, OdDbObjectId, linetypeObjectId, setLinetypeObjectId, OdDbObjectId(), false) \
  F(290, Bool8, bool, isPlottable, setIsPlottable, true, true)                                   \
  F(370, Int16, OdDb::LineWeight, lineWeight, setLineWeight, OdDb::kLnWtByLwDefault, false)      \
  F(390, HardPointer, OdDbObjectId, plotStyleNameId, setPlotStyleNameId, OdDbObjectId(), true)   \
  F(347, HardPointer, OdDbObjectId, materialId, setMaterialId, OdDbObjectId(), true)
class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord)
  ODDB_DECLARE_FIELDS(ODDB_LAYER_FIELDS)
 public:
  OdCmColor color() const;
  void setColor(const OdCmColor& color);
  bool isOff() const { return m_colorNumber < 0; }
  void setIsOff(bool off);
  bool isFrozen() const { return (m_recordFlags & 1) != 0; }
  void setIsFrozen(bool frozen);
  bool isLocked() const { return (m_recordFlags & 4) != 0; }
  void setIsLocked(bool locked);
  // Frozen in viewports made from now on (bit 2 of the flags).
  bool VPDFLT() const { return (m_recordFlags & 2) != 0; }
  void setVPDFLT(bool frozen);
  bool isHidden() const { return m_hidden; }
  void setIsHidden(bool hidden) { m_hidden = hidden; }
  // The plot style by name; the file holds only the pointer to the name's placeholder.
  OdString plotStyleName() const { return m_plotStyleName; }
  void setPlotStyleName(const OdString& name) { m_plotStyleName = name; }
  // The description, kept as extended data of "AcAecLayerStandard" (an empty 1000 item, then
  // the text); setting it registers the application in the record's database. An empty text
  // removes it.
  OdString description() const;
  void setDescription(const OdString& text);

 protected:
  friend struct OdDbLayerCodec;
  uint32_t m_trueColor = 0;  // 0x00RRGGBB | 0x01000000 when set
  bool m_hidden = false;
  OdString m_plotStyleName;
};

#define ODDB_LINETYPE_FIELDS(F, B, S, H)                           \
  S("AcDbSymbolTableRecord")                                       \
  S("AcDbLinetypeTableRecord")                                     \
  B(2, String, m_getName, false)                                   \
  B(70, Int16, m_recordFlags, false)                               \
  F(3, String, OdString, comments, setComments, OdString(), false) \
  F(72, Int16, int16_t, alignment, setAlignment, 65, false)        \
  H()
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord)
  ODDB_DECLARE_FIELDS(ODDB_LINETYPE_FIELDS)
 public:
  int numDashes() const { return static_cast<int>(m_dashes.size()); }
  // Sets the number of dashes (new ones are zero); eInvalidInput beyond 12.
  void setNumDashes(int count);
  double patternLength() const { return m_patternLength; }
  void setPatternLength(double length) { m_patternLength = length; }
  // Index checks: eInvalidIndex outside the dashes.
  double dashLengthAt(int index) const;
  void setDashLengthAt(int index, double length);
  int shapeNumberAt(int index) const;
  OdDbObjectId shapeStyleAt(int index) const;
  OdGeVector2d shapeOffsetAt(int index) const;
  double shapeScaleAt(int index) const;
  double shapeRotationAt(int index) const;
  OdString textAt(int index) const;
  bool shapeIsUcsOrientedAt(int index) const;
  bool isScaledToFit() const { return m_alignment == 83; }
  void setIsScaledToFit(bool on) { m_alignment = on ? 83 : 65; }
  // A shape number other than 0 makes the dash draw a shape, a text other than the empty one
  // a text (the text wins when both are set); 0 and the empty text make it draw nothing.
  void setShapeNumberAt(int index, int number);
  void setShapeStyleAt(int index, OdDbObjectId style);
  void setShapeOffsetAt(int index, const OdGeVector2d& offset);
  void setShapeScaleAt(int index, double scale);
  void setShapeRotationAt(int index, double rotation);
  void setTextAt(int index, const OdString& text);
  void setShapeIsUcsOrientedAt(int index, bool on);

 protected:
  friend struct OdDbLinetypeCodec;
  struct Dash {
    double length = 0.0;
    int16_t flags = 0;
    int16_t shapeNumber = 0;
    OdDbObjectId style;
    double scale = 1.0, rotation = 0.0;
    OdGeVector2d offset;
    OdString text;
  };
  const Dash& dash(int index) const;
  Dash& dash(int index);
  std::deque<Dash> m_dashes;  // stable addresses: the reader resolves their styles later
  double m_patternLength = 0.0;
};

#define ODDB_TEXTSTYLE_FIELDS(F, B, S, H)                               \
  S("AcDbSymbolTableRecord")                                            \
  S("AcDbTextStyleTableRecord")                                         \
  B(2, String, m_getName, false)                                        \
  B(70, Int16, m_recordFlags, false)                                    \
  F(40, Double, double, textSize, setTextSize, 0.0, false)              \
  F(41, Double, double, xScale, setXScale, 1.0, false)                  \
  F(50, Angle, double, obliquingAngle, setObliquingAngle, 0.0, false)   \
  F(71, Int16, int16_t, generationFlags, setGenerationFlags, 0, false)  \
  F(42, Double, double, priorSize, setPriorSize, 2.5, false)            \
  F(3, String, OdString, fileName, setFileName, OdString("txt"), false) \
  F(4, String, OdString, bigFontFileName, setBigFontFileName, OdString(), false)
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord)
  ODDB_DECLARE_FIELDS(ODDB_TEXTSTYLE_FIELDS)
 public:
  bool isShapeFile() const { return (m_recordFlags & 1) != 0; }
  void setIsShapeFile(bool on);
  bool isVertical() const { return (m_recordFlags & 4) != 0; }
  void setIsVertical(bool on);
  bool isBackwards() const { return (m_generationFlags & 2) != 0; }
  void setIsBackwards(bool on);
  bool isUpsideDown() const { return (m_generationFlags & 4) != 0; }
  void setIsUpsideDown(bool on);
  // The TrueType face of the style, kept as extended data of "ACAD" (1000 the typeface, 1071
  // the flags: pitch and family in bits 0-7, character set in bits 8-15, italic bit 24, bold
  // bit 25). An empty typeface when there is none.
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
};

#define ODDB_NAMED_RECORD_FIELDS(S, B, Sub) \
  S("AcDbSymbolTableRecord")                \
  S(Sub)                                    \
  B(2, String, m_getName, false)            \
  B(70, Int16, m_recordFlags, false)
#define ODDB_REGAPP_FIELDS(F, B, S, H) ODDB_NAMED_RECORD_FIELDS(S, B, "AcDbRegAppTableRecord")
#define ODDB_VIEW_FIELDS(F, B, S, H) ODDB_NAMED_RECORD_FIELDS(S, B, "AcDbViewTableRecord")
#define ODDB_UCS_FIELDS(F, B, S, H) ODDB_NAMED_RECORD_FIELDS(S, B, "AcDbUCSTableRecord")

// Records whose contents beyond the name the bridge reads through the groups the file held.
#define ODDB_DECLARE_NAMED_RECORD(Record, Fields) \
  class Record : public OdDbSymbolTableRecord {   \
    ODRX_DECLARE_MEMBERS(Record)                  \
    ODDB_DECLARE_FIELDS(Fields)                   \
  };
ODDB_DECLARE_NAMED_RECORD(OdDbRegAppTableRecord, ODDB_REGAPP_FIELDS)
ODDB_DECLARE_NAMED_RECORD(OdDbViewTableRecord, ODDB_VIEW_FIELDS)
ODDB_DECLARE_NAMED_RECORD(OdDbUCSTableRecord, ODDB_UCS_FIELDS)

// Viewport records: the tiled model-space views ("*Active" the current one). Angles are
// radians in memory, degrees in the file; the file keeps the width as the aspect ratio
// (width over height). The view mode bits: 1 perspective, 2 front clip, 4 back clip, 8 UCS
// follow, 16 front clip not at the eye. The grid flags: 1 adaptive, 2 subdivision
// restricted, 4 bound to the limits, 8 following the dynamic UCS.
#define ODDB_VPORT_FIELDS(F, B, S, H)                                                          \
  S("AcDbSymbolTableRecord")                                                                   \
  S("AcDbViewportTableRecord")                                                                 \
  B(2, String, m_getName, false)                                                               \
  B(70, Int16, m_recordFlags, false)                                                           \
  F(10, Point2d, OdGePoint2d, lowerLeftCorner, setLowerLeftCorner, OdGePoint2d(0, 0), false)   \
  F(11, Point2d, OdGePoint2d, upperRightCorner, setUpperRightCorner, OdGePoint2d(1, 1), false) \
  F(12, Point2d, OdGePoint2d, centerPoint, setCenterPoint, OdGePoint2d(0, 0), false)           \
  F(13, Point2d, OdGePoint2d, snapBase, setSnapBase, OdGePoint2d(0, 0), false)                 \
  F(14, Point2d, OdGePoint2d, snapIncrements, setSnapIncrements, OdGePoint2d(0.5, 0.5), false) \
  F(15, Point2d, OdGePoint2d, gridIncrements, setGridIncrements, OdGePoint2d(0.5, 0.5), false) \
  F(16, Vector3d, OdGeVector3d, viewDirection, setViewDirection, OdGeVector3d(0, 0, 1), false) \
  F(17, Point3d, OdGePoint3d, target, setTarget, OdGePoint3d(0, 0, 0), false)                  \
  F(40, Double, double, height, setHeight, 1.0, false)                                         \
  F(41, Double, double, aspectRatio, setAspectRatio, 1.0, false)                               \
  F(42, Double, double, lensLength, setLensLength, 50.0, false)                                \
  F(43, Double, double, frontClipDistance, setFrontClipDistance, 0.0, false)                   \
  F(44, Double, double, backClipDistance, setBackClipDistance, 0.0, false)                     \
  F(50, Angle, double, snapAngle, setSnapAngle, 0.0, false)                                    \
  F(51, Angle, double, viewTwist, setViewTwist, 0.0, false)                                    \
  F(71, Int16, int16_t, viewMode, setViewMode, 0, false)                                       \
  F(72, Int16, int16_t, circleSides, setCircleSides, 1000, false)                              \
  F(73, Int16, int16_t, fastZoomFlag, setFastZoomFlag, 1, false)                               \
  F(74, Int16, int16_t, iconFlags, setIconFlags, 3, false)                                     \
  F(75, Int16, int16_t, snapFlag, setSnapFlag, 0, false)                                       \
  F(76, Int16, int16_t, gridFlag, setGridFlag, 0, false)                                       \
  F(77, Int16, int16_t, snapStyle, setSnapStyle, 0, false)                                     \
  F(78, Int16, int16_t, snapPair, setSnapPair, 0, false)                                       \
  F(281, Int16, int16_t, renderModeValue, setRenderModeValue, 0, false)                        \
  F(65, Int16, int16_t, ucsPerViewport, setUcsPerViewport, 1, false)                           \
  F(110, Point3d, OdGePoint3d, ucsOrigin, setUcsOrigin, OdGePoint3d(0, 0, 0), false)           \
  F(111, Vector3d, OdGeVector3d, ucsXAxis, setUcsXAxis, OdGeVector3d(1, 0, 0), false)          \
  F(112, Vector3d, OdGeVector3d, ucsYAxis, setUcsYAxis, OdGeVector3d(0, 1, 0), false)          \
  F(146, Double, double, elevation, setElevation, 0.0, false)                                  \
  F(60, Int16, int16_t, gridFlags, setGridFlags, 0, false)                                     \
  F(61, Int16, int16_t, gridMajor, setGridMajor, 5, false)                                     \
  F(292, Bool8, bool, isDefaultLightingOn, setDefaultLightingOn, true, false)                  \
  F(282, Int16, int16_t, defaultLightingType, setDefaultLightingType, 1, false)                \
  F(141, Double, double, brightness, setBrightness, 0.0, false)                                \
  F(142, Double, double, contrast, setContrast, 0.0, false)
class OdDbViewportTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbViewportTableRecord)
  ODDB_DECLARE_FIELDS(ODDB_VPORT_FIELDS)
 public:
  // The width through the aspect ratio: a height of 0 keeps the width as the ratio.
  double width() const { return m_height != 0.0 ? m_height * m_aspectRatio : m_aspectRatio; }
  void setWidth(double value) { setAspectRatio(m_height != 0.0 ? value / m_height : value); }
  bool perspectiveEnabled() const { return viewModeBit(1); }
  void setPerspectiveEnabled(bool on) { setViewModeBit(1, on); }
  bool frontClipEnabled() const { return viewModeBit(2); }
  void setFrontClipEnabled(bool on) { setViewModeBit(2, on); }
  bool backClipEnabled() const { return viewModeBit(4); }
  void setBackClipEnabled(bool on) { setViewModeBit(4, on); }
  bool ucsFollowMode() const { return viewModeBit(8); }
  void setUcsFollowMode(bool on) { setViewModeBit(8, on); }
  bool frontClipAtEye() const { return !viewModeBit(16); }
  void setFrontClipAtEye(bool on) { setViewModeBit(16, !on); }
  bool fastZoomsEnabled() const { return m_fastZoomFlag != 0; }
  void setFastZoomsEnabled(bool on) { setFastZoomFlag(on ? 1 : 0); }
  bool iconEnabled() const { return (m_iconFlags & 1) != 0; }
  void setIconEnabled(bool on) { setIconFlags(Bit(m_iconFlags, 1, on)); }
  bool iconAtOrigin() const { return (m_iconFlags & 2) != 0; }
  void setIconAtOrigin(bool on) { setIconFlags(Bit(m_iconFlags, 2, on)); }
  bool snapEnabled() const { return m_snapFlag != 0; }
  void setSnapEnabled(bool on) { setSnapFlag(on ? 1 : 0); }
  bool gridEnabled() const { return m_gridFlag != 0; }
  void setGridEnabled(bool on) { setGridFlag(on ? 1 : 0); }
  bool isGridAdaptive() const { return (m_gridFlags & 1) != 0; }
  void setGridAdaptive(bool on) { setGridFlags(Bit(m_gridFlags, 1, on)); }
  bool isGridSubdivisionRestricted() const { return (m_gridFlags & 2) != 0; }
  void setGridSubdivisionRestricted(bool on) { setGridFlags(Bit(m_gridFlags, 2, on)); }
  bool isGridBoundToLimits() const { return (m_gridFlags & 4) != 0; }
  void setGridBoundToLimits(bool on) { setGridFlags(Bit(m_gridFlags, 4, on)); }
  bool isGridFollow() const { return (m_gridFlags & 8) != 0; }
  void setGridFollow(bool on) { setGridFlags(Bit(m_gridFlags, 8, on)); }
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
    origin = m_ucsOrigin;
    xAxis = m_ucsXAxis;
    yAxis = m_ucsYAxis;
  }
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
    setUcsOrigin(origin);
    setUcsXAxis(xAxis);
    setUcsYAxis(yAxis);
  }

 private:
  static int16_t Bit(int16_t flags, int bit, bool on) {
    return static_cast<int16_t>(on ? (flags | bit) : (flags & ~bit));
  }
  bool viewModeBit(int bit) const { return (m_viewMode & bit) != 0; }
  void setViewModeBit(int bit, bool on) { setViewMode(Bit(m_viewMode, bit, on)); }
};

// Dimension styles: the dimension variables in the order of their group codes. The setters of
// the variables with a range refuse values outside it (eInvalidInput); those members are the
// B entries. Arrow blocks, the text style and the linetypes are pointers to their records.
#define ODDB_DIMSTYLE_FIELDS(F, B, S, H)                                           \
  S("AcDbSymbolTableRecord")                                                       \
  S("AcDbDimStyleTableRecord")                                                     \
  B(2, String, m_getName, false)                                                   \
  B(70, Int16, m_recordFlags, false)                                               \
  F(3, String, OdString, dimpost, setDimpost, OdString(), false)                   \
  F(4, String, OdString, dimapost, setDimapost, OdString(), false)                 \
  F(40, Double, double, dimscale, setDimscale, 1.0, false)                         \
  F(41, Double, double, dimasz, setDimasz, 0.18, false)                            \
  F(42, Double, double, dimexo, setDimexo, 0.0625, false)                          \
  F(43, Double, double, dimdli, setDimdli, 0.38, false)                            \
  F(44, Double, double, dimexe, setDimexe, 0.18, false)                            \
  F(45, Double, double, dimrnd, setDimrnd, 0.0, false)                             \
  F(46, Double, double, dimdle, setDimdle, 0.0, false)                             \
  F(47, Double, double, dimtp, setDimtp, 0.0, false)                               \
  F(48, Double, double, dimtm, setDimtm, 0.0, false)                               \
  B(49, Double, m_dimfxl, false)                                                   \
  B(140, Double, m_dimtxt, false)                                                  \
  F(141, Double, double, dimcen, setDimcen, 0.09, false)                           \
  F(142, Double, double, dimtsz, setDimtsz, 0.0, false)                            \
  F(143, Double, double, dimaltf, setDimaltf, 25.4, false)                         \
  F(144, Double, double, dimlfac, setDimlfac, 1.0, false)                          \
  F(145, Double, double, dimtvp, setDimtvp, 0.0, false)                            \
  F(146, Double, double, dimtfac, setDimtfac, 1.0, false)                          \
  F(147, Double, double, dimgap, setDimgap, 0.09, false)                           \
  F(148, Double, double, dimaltrnd, setDimaltrnd, 0.0, false)                      \
  F(71, Bool, bool, dimtol, setDimtol, false, false)                               \
  F(72, Bool, bool, dimlim, setDimlim, false, false)                               \
  F(73, Bool, bool, dimtih, setDimtih, true, false)                                \
  F(74, Bool, bool, dimtoh, setDimtoh, true, false)                                \
  F(75, Bool, bool, dimse1, setDimse1, false, false)                               \
  F(76, Bool, bool, dimse2, setDimse2, false, false)                               \
  F(77, Int16, int16_t, dimtad, setDimtad, 0, false)                               \
  B(78, Int16, m_dimzin, false)                                                    \
  F(79, Int16, int16_t, dimazin, setDimazin, 0, false)                             \
  B(90, Int32, m_dimarcsym, false)                                                 \
  F(170, Bool, bool, dimalt, setDimalt, false, false)                              \
  F(171, Int16, int16_t, dimaltd, setDimaltd, 2, false)                            \
  F(172, Bool, bool, dimtofl, setDimtofl, false, false)                            \
  F(173, Bool, bool, dimsah, setDimsah, false, false)                              \
  F(174, Bool, bool, dimtix, setDimtix, false, false)                              \
  F(175, Bool, bool, dimsoxd, setDimsoxd, false, false)                            \
  F(176, Int16, int16_t, dimclrdIndex, setDimclrdIndex, 0, false)                  \
  F(177, Int16, int16_t, dimclreIndex, setDimclreIndex, 0, false)                  \
  F(178, Int16, int16_t, dimclrtIndex, setDimclrtIndex, 0, false)                  \
  B(179, Int16, m_dimadec, false)                                                  \
  F(271, Int16, int16_t, dimdec, setDimdec, 4, false)                              \
  F(272, Int16, int16_t, dimtdec, setDimtdec, 4, false)                            \
  F(273, Int16, int16_t, dimaltu, setDimaltu, 2, false)                            \
  F(274, Int16, int16_t, dimalttd, setDimalttd, 2, false)                          \
  F(275, Int16, int16_t, dimaunit, setDimaunit, 0, false)                          \
  F(276, Int16, int16_t, dimfrac, setDimfrac, 0, false)                            \
  F(277, Int16, int16_t, dimlunit, setDimlunit, 2, false)                          \
  F(278, Int16, int16_t, dimdsep, setDimdsep, 46, false)                           \
  F(279, Int16, int16_t, dimtmove, setDimtmove, 0, false)                          \
  F(280, Int16, int16_t, dimjust, setDimjust, 0, false)                            \
  F(281, Bool8, bool, dimsd1, setDimsd1, false, false)                             \
  F(282, Bool8, bool, dimsd2, setDimsd2, false, false)                             \
  F(283, Int16, int16_t, dimtolj, setDimtolj, 1, false)                            \
  B(284, Int16, m_dimtzin, false)                                                  \
  F(285, Int16, int16_t, dimaltz, setDimaltz, 0, false)                            \
  F(286, Int16, int16_t, dimalttz, setDimalttz, 0, false)                          \
  F(288, Bool8, bool, dimupt, setDimupt, false, false)                             \
  F(289, Int16, int16_t, dimatfit, setDimatfit, 3, false)                          \
  F(290, Bool8, bool, dimfxlon, setDimfxlon, false, false)                         \
  F(340, HardPointer, OdDbObjectId, dimtxsty, setDimtxsty, OdDbObjectId(), true)   \
  F(341, HardPointer, OdDbObjectId, dimldrblk, setDimldrblk, OdDbObjectId(), true) \
  F(342, HardPointer, OdDbObjectId, dimblk, setDimblk, OdDbObjectId(), true)       \
  F(343, HardPointer, OdDbObjectId, dimblk1, setDimblk1, OdDbObjectId(), true)     \
  F(344, HardPointer, OdDbObjectId, dimblk2, setDimblk2, OdDbObjectId(), true)     \
  F(345, HardPointer, OdDbObjectId, dimltype, setDimltype, OdDbObjectId(), true)   \
  F(346, HardPointer, OdDbObjectId, dimltex1, setDimltex1, OdDbObjectId(), true)   \
  F(347, HardPointer, OdDbObjectId, dimltex2, setDimltex2, OdDbObjectId(), true)   \
  F(371, Int16, OdDb::LineWeight, dimlwd, setDimlwd, OdDb::kLnWtByBlock, false)    \
  F(372, Int16, OdDb::LineWeight, dimlwe, setDimlwe, OdDb::kLnWtByBlock, false)
class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbDimStyleTableRecord)
  ODDB_DECLARE_FIELDS(ODDB_DIMSTYLE_FIELDS)
 public:
  // Colours go by index in the file: 0 by block, 256 by layer.
  static OdCmColor IndexColorOf(int16_t index) { return IndexColor(index); }
  OdCmColor dimclrd() const { return IndexColor(m_dimclrdIndex); }
  void setDimclrd(const OdCmColor& color) { m_dimclrdIndex = ColorIndex(color); }
  OdCmColor dimclre() const { return IndexColor(m_dimclreIndex); }
  void setDimclre(const OdCmColor& color) { m_dimclreIndex = ColorIndex(color); }
  OdCmColor dimclrt() const { return IndexColor(m_dimclrtIndex); }
  void setDimclrt(const OdCmColor& color) { m_dimclrtIndex = ColorIndex(color); }
  // The arrow by name: the block record of the name, made (empty) when the database has none;
  // the empty name is the default arrow. eNotInDatabase for a record outside a database.
  void setDimblk(const OdString& name) { m_dimblk = arrowBlock(name); }
  void setDimblk1(const OdString& name) { m_dimblk1 = arrowBlock(name); }
  void setDimblk2(const OdString& name) { m_dimblk2 = arrowBlock(name); }
  void setDimldrblk(const OdString& name) { m_dimldrblk = arrowBlock(name); }

  // Ranges: DIMADEC -1 to 8, DIMZIN and DIMTZIN 0 to 15, DIMARCSYM 0 to 2, DIMTXT and DIMFXL
  // not negative.
  int16_t dimadec() const { return m_dimadec; }
  void setDimadec(int value);
  double dimtxt() const { return m_dimtxt; }
  void setDimtxt(double value);
  int16_t dimzin() const { return m_dimzin; }
  void setDimzin(int value);
  int16_t dimtzin() const { return m_dimtzin; }
  void setDimtzin(int value);
  double dimfxl() const { return m_dimfxl; }
  void setDimfxl(double value);
  int32_t dimarcsym() const { return m_dimarcsym; }
  void setDimarcsym(int value);

 protected:
  static OdCmColor IndexColor(int16_t index);
  static int16_t ColorIndex(const OdCmColor& color);
  OdDbObjectId arrowBlock(const OdString& name) const;
  int16_t m_dimadec = 0;
  double m_dimtxt = 0.18;
  int16_t m_dimzin = 0;
  int16_t m_dimtzin = 0;
  double m_dimfxl = 1.0;
  int32_t m_dimarcsym = 0;
};

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
