#pragma once
// Symbol tables and their records. A table keeps its records in the order they were added and
// finds them by name without regard to ASCII case; its iterators skip erased records unless
// asked not to.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbEntities.h"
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
};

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

 protected:
  friend struct OdDbLayerCodec;
  uint32_t m_trueColor = 0;  // 0x00RRGGBB | 0x01000000 when set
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
#define ODDB_DIMSTYLE_FIELDS(F, B, S, H) ODDB_NAMED_RECORD_FIELDS(S, B, "AcDbDimStyleTableRecord")
#define ODDB_VIEW_FIELDS(F, B, S, H) ODDB_NAMED_RECORD_FIELDS(S, B, "AcDbViewTableRecord")
#define ODDB_VPORT_FIELDS(F, B, S, H) ODDB_NAMED_RECORD_FIELDS(S, B, "AcDbViewportTableRecord")
#define ODDB_UCS_FIELDS(F, B, S, H) ODDB_NAMED_RECORD_FIELDS(S, B, "AcDbUCSTableRecord")

// Records whose contents beyond the name the bridge reads through the groups the file held.
#define ODDB_DECLARE_NAMED_RECORD(Record, Fields) \
  class Record : public OdDbSymbolTableRecord {   \
    ODRX_DECLARE_MEMBERS(Record)                  \
    ODDB_DECLARE_FIELDS(Fields)                   \
  };
ODDB_DECLARE_NAMED_RECORD(OdDbRegAppTableRecord, ODDB_REGAPP_FIELDS)
ODDB_DECLARE_NAMED_RECORD(OdDbDimStyleTableRecord, ODDB_DIMSTYLE_FIELDS)
ODDB_DECLARE_NAMED_RECORD(OdDbViewTableRecord, ODDB_VIEW_FIELDS)
ODDB_DECLARE_NAMED_RECORD(OdDbViewportTableRecord, ODDB_VPORT_FIELDS)
ODDB_DECLARE_NAMED_RECORD(OdDbUCSTableRecord, ODDB_UCS_FIELDS)

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
