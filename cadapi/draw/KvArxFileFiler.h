#pragma once
// The join between the kernel's display records and the CAD API's filers, for the server's own
// files, which keep the display data the kernel built beside the objects: a kernel filer that
// forwards to a CAD API filer, the content option that display data are read into, and the
// display block of one entity.
#include <cstdint>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "kernel/core/KvKernelFileFiler.h"
#include "kernel/display/KvFileContentOption.h"
#include "kernel/space/SpaceData.h"

class QyDbEntity;

// Every operation forwards to the CAD API filer and answers whether it returned 0; matrices
// go as 16 doubles, row by row.
class KvArxFileFiler final : public KvKernelFileFiler {
 public:
  KvArxFileFiler(QyDbDwgFiler* filer, KvFileContentOption* context)
      : KvKernelFileFiler(context), m_filer(filer) {}

  bool readInt32(int* value) override;
  bool writeInt32(int value) override;
  bool readInt64(int64_t* value) override;
  bool writeInt64(int64_t value) override;
  bool readUInt64(uint64_t* value) override;
  bool writeUInt64(uint64_t value) override;
  bool readInt8(signed char* value) override;
  bool writeInt8(signed char value) override;
  bool readUInt32(unsigned int* value) override;
  bool writeUInt32(unsigned int value) override;
  // Always true: a chunk that cannot be read gives null and 0.
  bool readBChunk(char*& buffer, unsigned int& size) override;
  // False, with nothing written, for a chunk longer than the filer's chunk length can say.
  bool writeBChunk(char* buffer, unsigned int size) override;
  bool writeMatrix3d(const QyGeMatrix3d& matrix) override;
  bool readMatrix3d(QyGeMatrix3d* matrix) override;
  bool readPoint3d(QyGePoint3d* point) override;
  bool writePoint3d(const QyGePoint3d& point) override;
  bool writeString(const KvStringA& text) override;
  bool readString(KvStringA& text) override;
  bool readReal(double* value) override;
  bool writeReal(double value) override;
  bool readPoint2d(QyGePoint2d* point) override;
  bool writePoint2d(const QyGePoint2d& point) override;

 private:
  QyDbDwgFiler* m_filer;
};

// The CAD API's content option: the kernel's, over one display handle.
class KvFileArxContentOption : public KvFileContentOption {
 public:
  explicit KvFileArxContentOption(void* displayHandle) : KvFileContentOption(displayHandle) {}
};

// One entity's display block: version 1, the number of units kept, then per unit its colour,
// box, flags and draw order and its kind's own record. Only graph-unit objects (kind 0x39) and
// block-reference records (0x41) are kept.
class KvFileEntityDisplayData {
 public:
  // Writing the entity's units (none when it shows none).
  explicit KvFileEntityDisplayData(QyDbEntity* entity);
  // Writing a chain of units (from its first one).
  explicit KvFileEntityDisplayData(SpaceData::stuGraphUnit* units) : m_units(units) {}
  // Reading into the option.
  explicit KvFileEntityDisplayData(KvFileArxContentOption* option) : m_option(option) {}
  KvFileEntityDisplayData(const KvFileEntityDisplayData&) = delete;
  KvFileEntityDisplayData& operator=(const KvFileEntityDisplayData&) = delete;
  virtual ~KvFileEntityDisplayData() = default;

  // Always 0; single writes are not looked at.
  virtual Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;
  // 0, or eInvalidInput for a count that the data left cannot hold (the data is then ended
  // and nothing is added). A unit of another kind, or whose record cannot be read, is dropped.
  virtual Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);

  // For writing the units given; after reading the last unit the option built.
  SpaceData::stuGraphUnit* Units() const { return m_units; }

 private:
  SpaceData::stuGraphUnit* m_units = nullptr;
  KvFileArxContentOption* m_option = nullptr;
};
