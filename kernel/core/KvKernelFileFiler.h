#pragma once
// The filer through which the kernel writes and reads its records inside a saved drawing. The
// host derives the concrete filer and forwards each value to its own container, which fixes
// the encoding; the kernel fixes only the order and the types. Every operation answers true
// when the value was written or read.
#include <cstdint>

#include "kernel/core/KvKernelGeometry.h"
#include "kernel/core/KvKernelPlatform.h"

class KvFileContentOption;

class KvKernelFileFiler {
 public:
  // The content option that a reading run fills; may be null when writing.
  explicit KvKernelFileFiler(KvFileContentOption* context = nullptr) : m_context(context) {}
  KvKernelFileFiler(const KvKernelFileFiler&) = default;
  KvKernelFileFiler(KvKernelFileFiler&&) = default;
  KvKernelFileFiler& operator=(const KvKernelFileFiler&) = default;
  KvKernelFileFiler& operator=(KvKernelFileFiler&&) = default;

  KvFileContentOption* Context() const { return m_context; }

  virtual bool readInt32(int* value) = 0;
  virtual bool writeInt32(int value) = 0;
  virtual bool readInt64(int64_t* value) = 0;
  virtual bool writeInt64(int64_t value) = 0;
  virtual bool readUInt64(uint64_t* value) = 0;
  virtual bool writeUInt64(uint64_t value) = 0;
  virtual bool readInt8(signed char* value) = 0;
  virtual bool writeInt8(signed char value) = 0;
  virtual bool readUInt32(unsigned int* value) = 0;
  virtual bool writeUInt32(unsigned int value) = 0;
  // A buffer from malloc that the reader releases with free, and its size; null and 0 when
  // the chunk cannot be read.
  virtual bool readBChunk(char*& buffer, unsigned int& size) = 0;
  virtual bool writeBChunk(char* buffer, unsigned int size) = 0;
  virtual bool writeMatrix3d(const QyGeMatrix3d& matrix) = 0;
  virtual bool readMatrix3d(QyGeMatrix3d* matrix) = 0;
  virtual bool readPoint3d(QyGePoint3d* point) = 0;
  virtual bool writePoint3d(const QyGePoint3d& point) = 0;
  virtual bool writeString(const KvStringA& text) = 0;
  virtual bool readString(KvStringA& text) = 0;
  virtual bool readReal(double* value) = 0;
  virtual bool writeReal(double value) = 0;
  virtual bool readPoint2d(QyGePoint2d* point) = 0;
  virtual bool writePoint2d(const QyGePoint2d& point) = 0;

 protected:
  // A filer is never destroyed through this interface.
  ~KvKernelFileFiler() = default;

 private:
  KvFileContentOption* m_context;
};
