#pragma once
// The header variables between the kit database and the QyDb database's system variables:
// one fixed list walked in the same order both ways, each variable of one kind that fixes
// its getter and setter on both sides. The variables that name records travel through the
// converter's id maps, so the transfer runs after every table has been converted.
#include "cadapi/runtime/QyDbObjectId.h"
#include "dwgbridge/sdk/OdDbObjectId.h"

class KvOptDatabase;
class KvDabebaseSystemVariable;

class KvOptSysVar {
 public:
  enum class Kind {
    kFlag,   // 0 or 1 on the QyDb side
    kInt16,  // the low 16 bits
    kByte,   // the low 8 bits
    kInt32,
    kReal,
    kPoint2d,
    kPoint3d,
    kVector3d,  // a point on the QyDb side
    kText,
    kBlockId,  // ids through the converter's maps
    kLinetypeId,
    kMlineStyleId,
    kTextStyleId,
    kDimStyleId,
    kCurrentLayer,  // the QyDb table's own fields
    kCurrentLinetype,
    kCurrentTextStyle,
    kCurrentColor,
    kCurrentLineWeight,
    kCurrentLinetypeScale,
    kLinetypeScale,
    kInsertionBase,
    kColorIndex,        // a colour index as an integer
    kPaperLimitsCheck,  // not kept on read; written from the QyDb LIMCHECK
    kUnitPrecision,     // LUPREC: 1 when missing or outside 0 to 7
    kWipeoutFrame,      // also the frame flag of "ACAD_WIPEOUT_VARS" (version 31 on)
    kCurrentLayout,     // CTAB: the kit's current layout by its (translated) name
  };
  struct Variable {
    const char* name;
    Kind kind;
  };
  // The list in transfer order.
  static const Variable* variables(int& count);

  KvOptSysVar(KvOptDatabase* converter, KvDabebaseSystemVariable* variables)
      : m_converter(converter), m_variables(variables) {}
  virtual ~KvOptSysVar() = default;

  // Every variable of the list from the kit into the QyDb table (names it lacks are made,
  // no change is announced). A kit error leaves it and reaches the caller.
  bool Od2Qy();
  // Every variable the QyDb table holds into the kit. A setter the kit refuses writes
  // "SetSysVar Error!" and the variable's name to the debugger output and the walk goes on.
  bool Qy2Od();
  KvDabebaseSystemVariable* variables() const { return m_variables; }

 private:
  void readOne(const Variable& v);
  void writeOne(const Variable& v);
  QyDbObjectId findOd2Qy(Kind kind, const OdDbObjectId& id) const;
  OdDbObjectId findQy2Od(Kind kind, const QyDbObjectId& id) const;

  KvOptDatabase* m_converter;
  KvDabebaseSystemVariable* m_variables;
};
