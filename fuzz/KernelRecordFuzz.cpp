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
#include "kernel/core/KvKernelFileFilerAdapter.h"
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
class StreamFiler : public KvKernelFileFilerAdapter {
 public:
  StreamFiler(kvfuzz::Input& input, KvFileContentOption* context)
      : KvKernelFileFilerAdapter(context), m_input(input) {}

 protected:
  bool readValue(Item /*item*/, void* value, size_t size) override {
    return m_input.Read(value, size);
  }
  bool readSized(Item /*item*/, std::string& bytes) override {
    uint32_t n = 0;
    if (!m_input.Read(&n, sizeof n) || n > m_input.Remaining()) return false;
    bytes = m_input.Bytes(n);
    return true;
  }

 private:
  kvfuzz::Input& m_input;
};

// Writes each value as StreamFiler reads it; reads fail.
class WriteFiler : public KvKernelFileFilerAdapter {
 public:
  std::string bytes;

 protected:
  bool writeValue(Item /*item*/, const void* value, size_t size) override {
    bytes.append(static_cast<const char*>(value), size);
    return true;
  }
  bool writeSized(Item /*item*/, const char* run, size_t size) override {
    const auto n = static_cast<uint32_t>(size);
    bytes.append(reinterpret_cast<const char*>(&n), sizeof n);
    if (size != 0) bytes.append(run, size);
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
