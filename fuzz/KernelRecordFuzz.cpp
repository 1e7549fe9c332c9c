// Kernel records of a saved drawing: graph-unit kinds with their buffers, block references and
// the view record, read from a filer whose values are the input's bytes one after another, and
// built into a display handle as a drawing's reader builds them. Each record read writes itself
// and reads back the same.
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KvKernelFileFiler.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvFileContentOption.h"
#include "kernel/filer/KvFileBlockReferencePropery.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/space/SpaceData.h"
#include "kernel/startup/KvKernelStart.h"
#include "kernel/units/KvFileGraphUnitBase.h"
#include "kernel/view/KvViewData.h"

namespace {

class Host : public IKernel {
 public:
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override {
    red = green = blue = 0;
  }
};

// Each value is its bytes, little-endian; a chunk or a string is its 32-bit size and its bytes.
// Writes are accepted and dropped.
class StreamFiler : public KvKernelFileFiler {
 public:
  StreamFiler(kvfuzz::Input& input, KvFileContentOption* context)
      : KvKernelFileFiler(context), m_input(input) {}

  bool readInt32(int* v) override { return m_input.Read(v, sizeof *v); }
  bool readInt64(int64_t* v) override { return m_input.Read(v, sizeof *v); }
  bool readUInt64(uint64_t* v) override { return m_input.Read(v, sizeof *v); }
  bool readInt8(signed char* v) override { return m_input.Read(v, sizeof *v); }
  bool readUInt32(unsigned int* v) override { return m_input.Read(v, sizeof *v); }
  bool readBChunk(char*& buffer, unsigned int& size) override {
    buffer = nullptr;
    size = 0;
    uint32_t n = 0;
    if (!m_input.Read(&n, sizeof n) || n > m_input.Remaining()) return false;
    buffer = static_cast<char*>(std::malloc(n == 0 ? 1 : n));
    m_input.Read(buffer, n);
    size = n;
    return true;
  }
  bool readMatrix3d(QyGeMatrix3d* m) override { return m_input.Read(&m->entry, sizeof m->entry); }
  bool readPoint3d(QyGePoint3d* p) override {
    double v[3];
    if (!m_input.Read(v, sizeof v)) return false;
    *p = QyGePoint3d(v[0], v[1], v[2]);
    return true;
  }
  bool readString(KvStringA& text) override {
    uint32_t n = 0;
    if (!m_input.Read(&n, sizeof n) || n > m_input.Remaining()) return false;
    text = KvStringA(m_input.Bytes(n));
    return true;
  }
  bool readReal(double* v) override { return m_input.Read(v, sizeof *v); }
  bool readPoint2d(QyGePoint2d* p) override {
    double v[2];
    if (!m_input.Read(v, sizeof v)) return false;
    *p = QyGePoint2d(v[0], v[1]);
    return true;
  }

  bool writeInt32(int) override { return true; }
  bool writeInt64(int64_t) override { return true; }
  bool writeUInt64(uint64_t) override { return true; }
  bool writeInt8(signed char) override { return true; }
  bool writeUInt32(unsigned int) override { return true; }
  bool writeBChunk(char*, unsigned int) override { return true; }
  bool writeMatrix3d(const QyGeMatrix3d&) override { return true; }
  bool writePoint3d(const QyGePoint3d&) override { return true; }
  bool writeString(const KvStringA&) override { return true; }
  bool writeReal(double) override { return true; }
  bool writePoint2d(const QyGePoint2d&) override { return true; }

 private:
  kvfuzz::Input& m_input;
};

// Writes each value as StreamFiler reads it; reads fail.
class WriteFiler : public KvKernelFileFiler {
 public:
  bool writeInt32(int v) override { return Put(v); }
  bool writeInt64(int64_t v) override { return Put(v); }
  bool writeUInt64(uint64_t v) override { return Put(v); }
  bool writeInt8(signed char v) override { return Put(v); }
  bool writeUInt32(unsigned int v) override { return Put(v); }
  bool writeBChunk(char* buffer, unsigned int size) override {
    Put(static_cast<uint32_t>(size));
    if (size != 0) bytes.append(buffer, size);
    return true;
  }
  bool writeMatrix3d(const QyGeMatrix3d& m) override { return Put(m.entry); }
  bool writePoint3d(const QyGePoint3d& p) override {
    const double v[3] = {p.x, p.y, p.z};
    return Put(v);
  }
  bool writeString(const KvStringA& text) override {
    Put(static_cast<uint32_t>(text.size()));
    bytes.append(text.data(), text.size());
    return true;
  }
  bool writeReal(double v) override { return Put(v); }
  bool writePoint2d(const QyGePoint2d& p) override {
    const double v[2] = {p.x, p.y};
    return Put(v);
  }

  bool readInt32(int*) override { return false; }
  bool readInt64(int64_t*) override { return false; }
  bool readUInt64(uint64_t*) override { return false; }
  bool readInt8(signed char*) override { return false; }
  bool readUInt32(unsigned int*) override { return false; }
  bool readBChunk(char*& buffer, unsigned int& size) override {
    buffer = nullptr;
    size = 0;
    return false;
  }
  bool readMatrix3d(QyGeMatrix3d*) override { return false; }
  bool readPoint3d(QyGePoint3d*) override { return false; }
  bool readString(KvStringA&) override { return false; }
  bool readReal(double*) override { return false; }
  bool readPoint2d(QyGePoint2d*) override { return false; }

  std::string bytes;

 private:
  template <class T>
  bool Put(const T& v) {
    bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return true;
  }
};

// A record that was read writes itself, and what it writes reads back into a record that
// writes the same bytes (into a display handle of its own).
template <class Record, class Free>
void RoundTrip(const Record& read, Free free) {
  WriteFiler first;
  KV_FUZZ_CHECK(read.dwgOutFields(&first));
  void* other = KvDisplay::InitDisplay(nullptr, nullptr);
  {
    KvFileContentOption option(other);
    kvfuzz::Input input(reinterpret_cast<const uint8_t*>(first.bytes.data()), first.bytes.size());
    StreamFiler reader(input, &option);
    Record back;
    KV_FUZZ_CHECK(back.dwgInFields(&reader));
    KV_FUZZ_CHECK(input.Empty());
    WriteFiler second;
    KV_FUZZ_CHECK(back.dwgOutFields(&second));
    KV_FUZZ_CHECK(second.bytes == first.bytes);
    free(back.GetGraphData());
  }
  KvDisplay::Release(other);
}

// Reads every vertex that a drawer is handed, so that an index past its block fails the run.
class TouchingDrawer : public KvVboDrawInterface {
 public:
  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d*) override {
    Touch(v, i, n);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d*) override {
    Touch(v, i, n);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n, uint64_t,
                       const QyGeMatrix3d*) override {
    Touch(v, i, n);
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n, uint64_t,
                       const QyGeMatrix3d*) override {
    Touch(v, i, n);
  }
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}

  float sum = 0.0f;

 private:
  template <class V>
  void Touch(const V* v, const uint16_t* i, uint16_t n) {
    for (uint16_t k = 0; k < n; ++k) sum += v[i[k]].x;
  }
};

// The drawing read is shown and searched as a whole.
void Display(void* handle) {
  constexpr double kAll = 2147483647.0;
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (KvDisplay::TraitsSearchSpace(handle)->GetForDisplayAndVirtual(0, 0, kAll, kAll, chains,
                                                                    virtualChain))
    KvDisplay::DrawKvBboObject(chains, 1.0);
  TouchingDrawer drawer;
  KvDisplay::GetDisplayWebData(nullptr, handle, &drawer, 0, nullptr);
  // Whole units inside everything; drawn geometry across a window where the seeds draw.
  std::set<long long> ids;
  KvDisplay::GetSSGetEntity(0, 0, kAll, kAll, handle, SpaceData::kGetWindow, false, ids, false,
                            false);
  constexpr double kSeedArea = 1 << 20;
  KvDisplay::GetSSGetEntity(kSeedArea - 4, kSeedArea - 4, kSeedArea + 4, kSeedArea + 4, handle,
                            SpaceData::kGetCross, false, ids, false, false);
}

// What the drawing's own container keeps beside a record: the unit's box, flags (the kind
// follows the record) and draw order.
void AddUnit(kvfuzz::Input& input, KvFileContentOption& option, uint32_t kind, void* data) {
  KvPixel colour;
  colour.value = input.Take<uint32_t>();
  const uint32_t x1 = input.Take<uint32_t>(), y1 = input.Take<uint32_t>();
  const uint32_t x2 = input.Take<uint32_t>(), y2 = input.Take<uint32_t>();
  const uint32_t flags = (input.Take<uint32_t>() & ~SpaceData::kKindMask) | (kind << 8);
  const signed char drawOrder = input.Take<signed char>();
  option.AddGraphUnit(colour, x1, y1, x2, y2, static_cast<int>(flags), drawOrder, data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitKernel(new Host());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
  {
    KvFileContentOption option(handle);
    StreamFiler filer(input, &option);
    for (int records = 0; !input.Empty() && records < 64; ++records) {
      switch (input.Pick(4)) {
        case 0:
          option.ReInitOpt(input.Take<int64_t>());
          break;
        case 1: {
          KvFileGraphUnitBase record;
          if (record.dwgInFields(&filer)) {
            KV_FUZZ_CHECK(record.GetGraphData() != nullptr);
            RoundTrip(record, [](KvGraphUnitBase* kind) { delete kind; });
            AddUnit(input, option, SpaceData::kKindGraphUnitObject, record.GetGraphData());
          } else {
            KV_FUZZ_CHECK(record.GetGraphData() == nullptr);
          }
          break;
        }
        case 2: {
          KvFileBlockReferencePropery record;
          if (record.dwgInFields(&filer)) {
            KV_FUZZ_CHECK(record.GetGraphData() != nullptr);
            RoundTrip(record, &KvFileBlockReferencePropery::FreePropery);
            AddUnit(input, option, SpaceData::kKindBlockReference, record.GetGraphData());
          } else {
            KV_FUZZ_CHECK(record.GetGraphData() == nullptr);
          }
          break;
        }
        default:
          KvDisplay::ViewData(handle)->dwgInFields(&filer);
          break;
      }
    }
    option.LoadTexture();
  }
  Display(handle);
  KvDisplay::Release(handle);
  return 0;
}
