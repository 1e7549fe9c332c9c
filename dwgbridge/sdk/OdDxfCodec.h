#pragma once
// The DXF reader and writer. The reader takes the groups of one object at a time, from a text
// or a binary file alike (OdDxfTagReader), and hands them to the object's field table; every
// count and length in the file is checked against the data left before anything is allocated
// for it, references are resolved once the whole file is read (a missing one, or one to an
// object of the wrong class, becomes the null id) and an object keeps the first owner that
// claims it. A file whose data ends between two groups is read up to the object it ends in,
// which is left out, and the host services hear in which section it was cut. The writer
// writes the text form.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbObject.h"
#include "dwgbridge/sdk/dxftags/OdDxfTagReader.h"

class OdDbHostAppProgressMeter;

class OdDxfIn {
 public:
  OdDxfIn(OdDbDatabase* db, const char* data, std::size_t size);
  void read();
  // The meter hears of the read in kMeterSteps steps of the file's bytes, the limit set first;
  // the caller starts, stops and owns it. Null: no progress is told.
  static constexpr int kMeterSteps = 100;
  void setProgressMeter(OdDbHostAppProgressMeter* meter);

  // Value parsing: eBadDxfFile (naming the line) for text that is not a number of the kind.
  double toDouble(const OdDxfTag& tag) const;
  int32_t toInt32(const OdDxfTag& tag) const;
  int16_t toInt16(const OdDxfTag& tag) const;
  // eBadDxfFile unless the value is of the kind its group code names (groups kept unread).
  void checkKeptValue(const OdDxfTag& tag) const;
  OdString toString(const OdDxfTag& tag) const;
  [[noreturn]] void fail(const OdDxfTag& tag, const std::string& what) const;
  // Tells the database's host services of something the read left out or changed, naming the
  // line; the read goes on.
  void warn(const OdDxfTag& tag, const std::string& what) const;
  // A reference by handle, resolved after the file is read: the id of the object when it
  // exists and its DXF name is expectedDxfName (any object with null), else the null id.
  void deferReference(OdDbObjectId* target, std::string_view handleText,
                      const char* expectedDxfName = nullptr);
  // A linetype named in the file, resolved after the file is read (the null id when the
  // database has none of the name); the holder keeps the target alive until then.
  void deferLinetypeName(OdDbObjectId* target, const OdString& name, OdDbObject* holder);
  // Groups left in the file after the counting group: a count in the file above this is
  // refused before anything is reserved for it. Measured from the group itself, because an
  // object's groups are all gathered before any of them is applied.
  std::size_t groupsLeft(const OdDxfTag& countTag) const;
  int version() const { return m_version; }

 private:
  friend struct OdDxfInDetail;
  struct Pending {
    OdDbObjectId* target;
    uint64_t handle;
    const char* dxfName;
    OdDbObject* holder;  // keeps the target's object alive until resolution
  };
  struct PendingName {
    OdDbObjectId* target;
    OdDbObjectId OdDbDatabase::*table;  // the table is looked up when the file is read
    OdString name;
    OdDbObject* holder;
  };
  bool nextTag(OdDxfTag& tag);
  bool peekTag(OdDxfTag& tag);
  void readHeader();
  void readClasses();
  void readTables();
  void readBlocks();
  void readEntities(OdDbObjectId owner, bool blockSection);
  void readObjects();
  void skipSection();
  // The groups of one object after its 0 group, up to the next 0 group; false when the data
  // ends first (the object may miss groups, and is left out).
  bool collect(std::vector<OdDxfTag>& tags);
  // Notes the object the data ends in, for the report of the cut.
  void leftOut(const std::string& object);
  void reportCut(bool inSection, const std::string& section, const std::string& lastWhole);
  // The vertices or attributes after a polyline or block reference, and the SEQEND closing
  // them; false when the data ends among them.
  struct SequencePart {
    bool end = false;  // the SEQEND
    std::vector<OdDxfTag> tags;
  };
  bool collectSequence(const char* member, std::vector<SequencePart>& parts);
  void readComplex(const std::string& type, const std::vector<OdDxfTag>& tags,
                   const std::vector<SequencePart>& parts,
                   const std::function<void(OdDbEntity*)>& append);
  OdDbObjectPtr parseObject(const std::string& dxfName, const std::vector<OdDxfTag>& tags,
                            OdRxClass* cls);
  void applyFields(OdDbObject* obj, const std::vector<OdDxfTag>& tags);
  OdResBufPtr extendedDataItem(const OdDxfTag& tag);
  void storeField(OdDbObject* obj, const OdDbFieldDef& def, const OdDxfTag& tag);
  void addObject(OdDbObject* obj, OdDbObjectId owner);
  void finish();
  void cutWrongBlockReferences();

  void meterTo(std::size_t position);

  OdDbDatabase* m_db;
  OdDxfTagReader m_tags;
  OdDbHostAppProgressMeter* m_meter = nullptr;
  int m_metered = 0;  // steps told so far
  bool m_havePeek = false;
  OdDxfTag m_peek;
  // The object the data ended in, when it ended before EOF.
  std::string m_cutObject;
  // The writer's version number of $ACADVER (16 for R12 and older).
  int m_version = 0;
  bool m_utf8 = false;
  std::vector<Pending> m_pending;
  std::vector<PendingName> m_pendingNames;
  // Objects of the OBJECTS section and the owner handle each names.
  std::vector<std::pair<OdDbObjectPtr, uint64_t>> m_unhandled;
  std::vector<std::pair<OdDbObject*, std::vector<std::pair<OdString, std::string>>>> m_dictEntries;
  std::vector<std::pair<OdDbObject*, std::string>> m_xdicts;
  // Every object parsed, kept alive until the references noted in it are resolved.
  std::vector<OdDbObjectPtr> m_keep;
  // Handles the reader gave objects the file left without one.
  std::set<uint64_t> m_autoHandles;
  // The handle each object was read with.
  std::unordered_map<const OdDbObject*, uint64_t> m_handles;
  // The owner the object parsed last names (its first 330 group).
  uint64_t m_ownerHandle = 0;
  // Applications that extended data names.
  std::set<std::string> m_apps;
  // Classes by DXF name, as found.
  std::unordered_map<std::string, OdRxClass*> m_classes;
  // Every block reference read.
  std::vector<OdDbBlockReference*> m_references;
};

class OdDxfOut {
 public:
  OdDxfOut(const OdDbDatabase* db, int version);
  std::string run();

  int version() const { return m_version; }
  void write(int code, const char* text);
  void write(int code, const std::string& text) { write(code, text.c_str()); }
  void writeString(int code, const OdString& text);
  void writeDouble(int code, double value);
  void writeInt(int code, long long value);
  void writePoint(int code, const OdGePoint3d& p, int dims = 3);
  void writeHandle(int code, OdDbHandle handle);
  // The handle of the id's object, or "0" for the null id or an object that is not written.
  void writeReference(int code, OdDbObjectId id);
  // The name of the linetype record ("BYLAYER" for the null id).
  void writeLinetypeName(int code, OdDbObjectId id);
  bool isWritten(OdDbObjectId id) const;

 private:
  void header();
  void classes();
  void tables();
  void blocks();
  void entities();
  void objects();
  void objectHead(const OdDbObject* obj, const std::string& dxfName, OdDbHandle owner);
  void fields(const OdDbObject* obj, const OdDbFieldTable* table);
  void entity(const OdDbEntity* ent);
  void xdata(const OdDbObject* obj);
  OdDbHandle newHandle() { return OdDbHandle(m_nextHandle++); }

  const OdDbDatabase* m_db;
  int m_version;
  int m_codePage;
  std::string m_out;
  uint64_t m_nextHandle;
  std::vector<OdDbHandle> m_blockRecordHandles;
};
