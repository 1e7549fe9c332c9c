#pragma once
// Text styles: the fonts of text (a shape font with an optional big font for Asian
// characters, or a TrueType face) and its default height, width factor, obliquing and
// mirroring.
#include <cstdint>
#include <string>

#include "cadapi/database/QyDbSymbolTable.h"

class QyDbTextStyleTableRecord;

class QyDbTextStyleTableIterator : public QyDbSymbolTableIterator {
 public:
  Qycore::ErrorStatus getRecord(QyDbTextStyleTableRecord*& record,
                                QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;

 private:
  friend class QyDbTextStyleTable;
  using QyDbSymbolTableIterator::QyDbSymbolTableIterator;
};

class QyDbTextStyleTable : public QyDbSymbolTable {
  QYRX_DECLARE_MEMBERS(QyDbTextStyleTable)
 public:
  ~QyDbTextStyleTable() override = default;
  using QyDbSymbolTable::getAt;
  using QyDbSymbolTable::newIterator;
  // 22 unknown name, 80 erased, then the open status (46 another class, 83 open for write).
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbTextStyleTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  Qycore::ErrorStatus newIterator(QyDbTextStyleTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;
};

class QyDbTextStyleTableRecordImp {
 public:
  QyDbTextStyleTableRecordImp() = default;
  QyDbTextStyleTableRecordImp(const QyDbTextStyleTableRecordImp&) = delete;
  QyDbTextStyleTableRecordImp& operator=(const QyDbTextStyleTableRecordImp&) = delete;
  virtual ~QyDbTextStyleTableRecordImp() = default;

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // The font files of a style the system makes itself, stored without loading them.
  void SetFontFiles(LPCTSTR fileName, LPCTSTR bigFontFileName) {
    m_fileName = fileName != nullptr ? fileName : _T("");
    m_bigFontFileName = bigFontFileName != nullptr ? bigFontFileName : _T("");
  }

  // The filed fields as a table, where they are filed.
  struct FiledFields;

 private:
  friend class QyDbTextStyleTableRecord;
  uint8_t m_isShapeFile = 0;
  uint8_t m_isVertical = 0;
  double m_textSize = 1.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  uint8_t m_flagBits = 0;
  double m_priorSize = 1.0;
  CString m_fileName;
  CString m_bigFontFileName;
  CString m_faceName;
  uint8_t m_bold = 0;
  uint8_t m_italic = 0;
  int32_t m_charset = 0;
  int32_t m_pitchAndFamily = 0;
};

class QyDbTextStyleTableRecord : public QyDbSymbolTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbTextStyleTableRecord)
 public:
  QyDbTextStyleTableRecord();
  ~QyDbTextStyleTableRecord() override;

  bool isShapeFile() const;
  Qycore::ErrorStatus setIsShapeFile(bool on);
  bool isVertical() const;
  Qycore::ErrorStatus setIsVertical(bool on);
  double textSize() const;
  // 3 (and unchanged) for a negative size.
  Qycore::ErrorStatus setTextSize(double size);
  double xScale() const;
  Qycore::ErrorStatus setXScale(double scale);
  double obliquingAngle() const;
  Qycore::ErrorStatus setObliquingAngle(double angle);
  // 2 backwards, 4 upside down.
  unsigned char flagBits() const;
  Qycore::ErrorStatus setFlagBits(unsigned char bits);
  double priorSize() const;
  // 3 (and unchanged) for a negative size.
  Qycore::ErrorStatus setPriorSize(double size);

  // Copies the caller frees (Kv::qyutDelString), or the record's buffers.
  Qycore::ErrorStatus fileName(TCHAR*& name) const;
  Qycore::ErrorStatus fileName(const TCHAR*& name) const;
  Qycore::ErrorStatus bigFontFileName(TCHAR*& name) const;
  Qycore::ErrorStatus bigFontFileName(const TCHAR*& name) const;
  // 3 for a null or empty name, 291 (name unchanged) for a file the font manager cannot load.
  Qycore::ErrorStatus setFileName(LPCTSTR name);
  // A null or empty name clears the big font; 291 (name unchanged) for a file that cannot be
  // loaded or is not a big font.
  Qycore::ErrorStatus setBigFontFileName(LPCTSTR name);

  // The TrueType face and its traits, stored unchecked.
  Qycore::ErrorStatus setFont(LPCTSTR typeface, bool bold, bool italic, int charset,
                              int pitchAndFamily);
  // The face as a copy the caller frees.
  Qycore::ErrorStatus font(TCHAR*& typeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const;
#ifndef KV_SERVER_FAMILY
  // The face in 16-bit characters, kept by the record until the next call; null when empty.
  Qycore::ErrorStatus _font(const unsigned short*& typeface, bool& bold, bool& italic, int& charset,
                            int& pitchAndFamily) const;
#endif

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbTextStyleTableRecordImp* styleImp() const { return m_styleImp; }

 private:
  QyDbTextStyleTableRecordImp* m_styleImp;
#ifndef KV_SERVER_FAMILY
  mutable std::u16string m_utf16Face;
#endif
};
