#pragma once
// Linetypes: a record is drawn solid, resolved by layer or block, or as a repeating pattern of
// dashes, gaps and dots in which an element may carry a text or a shape.
#include <cstdint>
#include <vector>

#include "cadapi/database/QyDbSymbolTable.h"
#include "geometry/api/QyGeVector2d.h"

class QyDbLinetypeTableRecord;

class QyDbLinetypeTableIterator : public QyDbSymbolTableIterator {
 public:
  Qycore::ErrorStatus getRecord(QyDbLinetypeTableRecord*& record,
                                QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;

 private:
  friend class QyDbLinetypeTable;
  using QyDbSymbolTableIterator::QyDbSymbolTableIterator;
};

class QyDbLinetypeTable : public QyDbSymbolTable {
  QYRX_DECLARE_MEMBERS(QyDbLinetypeTable)
 public:
  ~QyDbLinetypeTable() override = default;
  using QyDbSymbolTable::getAt;
  using QyDbSymbolTable::newIterator;
  // 22 unknown name, 80 erased, then the open status (46 another class, 83 open for write).
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbLinetypeTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  Qycore::ErrorStatus newIterator(QyDbLinetypeTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;
};

// One element of a pattern.
struct KvLinetypeElement {
  enum Kind : int32_t { kPlain = 1, kText = 2, kShape = 3 };
  int32_t kind = kPlain;
  double length = 1.0;  // positive a dash, negative a gap, 0 a dot
  CString text;
  QyDbHardPointerId style;
  double scale = 1.0;
  int32_t notUcsOriented = 1;
  double rotation = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  int32_t shapeNumber = 0;
};

// What drawing receives for a patterned linetype.
struct KvLinetypePattern {
  bool simple = true;  // no element carries a text or a shape
  CString comments;
  const std::vector<KvLinetypeElement>* elements = nullptr;
};

class QyDbLinetypeTableRecordImp {
 public:
  enum Kind : int32_t { kPatterned = 0, kByLayer = 1, kByBlock = 2, kContinuous = 3 };

  QyDbLinetypeTableRecordImp() = default;
  QyDbLinetypeTableRecordImp(const QyDbLinetypeTableRecordImp&) = delete;
  QyDbLinetypeTableRecordImp& operator=(const QyDbLinetypeTableRecordImp&) = delete;
  virtual ~QyDbLinetypeTableRecordImp() = default;

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  int32_t kind() const { return m_kind; }
  void setKind(int32_t kind) { m_kind = kind; }
  // False for a kind other than patterned; the simple flag is worked out again first when an
  // element changed its kind since the last query.
  bool GetPattern(KvLinetypePattern& pattern);

  // The filed fields as a table, where they are filed.
  struct FiledFields;

 private:
  friend class QyDbLinetypeTableRecord;
  int32_t m_kind = kContinuous;
  uint8_t m_simple = 1;
  CString m_comments = _T("Continuous");
  std::vector<KvLinetypeElement> m_elements;
  double m_patternLength = 1.0;
  uint8_t m_scaledToFit = 0;
  uint8_t m_patternChanged = 0;
};

class QyDbLinetypeTableRecord : public QyDbSymbolTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbLinetypeTableRecord)
 public:
  QyDbLinetypeTableRecord();
  ~QyDbLinetypeTableRecord() override;

  // A copy the caller frees (Kv::qyutDelString).
  Qycore::ErrorStatus comments(TCHAR*& text) const;
  Qycore::ErrorStatus comments(const TCHAR*& text) const;
  Qycore::ErrorStatus asciiDescription(TCHAR*& text) const { return comments(text); }
  Qycore::ErrorStatus asciiDescription(const TCHAR*& text) const { return comments(text); }
  Qycore::ErrorStatus commentsEx(CString& text) const;
  // 3 (and unchanged) for a null or empty text.
  Qycore::ErrorStatus setComments(LPCTSTR text);
  Qycore::ErrorStatus setAsciiDescription(LPCTSTR text) { return setComments(text); }

  double patternLength() const;
  Qycore::ErrorStatus setPatternLength(double length);
  bool isScaledToFit() const;
  Qycore::ErrorStatus setIsScaledToFit(bool on);

  int numDashes() const;
  // Removes every element; n above 0 makes n plain elements 1, -1, 1 ... of a custom pattern,
  // n of 0 or less a continuous linetype. The same count changes nothing.
  Qycore::ErrorStatus setNumDashes(int count);
  double dashLengthAt(int index) const;
  // 24 for a bad index; the element becomes plain.
  Qycore::ErrorStatus setDashLengthAt(int index, double length);
  QyDbObjectId shapeStyleAt(int index) const;
  Qycore::ErrorStatus setShapeStyleAt(int index, QyDbObjectId id);
  int shapeNumberAt(int index) const;
  Qycore::ErrorStatus setShapeNumberAt(int index, int number);
  QyGeVector2d shapeOffsetAt(int index) const;
  Qycore::ErrorStatus setShapeOffsetAt(int index, const QyGeVector2d& offset);
  double shapeScaleAt(int index) const;
  Qycore::ErrorStatus setShapeScaleAt(int index, double scale);
  bool shapeIsUcsOrientedAt(int index) const;
  Qycore::ErrorStatus setShapeIsUcsOrientedAt(int index, bool on);
  double shapeRotationAt(int index) const;
  Qycore::ErrorStatus setShapeRotationAt(int index, double rotation);
  // 291 (and null) for a bad index or an element without a text.
  Qycore::ErrorStatus textAt(int index, const TCHAR*& text) const;
  // 291 for a bad index or a null or empty text.
  Qycore::ErrorStatus setTextAt(int index, LPCTSTR text);

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbLinetypeTableRecordImp* linetypeImp() const { return m_linetypeImp; }

 private:
  const KvLinetypeElement* ElementAt(int index) const;
  KvLinetypeElement* ElementAt(int index);

  QyDbLinetypeTableRecordImp* m_linetypeImp;
};
