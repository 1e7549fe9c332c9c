#pragma once
// Layers: the default colour, linetype and line weight of their entities, their on, frozen,
// locked and plottable state, a brightness, and extended data of their own per application.
// A layer notes when a change alters the picture, so that its close can ask for a redraw.
#include <cstdint>
#include <map>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/QyCmColor.h"

struct resbuf;
class QyDbDatabase;
class QyDbLayerTableRecord;

class QyDbLayerTableIterator : public QyDbSymbolTableIterator {
 public:
  Qycore::ErrorStatus getRecord(QyDbLayerTableRecord*& record, QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;

 private:
  friend class QyDbLayerTable;
  using QyDbSymbolTableIterator::QyDbSymbolTableIterator;
};

class QyDbLayerTable : public QyDbSymbolTable {
  QYRX_DECLARE_MEMBERS(QyDbLayerTable)
 public:
  ~QyDbLayerTable() override = default;
  using QyDbSymbolTable::getAt;
  using QyDbSymbolTable::newIterator;
  // A record without a linetype gets the database's "Continuous" (when there is one), then
  // the table's add.
  Qycore::ErrorStatus add(QyDbLayerTableRecord* record);
  Qycore::ErrorStatus add(QyDbObjectId& id, QyDbLayerTableRecord* record);
  // 22 unknown name, 80 erased, then the open status (46 another class, 83 open for write).
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbLayerTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  Qycore::ErrorStatus newIterator(QyDbLayerTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;
};

class QyDbLayerTableRecordImp {
 public:
  enum StateBit : int32_t { kFrozen = 0x1, kOff = 0x2, kLocked = 0x4 };

  explicit QyDbLayerTableRecordImp(QyDbLayerTableRecord* owner);
  QyDbLayerTableRecordImp(const QyDbLayerTableRecordImp&) = delete;
  QyDbLayerTableRecordImp& operator=(const QyDbLayerTableRecordImp&) = delete;
  // Frees the extended data chains.
  virtual ~QyDbLayerTableRecordImp();

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  bool displayChanged() const { return m_displayChanged != 0; }
  void ClearDisplayChanged() { m_displayChanged = 0; }
  // The layer's linetype, read without the record's read check by those holding it open.
  const QyDbObjectId& linetype() const { return m_linetype; }
  uint32_t displayRgb() const { return m_displayRgb; }
  int32_t displayLineWeight() const { return m_displayLineWeight; }
  // The display cells that drawn entities follow by reference: whether the layer is on (1 or
  // 0), its colour (0x00RRGGBB), its line weight (0 or more) and its dimming (255 minus the
  // brightness).
  const int32_t* onCell() const { return &m_isOn; }
  const uint32_t* colorCell() const { return &m_displayRgb; }
  const int32_t* lineWeightCell() const { return &m_displayLineWeight; }
  const uint8_t* dimmingCell() const { return &m_dimming; }

  // The value rules of the setters, shared by reading.
  void SetState(int32_t bit, bool on);
  void SetColor(const QyCmColor& color);
  void SetLineWeight(int32_t weight);
  void SetBright(int bright);
  void ClearXData();

 private:
  friend class QyDbLayerTableRecord;
  friend class QyDbLayerTable;
  QyDbLayerTableRecord* m_owner;
  int32_t m_flags = 0;
  QyCmColor m_color;
  int32_t m_lineWeight = 0;
  QyDbObjectId m_linetype;
  uint32_t m_displayRgb = 0xFFFFFF;
  int32_t m_displayLineWeight = 0;
  int32_t m_isOn = 1;
  uint8_t m_dimming = 0;
  uint8_t m_displayChanged = 0;
  uint8_t m_frozenInNewViewports = 0;
  uint8_t m_plottable = 1;
  CString m_plotStyleName;
  CString m_description;
  uint8_t m_hidden = 0;
  uint8_t m_reconciled = 0;
  std::map<CString, resbuf*> m_xdata;
};

class QyDbLayerTableRecord : public QyDbSymbolTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbLayerTableRecord)
 public:
  QyDbLayerTableRecord();
  ~QyDbLayerTableRecord() override;

  bool isFrozen() const;
  Qycore::ErrorStatus setIsFrozen(bool on);
  bool isOff() const;
  void setIsOff(bool on);
  bool isLocked() const;
  void setIsLocked(bool on);
  QyCmColor color() const;
  // A colour by layer or by block is kept as white by colour.
  void setColor(const QyCmColor& color);
  // Never below 110.
  unsigned char bright() const;
  void setBright(unsigned char bright);
  bool VPDFLT() const;
  void setVPDFLT(bool on);
  bool isPlottable() const;
  Qycore::ErrorStatus setIsPlottable(bool on);
  QyDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(QyDbObjectId id);
  int32_t lineWeight() const;
  Qycore::ErrorStatus setLineWeight(int32_t weight);
  // A copy from the C heap the caller frees (empty when there is none), or the buffer.
  TCHAR* plotStyleName() const;
  const TCHAR* plotStyleNameConst() const;
  Qycore::ErrorStatus setPlotStyleName(LPCTSTR name);
  TCHAR* description() const;
  const TCHAR* descriptionConst() const;
  Qycore::ErrorStatus setDescription(LPCTSTR text);
  bool isHidden() const;
  Qycore::ErrorStatus setIsHidden(bool on);
  bool isReconciled() const;
  Qycore::ErrorStatus setIsReconciled(bool on);
  // The chain must start with a named application item (1001): 3 otherwise. Each
  // application's group replaces that application's data; a group of the name alone removes
  // it.
  Qycore::ErrorStatus setXData(const resbuf* chain);
  // A copy of the application's data, or of all applications' in name order for a null or
  // empty name; null when there is none. The caller frees it (Kv::qyutRelRb).
  resbuf* xData(LPCTSTR application) const;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // As a record's clone, added through the layer table (names are not renumbered); the
  // layer's linetype follows into the destination's linetype table.
  Qycore::ErrorStatus deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                bool isPrimary = true) const override;
  // The record's close clears the display-changed mark.
  void objectClose(const QyDbObject* object) override;

  QyDbLayerTableRecordImp* layerImp() const { return m_layerImp; }

 private:
  QyDbLayerTableRecordImp* m_layerImp;
};
