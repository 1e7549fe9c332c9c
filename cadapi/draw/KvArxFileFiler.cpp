/*
 * Carries display units to and from a CAD API filer. KvArxFileFiler turns the filer's status codes
 * into the true or false that the kernel's record classes expect, and KvFileEntityDisplayData uses
 * it for the part of each unit that depends on its kind. Writing walks a chain of units forward;
 * reading rebuilds units through the content option. The sequence of reads has to mirror the
 * sequence of writes item by item, since nothing in the stream names the fields.
 */
#include "cadapi/draw/KvArxFileFiler.h"

#include <climits>
#include <cstdlib>

#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "kernel/filer/KvFileBlockReferencePropery.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/units/KvFileGraphUnitBase.h"

bool KvArxFileFiler::readInt32(int* value) { return m_filer->readInt32(value) == Qycore::eOk; }
bool KvArxFileFiler::writeInt32(int value) { return m_filer->writeInt32(value) == Qycore::eOk; }
bool KvArxFileFiler::readInt64(int64_t* value) { return m_filer->readInt64(value) == Qycore::eOk; }
bool KvArxFileFiler::writeInt64(int64_t value) { return m_filer->writeInt64(value) == Qycore::eOk; }
bool KvArxFileFiler::readUInt64(uint64_t* value) {
  return m_filer->readUInt64(value) == Qycore::eOk;
}
bool KvArxFileFiler::writeUInt64(uint64_t value) {
  return m_filer->writeUInt64(value) == Qycore::eOk;
}
bool KvArxFileFiler::readInt8(signed char* value) {
  return m_filer->readInt8(value) == Qycore::eOk;
}
bool KvArxFileFiler::writeInt8(signed char value) {
  return m_filer->writeInt8(value) == Qycore::eOk;
}
bool KvArxFileFiler::readUInt32(unsigned int* value) {
  return m_filer->readUInt32(value) == Qycore::eOk;
}
bool KvArxFileFiler::writeUInt32(unsigned int value) {
  return m_filer->writeUInt32(value) == Qycore::eOk;
}

// A failed read is reported as an empty chunk, so callers must look at `buffer` and `size` rather
// than at the result. On success the buffer is handed out and not freed here, and a filer that
// left a buffer behind on failure has it freed with std::free.
bool KvArxFileFiler::readBChunk(char*& buffer, unsigned int& size) {
  qds_binary chunk{0, nullptr};
  buffer = nullptr;
  size = 0;
  if (m_filer->readBChunk(&chunk) != Qycore::eOk) {
    std::free(chunk.buf);
    return true;
  }
  buffer = chunk.buf;
  // A negative 16-bit length becomes 0; converted directly to unsigned it would turn into a huge
  // size.
  size = chunk.clen > 0 ? static_cast<unsigned int>(chunk.clen) : 0;
  return true;
}

bool KvArxFileFiler::writeBChunk(char* buffer, unsigned int size) {
  // The chunk's length is 16 bits: a longer one would be cut and the rest of the record read
  // from the wrong place.
  if (size > static_cast<unsigned int>(SHRT_MAX)) return false;
  // The largest size that reaches this cast is 32767, which a 16-bit short still holds.
  const qds_binary chunk{static_cast<short>(size), buffer};
  return m_filer->writeBChunk(chunk) == Qycore::eOk;
}

// The statuses of the single writes are dropped, so true does not prove that all 16 values were
// stored.
bool KvArxFileFiler::writeMatrix3d(const QyGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) m_filer->writeDouble(matrix(row, column));
  return true;
}

// The loops run row by row as in writeMatrix3d; changing one side alone would transpose the
// matrix.
bool KvArxFileFiler::readMatrix3d(QyGeMatrix3d* matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) m_filer->readDouble(&(*matrix)(row, column));
  return true;
}

bool KvArxFileFiler::readPoint3d(QyGePoint3d* point) {
  return m_filer->readPoint3d(point) == Qycore::eOk;
}
bool KvArxFileFiler::writePoint3d(const QyGePoint3d& point) {
  return m_filer->writePoint3d(point) == Qycore::eOk;
}
bool KvArxFileFiler::writeString(const KvStringA& text) {
  return m_filer->writeString(text) == Qycore::eOk;
}
bool KvArxFileFiler::readString(KvStringA& text) {
  return m_filer->readString(text) == Qycore::eOk;
}
bool KvArxFileFiler::readReal(double* value) { return m_filer->readReal(value) == Qycore::eOk; }
bool KvArxFileFiler::writeReal(double value) { return m_filer->writeReal(value) == Qycore::eOk; }
bool KvArxFileFiler::readPoint2d(QyGePoint2d* point) {
  return m_filer->readPoint2d(point) == Qycore::eOk;
}
bool KvArxFileFiler::writePoint2d(const QyGePoint2d& point) {
  return m_filer->writePoint2d(point) == Qycore::eOk;
}

namespace {
// Decides both how many units are announced and which are written, so that the count always
// matches the records that follow it.
bool IsKept(const SpaceData::stuGraphUnit* unit) {
  const uint32_t kind = SpaceData::KindOf(unit->flags);
  return kind == SpaceData::kKindGraphUnitObject || kind == SpaceData::kKindBlockReference;
}
}  // namespace

KvFileEntityDisplayData::KvFileEntityDisplayData(QyDbEntity* entity) {
  // With no entity, no control, or units no longer shown, m_units stays null and dwgOutFields
  // writes a valid block with a count of 0.
  const KvEntityDisplayDataControl* control =
      entity != nullptr ? KvEntityDisplayDataControl::Of(entity) : nullptr;
  // Units that a regeneration released no longer stand for the entity.
  if (control != nullptr && control->IsStillShown()) m_units = control->GetDisplayData();
}

Qycore::ErrorStatus KvFileEntityDisplayData::dwgOutFields(QyDbDwgFiler* filer) const {
  filer->writeInt(1);
  uint32_t kept = 0;
  // The count stands before the records, so the chain is walked twice. A chain of five units with
  // two of other kinds is announced as 3.
  for (const SpaceData::stuGraphUnit* unit = m_units; unit != nullptr; unit = unit->next)
    if (IsKept(unit)) ++kept;
  filer->writeUInt32(kept);
  KvArxFileFiler records(filer, nullptr);
  for (const SpaceData::stuGraphUnit* unit = m_units; unit != nullptr; unit = unit->next) {
    if (!IsKept(unit)) continue;
    filer->writeUInt32(unit->color.value);
    filer->writeUInt32(unit->x1);
    filer->writeUInt32(unit->y1);
    filer->writeUInt32(unit->x2);
    filer->writeUInt32(unit->y2);
    // The flags travel as a signed value and are cast back on reading before the kind is taken
    // from them.
    filer->writeInt32(static_cast<int32_t>(unit->flags));
    filer->writeInt8(static_cast<int8_t>(unit->drawOrder));
    // IsKept let only two kinds through, so the else branch can only be a block reference. A third
    // kind added there would need its own branch here and in dwgInFields.
    if (SpaceData::KindOf(unit->flags) == SpaceData::kKindGraphUnitObject)
      KvFileGraphUnitBase(static_cast<KvGraphUnitBase*>(unit->data)).dwgOutFields(&records);
    else
      KvFileBlockReferencePropery(static_cast<stuBlockReferencePropery*>(unit->data))
          .dwgOutFields(&records);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus KvFileEntityDisplayData::dwgInFields(QyDbDwgFiler* filer) {
  int version = 1;
  filer->readInt(&version);
  uint32_t count = 0;
  filer->readUInt32(&count);
  // An object made for writing has no option to build units in, so it stops after the version and
  // the count.
  if (m_option == nullptr) return Qycore::eOk;
  m_option->ReInitOpt(0);
  // Every unit takes several items: a count beyond what is left is not this block's.
  if (!Kv::FiledCountFits(filer, count)) return Qycore::eInvalidInput;
  KvArxFileFiler records(filer, m_option);
  // The loop also ends when the data run out, so fewer units than announced is not reported as an
  // error.
  for (uint32_t i = 0; i < count && !filer->isEnd(); ++i) {
    uint32_t color = 3;
    uint32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t flags = 0;
    int8_t drawOrder = 0;
    filer->readUInt32(&color);
    filer->readUInt32(&x1);
    filer->readUInt32(&y1);
    filer->readUInt32(&x2);
    filer->readUInt32(&y2);
    filer->readInt32(&flags);
    filer->readInt8(&drawOrder);
    // Stays null for an unknown kind or a record that fails to read, and that is the sign below to
    // drop the unit.
    void* data = nullptr;
    const uint32_t kind = SpaceData::KindOf(static_cast<uint32_t>(flags));
    if (kind == SpaceData::kKindGraphUnitObject) {
      KvFileGraphUnitBase record;
      if (record.dwgInFields(&records)) data = record.GetGraphData();
    } else if (kind == SpaceData::kKindBlockReference) {
      KvFileBlockReferencePropery record;
      if (record.dwgInFields(&records)) data = record.GetGraphData();
    }
    // A unit without its record would be a unit of that kind without the kind's data.
    if (data == nullptr) continue;
    KvPixel pixel;
    pixel.value = color;
    m_option->AddGraphUnit(pixel, x1, y1, x2, y2, flags, drawOrder, data);
  }
  // This is the last unit, whereas dwgOutFields expects the first and follows `next`. To write a
  // chain that was just read, go back to its start first.
  m_units = m_option->GetLastGraphUnitData();
  return Qycore::eOk;
}
