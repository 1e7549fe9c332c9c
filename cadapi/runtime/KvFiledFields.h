#pragma once
// Record fields declared once. A record lists its filed fields in a table, in filing order,
// each row naming the member and the kind of item it is filed as; its dwgOutFields and
// dwgInFields both walk that table, so that the read can no longer drift from the write.
//
//   using Fields = KvFields::Table<KvFields::Field<KvFields::Real, &Imp::m_width>,
//                                  KvFields::Field<KvFields::Flag, &Imp::m_on>>;
//   Fields::Write(filer, imp);  // in dwgOutFields
//   Fields::Read(filer, imp);   // in dwgInFields
//
// The table is a type: a walk expands into the very calls a hand-written read or write makes,
// nothing is looked up at run time. A field's value for a new record stays at its member's
// declaration. Fields that depend on a version, on a count or on an earlier flag stay written
// out around the tables.
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/win/CString.h"

namespace KvFields {

// --- Kinds: how one value goes to the filer and comes back. A read that finds no item of its
// kind leaves what the named filer call or helper leaves. ---

struct Real {
  static void Write(QyDbDwgFiler* filer, double value) { filer->writeDouble(value); }
  static void Read(QyDbDwgFiler* filer, double& value) { filer->readDouble(&value); }
};
// A float filed as a double.
struct RealAsFloat {
  static void Write(QyDbDwgFiler* filer, float value) { filer->writeDouble(value); }
  static void Read(QyDbDwgFiler* filer, float& value) {
    double wide = 0;
    filer->readDouble(&wide);
    value = static_cast<float>(wide);
  }
};
// Through writeInt, which keeps 16 bits (the server family files a wider value as 32).
struct Int {
  static void Write(QyDbDwgFiler* filer, int32_t value) { filer->writeInt(value); }
  static void Read(QyDbDwgFiler* filer, int32_t& value) { Kv::ReadFilerInt(filer, value); }
};
struct Int16 {
  static void Write(QyDbDwgFiler* filer, int16_t value) { filer->writeInt16(value); }
  static void Read(QyDbDwgFiler* filer, int16_t& value) { filer->readInt16(&value); }
};
struct UInt16 {
  static void Write(QyDbDwgFiler* filer, uint16_t value) { filer->writeUInt16(value); }
  static void Read(QyDbDwgFiler* filer, uint16_t& value) { filer->readUInt16(&value); }
};
// A character of the family's texts filed as an integer of its 16 low bits.
struct CharAsInt {
  static void Write(QyDbDwgFiler* filer, TCHAR value) { filer->writeInt(static_cast<int>(value)); }
  static void Read(QyDbDwgFiler* filer, TCHAR& value) {
    int raw = 0;
    filer->readInt(&raw);
    value = static_cast<TCHAR>(raw & 0xFFFF);
  }
};
// A flag filed as a bool item.
struct Flag {
  static void Write(QyDbDwgFiler* filer, bool value) { filer->writeBool(value); }
  static void Read(QyDbDwgFiler* filer, bool& value) { Kv::ReadFilerFlag(filer, value); }
};
// A flag filed as an integer 0 or 1 and read true only for 1.
struct IntFlag {
  static void Write(QyDbDwgFiler* filer, bool value) { Kv::WriteFilerIntFlag(filer, value); }
  static void Read(QyDbDwgFiler* filer, bool& value) { Kv::ReadFilerIntFlag(filer, value); }
};
// A flag filed as an integer 0 or 1 and read true for any integer but 0.
struct IntNonZeroFlag {
  static void Write(QyDbDwgFiler* filer, bool value) { Kv::WriteFilerIntFlag(filer, value); }
  static void Read(QyDbDwgFiler* filer, bool& value) {
    int raw = 0;
    filer->readInt(&raw);
    value = raw != 0;
  }
};
// A text that keeps what it held where the filer has none.
struct Text {
  static void Write(QyDbDwgFiler* filer, const CString& value) {
    filer->writeString(value.GetString());
  }
  static void Read(QyDbDwgFiler* filer, CString& value) { Kv::ReadFilerText(filer, value, false); }
};
// A text that is emptied where the filer has none.
struct TextOrEmpty {
  static void Write(QyDbDwgFiler* filer, const CString& value) {
    filer->writeString(value.GetString());
  }
  static void Read(QyDbDwgFiler* filer, CString& value) { Kv::ReadFilerText(filer, value, true); }
};
struct Point2d {
  static void Write(QyDbDwgFiler* filer, const QyGePoint2d& value) { filer->writePoint2d(value); }
  static void Read(QyDbDwgFiler* filer, QyGePoint2d& value) { filer->readPoint2d(&value); }
};
struct Point3d {
  static void Write(QyDbDwgFiler* filer, const QyGePoint3d& value) { filer->writePoint3d(value); }
  static void Read(QyDbDwgFiler* filer, QyGePoint3d& value) { filer->readPoint3d(&value); }
};
struct Vector2d {
  static void Write(QyDbDwgFiler* filer, const QyGeVector2d& value) { filer->writeVector2d(value); }
  static void Read(QyDbDwgFiler* filer, QyGeVector2d& value) { filer->readVector2d(&value); }
};
struct Vector3d {
  static void Write(QyDbDwgFiler* filer, const QyGeVector3d& value) { filer->writeVector3d(value); }
  static void Read(QyDbDwgFiler* filer, QyGeVector3d& value) { filer->readVector3d(&value); }
};
struct Id {
  static void Write(QyDbDwgFiler* filer, const QyDbObjectId& value) { filer->writeObjectId(value); }
  static void Read(QyDbDwgFiler* filer, QyDbObjectId& value) { filer->readObjectId(&value); }
};
struct SoftOwnershipId {
  static void Write(QyDbDwgFiler* filer, const QyDbSoftOwnershipId& value) {
    filer->writeSoftOwnershipId(value);
  }
  static void Read(QyDbDwgFiler* filer, QyDbSoftOwnershipId& value) {
    filer->readSoftOwnershipId(&value);
  }
};
struct Color {
  static void Write(QyDbDwgFiler* filer, const QyCmColor& value) { filer->writeColor(value); }
  static void Read(QyDbDwgFiler* filer, QyCmColor& value) { filer->readColor(value); }
};

// --- Rows ---

// One member filed as one item of the kind. The kind's read takes the member's own type, so a
// row whose kind does not fit its member does not compile.
template <class Kind, auto Member>
struct Field {
  template <class Owner>
  static void Write(QyDbDwgFiler* filer, const Owner& owner) {
    Kind::Write(filer, owner.*Member);
  }
  template <class Owner>
  static void Read(QyDbDwgFiler* filer, Owner& owner) {
    Kind::Read(filer, owner.*Member);
  }
};

// Two real members filed as one 2d point item; a read without a point leaves what readPoint2d
// leaves in a point made of the two.
template <auto X, auto Y>
struct Point2dOf {
  template <class Owner>
  static void Write(QyDbDwgFiler* filer, const Owner& owner) {
    filer->writePoint2d(QyGePoint2d(owner.*X, owner.*Y));
  }
  template <class Owner>
  static void Read(QyDbDwgFiler* filer, Owner& owner) {
    QyGePoint2d point(owner.*X, owner.*Y);
    filer->readPoint2d(&point);
    owner.*X = point.x;
    owner.*Y = point.y;
  }
};

// The rows in filing order.
template <class... Rows>
struct Table {
  static constexpr int kRows = static_cast<int>(sizeof...(Rows));
  template <class Owner>
  static void Write(QyDbDwgFiler* filer, const Owner& owner) {
    (Rows::Write(filer, owner), ...);
  }
  template <class Owner>
  static void Read(QyDbDwgFiler* filer, Owner& owner) {
    (Rows::Read(filer, owner), ...);
  }
};

}  // namespace KvFields
