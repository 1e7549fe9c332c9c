#include "dwgbridge/sdk/OdDbDimension.h"

#include <cstddef>
#include <vector>

#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

constexpr int16_t kOwnBlockFlag = 32;
constexpr int16_t kXAxisFlag = 64;
constexpr int16_t kUserTextFlag = 128;

// The value item after the 1070 item of the code in the "DSTYLE" section of the chain (the
// chain of "ACAD"), or null.
OdResBufPtr FindOverride(const OdResBufPtr& chain, int code) {
  bool inStyle = false;
  int depth = 0;
  for (OdResBufPtr p = chain; p; p = p->next()) {
    if (!inStyle) {
      if (p->restype() == 1000 && p->getString() == OdString("DSTYLE")) inStyle = true;
      continue;
    }
    if (p->restype() == 1002) {
      depth += p->getString() == OdString("{") ? 1 : -1;
      if (depth <= 0) return OdResBufPtr();
      continue;
    }
    if (depth == 1 && p->restype() == 1070 && p->getInt16() == code) return p->next();
  }
  return OdResBufPtr();
}

// The style record's own value of the variable, through its field table.
bool StyleValue(OdDbObjectId styleId, int code, double& value) {
  OdDbObjectPtr obj = styleId.openObject(false, true);
  auto* style = OdDbDimStyleTableRecord::cast(obj.get());
  if (style == nullptr) return false;
  const OdDbFieldTable* table = OdDbDimStyleTableRecord::fieldTable();
  for (std::size_t k = 0; k < table->count; ++k) {
    const OdDbFieldDef& def = table->defs[k];
    if (def.code != code || def.member == nullptr) continue;
    const void* m = def.member(style);
    switch (def.kind) {
      case OdDbFieldKind::kDouble:
        value = *static_cast<const double*>(m);
        return true;
      case OdDbFieldKind::kInt16:
        value = *static_cast<const int16_t*>(m);
        return true;
      case OdDbFieldKind::kInt32:
        value = *static_cast<const int32_t*>(m);
        return true;
      case OdDbFieldKind::kBool:
      case OdDbFieldKind::kBool8:
        value = *static_cast<const bool*>(m) ? 1.0 : 0.0;
        return true;
      default:
        return false;
    }
  }
  return false;
}

double NumberOf(const OdResBuf& rb) {
  switch (OdDxfCode::_getType(rb.restype())) {
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      return rb.getDouble();
    case OdDxfCode::Integer16:
      return rb.getInt16();
    case OdDxfCode::Integer32:
      return rb.getInt32();
    default:
      return 0.0;
  }
}

}  // namespace

// The dimension type group of every kind, read and written where the shared part has it.
struct OdDbDimensionCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    if (tag.code != 70) return false;
    static_cast<OdDbDimension*>(obj)->setTypeFlags(in.toInt16(tag));
    return true;
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* dim = static_cast<const OdDbDimension*>(obj);
    out.writeInt(70, dim->dimensionType() | dim->typeFlags());
  }
};

ODRX_DEFINE_MEMBERS(OdDbDimension, OdDbEntity, 0, "", nullptr)

void OdDbDimension::recomputeDimBlock(bool) {}

void OdDbDimension::setTypeFlags(int16_t flags) {
  m_usingDefaultTextPosition = (flags & kUserTextFlag) == 0;
}

int16_t OdDbDimension::typeFlags() const {
  return static_cast<int16_t>(kOwnBlockFlag | (m_usingDefaultTextPosition ? 0 : kUserTextFlag));
}

bool OdDbDimension::hasDimVarOverride(int code) const {
  return static_cast<bool>(FindOverride(xData("ACAD"), code));
}

double OdDbDimension::dimVarDouble(int code) const {
  if (OdResBufPtr rb = FindOverride(xData("ACAD"), code)) return NumberOf(*rb);
  double value = 0.0;
  return StyleValue(m_dimensionStyle, code, value) ? value : 0.0;
}

int OdDbDimension::dimVarInt(int code) const { return static_cast<int>(dimVarDouble(code)); }

void OdDbDimension::setDimVarDouble(int code, double value) {
  OdResBufPtr item = OdResBuf::newRb(1040);
  item->setDouble(value);
  setOverride(code, item);
}

void OdDbDimension::setDimVarInt(int code, int value) {
  OdResBufPtr item = OdResBuf::newRb(1070);
  item->setInt16(static_cast<int16_t>(value));
  setOverride(code, item);
}

void OdDbDimension::setOverride(int code, const OdResBufPtr& value) {
  // The groups of "ACAD" as a list, the pair of the code replaced inside the "DSTYLE"
  // section or added at its end, the section made when there is none.
  std::vector<OdResBufPtr> items;
  if (OdResBufPtr chain = xData("ACAD")) {
    OdResBufPtr copy = chain->copyChain();
    for (OdResBufPtr p = copy->next(); p; p = p->next()) items.push_back(p);
  }
  OdResBufPtr key = OdResBuf::newRb(1070);
  key->setInt16(static_cast<int16_t>(code));
  std::size_t sectionEnd = items.size();
  bool found = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]->restype() != 1000 || items[i]->getString() != OdString("DSTYLE")) continue;
    int depth = 0;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (items[j]->restype() == 1002) {
        depth += items[j]->getString() == OdString("{") ? 1 : -1;
        if (depth <= 0) {
          sectionEnd = j;
          break;
        }
      } else if (depth == 1 && items[j]->restype() == 1070 && items[j]->getInt16() == code &&
                 j + 1 < items.size()) {
        items[j + 1] = value;
        found = true;
        break;
      }
    }
    break;
  }
  if (!found) {
    if (sectionEnd == items.size()) {
      items.push_back(OdResBuf::newRb(1000, OdString("DSTYLE")));
      items.push_back(OdResBuf::newRb(1002, OdString("{")));
      items.push_back(OdResBuf::newRb(1002, OdString("}")));
      sectionEnd = items.size() - 1;
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(sectionEnd), {key, value});
  }
  OdResBufPtr head = OdResBuf::newRb(1001, OdString("ACAD"));
  OdResBufPtr tail = head;
  for (OdResBufPtr& item : items) {
    item->setNext(OdResBufPtr());
    tail->setNext(item);
    tail = item;
  }
  setXData(head.get());
}

void OdDbOrdinateDimension::setTypeFlags(int16_t flags) {
  OdDbDimension::setTypeFlags(flags);
  m_xAxis = (flags & kXAxisFlag) != 0;
}

int16_t OdDbOrdinateDimension::typeFlags() const {
  return static_cast<int16_t>(OdDbDimension::typeFlags() | (m_xAxis ? kXAxisFlag : 0));
}

#define ODDB_DEFINE_DIMENSION(Class, Table, DwgType, DxfName)                             \
  ODDB_DEFINE_FIELDS(Class, Table, &OdDbDimensionCodec::read, &OdDbDimensionCodec::write) \
  ODRX_DEFINE_MEMBERS(Class, OdDbDimension, DwgType, DxfName, Class::fieldTable())

#define ODDB_CURRENT_CLASS OdDbAlignedDimension
ODDB_DEFINE_DIMENSION(OdDbAlignedDimension, ODDB_ALIGNEDDIM_FIELDS, 22, "DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbRotatedDimension
ODDB_DEFINE_DIMENSION(OdDbRotatedDimension, ODDB_ROTATEDDIM_FIELDS, 21, "DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDb3PointAngularDimension
ODDB_DEFINE_DIMENSION(OdDb3PointAngularDimension, ODDB_3PTANGULARDIM_FIELDS, 23, "DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDb2LineAngularDimension
ODDB_DEFINE_DIMENSION(OdDb2LineAngularDimension, ODDB_2LINEANGULARDIM_FIELDS, 24, "DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbDiametricDimension
ODDB_DEFINE_DIMENSION(OdDbDiametricDimension, ODDB_DIAMETRICDIM_FIELDS, 26, "DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbRadialDimension
ODDB_DEFINE_DIMENSION(OdDbRadialDimension, ODDB_RADIALDIM_FIELDS, 25, "DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbOrdinateDimension
ODDB_DEFINE_DIMENSION(OdDbOrdinateDimension, ODDB_ORDINATEDIM_FIELDS, 20, "DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbArcDimension
ODDB_DEFINE_DIMENSION(OdDbArcDimension, ODDB_ARCDIM_FIELDS, 0, "ARC_DIMENSION")
#undef ODDB_CURRENT_CLASS
#define ODDB_CURRENT_CLASS OdDbRadialDimensionLarge
ODDB_DEFINE_DIMENSION(OdDbRadialDimensionLarge, ODDB_RADIALDIMLARGE_FIELDS, 0,
                      "LARGE_RADIAL_DIMENSION")
#undef ODDB_CURRENT_CLASS

OdRxClass* OdDxfDimensionClass(int16_t typeGroup) {
  switch (typeGroup & 15) {
    case 1:
      return OdDbAlignedDimension::desc();
    case 2:
      return OdDb2LineAngularDimension::desc();
    case 3:
      return OdDbDiametricDimension::desc();
    case 4:
      return OdDbRadialDimension::desc();
    case 5:
      return OdDb3PointAngularDimension::desc();
    case 6:
      return OdDbOrdinateDimension::desc();
    default:
      return OdDbRotatedDimension::desc();
  }
}
