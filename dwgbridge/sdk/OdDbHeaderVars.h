#pragma once
// The header variables as one table: the kit's name of each, the name the HEADER section of a
// DXF file gives it (none for the variables only a DWG file holds), the group code of its
// value, its kind, its default and the range its setter takes. The typed header accessors of
// OdDbDatabase, its access by name (getSysVar) and the DXF codec all read this table.
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class OdDbHeaderKind : uint8_t {
  kBool,   // 0 or 1 as a 16-bit value
  kBool8,  // 0 or 1 as an 8-bit value (codes 290-299)
  kInt8,   // codes 280-289
  kInt16,
  kInt32,
  kReal,
  kPoint2d,
  kPoint3d,
  kVector3d,
  kText,
  kColor,  // a colour index
  kLayer,  // ids in memory, the record's name in the file
  kLinetype,
  kTextStyle,
  kDimStyle,
  kMlineStyle,
  kBlock,  // an arrow block: the empty name is the default arrow
};

struct OdDbHeaderVarDef {
  const char* name;     // "DIMTAD", "P_EXTMIN"
  const char* dxfName;  // "$DIMTAD", "$PEXTMIN"; null for a variable the DXF header lacks
  int code;             // the value's group code (a point's x)
  OdDbHeaderKind kind;
  double number[3];  // the default of a number, or of a point's components
  const char* text;  // the default of a text or a name
  double minimum;    // the setter's range; minimum above maximum: every value
  double maximum;

  bool hasRange() const { return minimum <= maximum; }
  bool isNumber() const;
  bool isPoint() const;
  bool isName() const;
};

namespace OdDbHeaderVars {
// Every variable, in the order the bridge transfers them.
const OdDbHeaderVarDef* all(std::size_t& count);
// By the kit's name or the DXF name, with or without "$", case not minded; null when none.
const OdDbHeaderVarDef* find(std::string_view name);
}  // namespace OdDbHeaderVars

// The code pages a drawing's $DWGCODEPAGE names. The first entry stands for a name the
// table lacks.
struct OdCodePageEntry {
  int codePage;
  const char* name;
};
namespace OdCodePageTable {
const OdCodePageEntry* all(std::size_t& count);
// The entry's name, compared without regard to case; the first entry for an unknown name.
int fromName(std::string_view name);
// The name of a code page; the first entry's for an unknown one.
const char* nameOf(int codePage);
}  // namespace OdCodePageTable
