#pragma once
// The base of the kernel filers that keep every value as its bytes. Each operation of the
// kernel filer comes down to one value of a fixed size (an integer, a real, a point, a matrix)
// or one run of bytes of its own length (a chunk, a text), named by its item, and a filer
// overrides the ones it keeps. A filer that keeps no reads fails every read; one that keeps no
// writes accepts every write and drops it.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/core/KvKernelFileFiler.h"

class KvKernelFileFilerAdapter : public KvKernelFileFiler {
 public:
  enum class Item : char {
    kInt32,
    kInt64,
    kUInt64,
    kInt8,
    kUInt32,
    kChunk,
    kMatrix,
    kPoint3d,
    kString,
    kReal,
    kPoint2d
  };

  explicit KvKernelFileFilerAdapter(KvFileContentOption* context = nullptr)
      : KvKernelFileFiler(context) {}

  bool readInt32(int* v) override { return readValue(Item::kInt32, v, sizeof *v); }
  bool writeInt32(int v) override { return writeValue(Item::kInt32, &v, sizeof v); }
  bool readInt64(int64_t* v) override { return readValue(Item::kInt64, v, sizeof *v); }
  bool writeInt64(int64_t v) override { return writeValue(Item::kInt64, &v, sizeof v); }
  bool readUInt64(uint64_t* v) override { return readValue(Item::kUInt64, v, sizeof *v); }
  bool writeUInt64(uint64_t v) override { return writeValue(Item::kUInt64, &v, sizeof v); }
  bool readInt8(signed char* v) override { return readValue(Item::kInt8, v, sizeof *v); }
  bool writeInt8(signed char v) override { return writeValue(Item::kInt8, &v, sizeof v); }
  bool readUInt32(unsigned int* v) override { return readValue(Item::kUInt32, v, sizeof *v); }
  bool writeUInt32(unsigned int v) override { return writeValue(Item::kUInt32, &v, sizeof v); }
  bool readReal(double* v) override { return readValue(Item::kReal, v, sizeof *v); }
  bool writeReal(double v) override { return writeValue(Item::kReal, &v, sizeof v); }
  bool readMatrix3d(QyGeMatrix3d* m) override {
    return readValue(Item::kMatrix, &m->entry, sizeof m->entry);
  }
  bool writeMatrix3d(const QyGeMatrix3d& m) override {
    return writeValue(Item::kMatrix, &m.entry, sizeof m.entry);
  }
  bool readPoint3d(QyGePoint3d* p) override {
    double v[3];
    if (!readValue(Item::kPoint3d, v, sizeof v)) return false;
    *p = QyGePoint3d(v[0], v[1], v[2]);
    return true;
  }
  bool writePoint3d(const QyGePoint3d& p) override {
    const double v[3] = {p.x, p.y, p.z};
    return writeValue(Item::kPoint3d, v, sizeof v);
  }
  bool readPoint2d(QyGePoint2d* p) override {
    double v[2];
    if (!readValue(Item::kPoint2d, v, sizeof v)) return false;
    *p = QyGePoint2d(v[0], v[1]);
    return true;
  }
  bool writePoint2d(const QyGePoint2d& p) override {
    const double v[2] = {p.x, p.y};
    return writeValue(Item::kPoint2d, v, sizeof v);
  }
  // The chunk's bytes in a buffer from malloc (of one byte for an empty chunk).
  bool readBChunk(char*& buffer, unsigned int& size) override {
    buffer = nullptr;
    size = 0;
    std::string bytes;
    if (!readSized(Item::kChunk, bytes)) return false;
    size = static_cast<unsigned int>(bytes.size());
    buffer = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
    if (size != 0) std::memcpy(buffer, bytes.data(), size);
    return true;
  }
  bool writeBChunk(char* buffer, unsigned int size) override {
    return writeSized(Item::kChunk, buffer, size);
  }
  bool readString(KvStringA& text) override {
    std::string bytes;
    if (!readSized(Item::kString, bytes)) return false;
    text = KvStringA(bytes);
    return true;
  }
  bool writeString(const KvStringA& text) override {
    return writeSized(Item::kString, text.data(), text.size());
  }

 protected:
  ~KvKernelFileFilerAdapter() = default;

  // The next value of the item, `size` bytes in the machine's own representation, into `value`.
  virtual bool readValue(Item /*item*/, void* /*value*/, size_t /*size*/) { return false; }
  virtual bool writeValue(Item /*item*/, const void* /*value*/, size_t /*size*/) { return true; }
  // The next run of bytes of the item, whatever its length.
  virtual bool readSized(Item /*item*/, std::string& /*bytes*/) { return false; }
  virtual bool writeSized(Item /*item*/, const char* /*bytes*/, size_t /*size*/) { return true; }
};
