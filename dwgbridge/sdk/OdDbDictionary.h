#pragma once
// Dictionaries (named entries in key order) and extension records (result-buffer chains).
#include <map>
#include <string>

#include "dwgbridge/sdk/OdDbObject.h"
#include "dwgbridge/sdk/OdEnumValue.h"

class OdDbDictionary;
using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
class OdDbDictionaryIterator;
using OdDbDictionaryIteratorPtr = OdSmartPtr<OdDbDictionaryIterator>;

namespace OdDb {
enum DuplicateRecordCloning {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5
};
}

#define ODDB_DICTIONARY_FIELDS(F, B, S, H)                                        \
  S("AcDbDictionary")                                                             \
  F(280, Bool8, bool, isTreatElementsAsHard, setTreatElementsAsHard, false, true) \
  F(281, Int16, int16_t, mergeStyleValue, setMergeStyleValue, 1, false)           \
  H()
class OdDbDictionary : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbDictionary)
  ODDB_DECLARE_FIELDS(ODDB_DICTIONARY_FIELDS)
 public:
  OdDbObjectId getAt(const OdString& name) const;
  OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;
  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  bool has(OdDbObjectId id) const;
  // Sets the entry: the object joins the dictionary's database when it is not in one, and the
  // dictionary owns it; an entry of the name is replaced. eSelfReference for the dictionary
  // itself; eAlreadyInDb for an object another container owns.
  OdDbObjectId setAt(const OdString& name, OdDbObject* object);
  bool remove(const OdString& name);
  OdString nameAt(OdDbObjectId id) const;
  unsigned numEntries() const { return static_cast<unsigned>(m_entries.size()); }
  OdDbDictionaryIteratorPtr newIterator() const;
  OdDb::DuplicateRecordCloning mergeStyle() const {
    // The stored number as the file gave it; one outside the enumeration gives the default.
    return OdEnumValue(m_mergeStyleValue, OdDb::kDrcNotApplicable, OdDb::kDrcUnmangleName,
                       OdDb::kDrcIgnore);
  }
  void setMergeStyle(OdDb::DuplicateRecordCloning style) {
    m_mergeStyleValue = static_cast<int16_t>(style);
  }

 protected:
  friend struct OdDbDictionaryCodec;
  friend class OdDxfIn;
  struct Entry {
    OdString name;
    OdDbObjectId id;
  };
  std::map<std::string, Entry> m_entries;  // lower-cased UTF-8 key
};

class OdDbDictionaryIterator : public OdRxObject {
 public:
  static OdRxClass* desc() { return OdRxObject::desc(); }
  explicit OdDbDictionaryIterator(std::vector<std::pair<OdString, OdDbObjectId>> entries)
      : m_entries(std::move(entries)) {}
  bool done() const { return m_pos >= m_entries.size(); }
  bool next() {
    if (!done()) ++m_pos;
    return !done();
  }
  OdString name() const { return done() ? OdString() : m_entries[m_pos].first; }
  OdDbObjectId objectId() const { return done() ? OdDbObjectId() : m_entries[m_pos].second; }
  OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead) const;

 private:
  std::vector<std::pair<OdString, OdDbObjectId>> m_entries;
  std::size_t m_pos = 0;
};

#define ODDB_XRECORD_FIELDS(F, B, S, H)                        \
  S("AcDbXrecord")                                             \
  F(280, Int16, int16_t, cloningFlag, setCloningFlag, 1, true) \
  H()
class OdDbXrecord : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbXrecord)
  ODDB_DECLARE_FIELDS(ODDB_XRECORD_FIELDS)
 public:
  // A copy of the data; null when there is none.
  OdResBufPtr rbChain() const;
  void setFromRbChain(const OdResBuf* chain);

 protected:
  friend struct OdDbXrecordCodec;
  OdResBufPtr m_data;
};
using OdDbXrecordPtr = OdSmartPtr<OdDbXrecord>;
