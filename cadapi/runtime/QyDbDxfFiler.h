#pragma once
// The tagged filer interface: every item goes with a group code. The library declares it so
// that classes can offer tagged filing, but implements no such filer itself: objects answer
// their tagged-filing calls as not supported without touching the filer. A concrete filer
// implements every pure operation; the few with bodies say "nothing here" by default.
// The class takes part in the class tree but is not registered at start-up: desc() stays null
// and cast() yields null until its rxInit runs.
#include <cstdint>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "cadapi/runtime/QyRxObject.h"
#include "geometry/api/QyGeScale3d.h"
#include "kernel/core/KvKernelGeometry.h"

class QyDbDxfFiler : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDxfFiler)
 public:
  // The precision a real is written with when the caller names none: the filer's own.
  static constexpr int kDfltPrec = -1;

  QyDbDxfFiler() = default;
  QyDbDxfFiler(const QyDbDxfFiler&) = delete;
  QyDbDxfFiler& operator=(const QyDbDxfFiler&) = delete;
  ~QyDbDxfFiler() override = default;

  // The filer's state: its kind, its status and the database it files for.
  virtual QyDb::FilerType filerType() const = 0;
  virtual Qycore::ErrorStatus filerStatus() const = 0;
  virtual void resetFilerStatus() = 0;
  virtual QyDbDatabase* database() const = 0;
  virtual Qycore::ErrorStatus rewindFiler() = 0;

  // One writer per value type; the group code comes first.
  virtual Qycore::ErrorStatus writeObjectId(short groupCode, const QyDbObjectId& value) = 0;
  virtual Qycore::ErrorStatus writeChar(short groupCode, TCHAR value) = 0;
  virtual Qycore::ErrorStatus writeString(short groupCode, const TCHAR* value) = 0;
  virtual Qycore::ErrorStatus writeBChunk(short groupCode, const qds_binary& value) = 0;
  virtual Qycore::ErrorStatus writeHandle(short groupCode, const QyDbHandle& value) = 0;
  virtual Qycore::ErrorStatus writeInt32(short groupCode, int32_t value) = 0;
  virtual Qycore::ErrorStatus writeInt16(short groupCode, int16_t value) = 0;
  virtual Qycore::ErrorStatus writeUInt32(short groupCode, uint32_t value) = 0;
  virtual Qycore::ErrorStatus writeUInt16(short groupCode, uint16_t value) = 0;
  virtual Qycore::ErrorStatus writeUInt8(short groupCode, uint8_t value) = 0;
  virtual Qycore::ErrorStatus writeBool(short groupCode, bool value) = 0;
  virtual Qycore::ErrorStatus writeInt8(short groupCode, int8_t value) = 0;
  // Reals and tuples of reals, with the number of decimals to keep (kDfltPrec: the filer's).
  virtual Qycore::ErrorStatus writeDouble(short groupCode, double value, int precision) = 0;
  virtual Qycore::ErrorStatus writePoint2d(short groupCode, const QyGePoint2d& value,
                                           int precision) = 0;
  virtual Qycore::ErrorStatus writePoint3d(short groupCode, const QyGePoint3d& value,
                                           int precision) = 0;
  virtual Qycore::ErrorStatus writeVector2d(short groupCode, const QyGeVector2d& value,
                                            int precision) = 0;
  virtual Qycore::ErrorStatus writeVector3d(short groupCode, const QyGeVector3d& value,
                                            int precision) = 0;
  virtual Qycore::ErrorStatus writeScale3d(short groupCode, const QyGeScale3d& value,
                                           int precision) = 0;
  // An angle in radians, written as the filer's angle unit.
  virtual Qycore::ErrorStatus writeAngle(short groupCode, double value, int precision) = 0;
  // A whole item as a node: its result type is the group code. readItem fills the caller's
  // node (a text or byte buffer it receives becomes the caller's).
  virtual Qycore::ErrorStatus readItem(resbuf* item) = 0;
  virtual Qycore::ErrorStatus writeItem(const resbuf& item) = 0;
  // Whether the filer keeps items that hold their default value; the error state.
  virtual bool includesDefaultValues() const = 0;
  virtual Qycore::ErrorStatus setError(Qycore::ErrorStatus status, const TCHAR* message) = 0;
  virtual const TCHAR* errorMessage() const = 0;

  // Operations a concrete filer may take over; the defaults do nothing.
  virtual Qycore::ErrorStatus pushBackItem();
  virtual Qycore::ErrorStatus writeEmbeddedObjectStart();
  virtual bool atEOF();
  virtual bool atSubclassData(const TCHAR* className);
  virtual bool atExtendedData();
  virtual bool atEndOfObject();
  virtual bool atEmbeddedObjectStart();
  virtual void haltAtClassBoundries(bool halt);

  // Forwarders to the writer of the value's type, so that a concrete filer's writer is reached.
  // A class that overrides writeItem(const resbuf&) brings these back with a using-declaration.
  Qycore::ErrorStatus writeItem(short groupCode, const QyDbObjectId& value) {
    return writeObjectId(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, TCHAR value) {
    return writeChar(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const TCHAR* value) {
    return writeString(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const qds_binary& value) {
    return writeBChunk(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const QyDbHandle& value) {
    return writeHandle(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, int32_t value) {
    return writeInt32(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, int16_t value) {
    return writeInt16(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, uint32_t value) {
    return writeUInt32(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, uint16_t value) {
    return writeUInt16(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, uint8_t value) {
    return writeUInt8(groupCode, value);
  }
  Qycore::ErrorStatus writeItem(short groupCode, bool value) { return writeBool(groupCode, value); }
  Qycore::ErrorStatus writeItem(short groupCode, double value, int precision = kDfltPrec) {
    return writeDouble(groupCode, value, precision);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const QyGePoint2d& value,
                                int precision = kDfltPrec) {
    return writePoint2d(groupCode, value, precision);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const QyGePoint3d& value,
                                int precision = kDfltPrec) {
    return writePoint3d(groupCode, value, precision);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const QyGeVector2d& value,
                                int precision = kDfltPrec) {
    return writeVector2d(groupCode, value, precision);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const QyGeVector3d& value,
                                int precision = kDfltPrec) {
    return writeVector3d(groupCode, value, precision);
  }
  Qycore::ErrorStatus writeItem(short groupCode, const QyGeScale3d& value,
                                int precision = kDfltPrec) {
    return writeScale3d(groupCode, value, precision);
  }
};
