#pragma once
// Result-buffer chains: a group code, one value of the kind the code has, and the next item.
// They carry extended data, extension records and header variables.
#include <cstdint>
#include <vector>

#include "dwgbridge/sdk/OdCmColor.h"
#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdRx.h"
#include "dwgbridge/sdk/OdString.h"
#include "dwgbridge/sdk/dxftags/OdDxfCode.h"
#include "geometry/kit/OdGePoint3d.h"

class OdResBuf;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

class OdResBuf : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdResBuf)
  static OdResBufPtr newRb(int restype = 0);
  template <class V>
  static OdResBufPtr newRb(int restype, const V& value) {
    OdResBufPtr rb = newRb(restype);
    rb->setValue(value);
    return rb;
  }

  int restype() const { return m_type; }
  void setRestype(int type) { m_type = type; }
  OdResBufPtr next() const { return m_next; }
  // Sets the next item and gives back this one's former next.
  OdResBufPtr setNext(OdResBufPtr next);
  // The last item of the chain that starts here.
  OdResBufPtr last();
  // Puts rb (a chain) after this item, before this item's former next; gives back rb's last.
  OdResBufPtr insert(OdResBufPtr rb);

  // Typed values: the kind must suit the group code, else eInvalidResBuf.
  bool getBool() const;
  int8_t getInt8() const;
  int16_t getInt16() const;
  int32_t getInt32() const;
  int64_t getInt64() const;
  double getDouble() const;
  const OdGePoint3d& getPoint3d() const;
  const OdString& getString() const;
  const std::vector<uint8_t>& getBinaryChunk() const;
  OdDbHandle getHandle() const;
  OdDbObjectId getObjectId() const;

  void setBool(bool v);
  void setInt8(int8_t v);
  void setInt16(int16_t v);
  void setInt32(int32_t v);
  void setInt64(int64_t v);
  void setDouble(double v);
  void setPoint3d(const OdGePoint3d& v);
  void setString(const OdString& v);
  void setBinaryChunk(std::vector<uint8_t> v);
  void setHandle(OdDbHandle v);
  void setObjectId(OdDbObjectId v);
  // A colour item (the CAD API hands colour indices over as such): the colour's word.
  OdCmEntityColor getColor() const { return OdCmEntityColor(static_cast<uint32_t>(m_int)); }
  void setColor(const OdCmEntityColor& v) {
    m_int = v.color();
    m_hasValue = true;
  }
  // The reader fills a reference here once the whole file is read.
  OdDbObjectId& objectIdSlot() {
    m_hasValue = true;
    return m_id;
  }
  // True when a value was set since the item was made (items may carry a code alone).
  bool hasValue() const { return m_hasValue; }

  void setValue(bool v) { setBool(v); }
  void setValue(int v);
  void setValue(double v) { setDouble(v); }
  void setValue(const OdGePoint3d& v) { setPoint3d(v); }
  void setValue(const OdString& v) { setString(v); }
  void setValue(const char* v) { setString(OdString(v)); }
  void setValue(const OdDbObjectId& v) { setObjectId(v); }

  // A copy of the chain that starts here.
  OdResBufPtr copyChain() const;
  // Same codes and values, item by item, to the end of both chains.
  static bool sameChain(const OdResBuf* a, const OdResBuf* b);

 private:
  OdDxfCode::Type kind() const { return OdDxfCode::_getType(m_type); }
  void need(bool ok) const;

  int m_type = 0;
  bool m_hasValue = false;
  int64_t m_int = 0;
  double m_double = 0.0;
  OdGePoint3d m_point;
  OdString m_string;
  std::vector<uint8_t> m_bytes;
  OdDbObjectId m_id;
  OdResBufPtr m_next;
};
