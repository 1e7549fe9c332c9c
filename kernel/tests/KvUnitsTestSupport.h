#pragma once
// What the tests of the graph unit kinds, the displays and the kernel records share: a display
// handle with a builder, a drawer that keeps what it is handed, and a filer that keeps its
// values in memory in the order they were written.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/core/KvKernelFileFilerAdapter.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/view/KvViewData.h"

namespace kvtest {

inline KvPixel Colour(uint32_t value) {
  KvPixel p;
  p.value = value;
  return p;
}

// A display handle of its own (no view, no table) and a builder on it.
class DisplayHandle {
 public:
  DisplayHandle() : m_handle(KvDisplay::InitDisplay(nullptr, nullptr)), m_builder(m_handle) {
    m_param.color = Colour(0x11223344);
    m_param.layer = 7;
    m_builder.SetDisplayParam(&m_param);
  }
  ~DisplayHandle() { KvDisplay::Release(m_handle); }
  DisplayHandle(const DisplayHandle&) = delete;
  DisplayHandle& operator=(const DisplayHandle&) = delete;

  void* Handle() const { return m_handle; }
  SpaceData* Space() const { return KvDisplay::TraitsSearchSpace(m_handle); }
  KvViewData* View() const { return KvDisplay::ViewData(m_handle); }
  GraphUnitOptForSearchSpace* Builder() { return &m_builder; }
  Kv::stuDisplayParam& Param() { return m_param; }
  // The logic image of a document point.
  QyGePoint3d Logic(double x, double y, double z = 0.0) const {
    return QyGePoint3d(x, y, z).transformBy(View()->GetMatDToL());
  }

 private:
  void* m_handle;
  Kv::stuDisplayParam m_param;
  GraphUnitOptForSearchSpace m_builder;
};

// A segment or triangle as a drawer receives it, in logic coordinates.
struct DrawnVertex {
  float x, y, z;
  uint32_t colour;
};

class RecordingDrawer : public KvVboDrawInterface {
 public:
  struct Call {
    std::string what;
    uint64_t layer;
    uint64_t blockRecord;
    std::vector<DrawnVertex> vertices;  // in index order
  };

  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t layer,
                   const QyGeMatrix3d*) override {
    Record3("lines3d", v, i, n, layer);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t layer,
                   const QyGeMatrix3d*) override {
    Record2("lines2d", v, i, n, layer);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n,
                       uint64_t layer, const QyGeMatrix3d*) override {
    Record2("triangles2d", v, i, n, layer);
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n,
                       uint64_t layer, const QyGeMatrix3d*) override {
    Record3("triangles3d", v, i, n, layer);
  }
  void DrawOwner3d(void*, uint64_t layer, const QyGeMatrix3d*) override {
    calls.push_back({"owner", layer, getCurrentBlockRecHandle(), {}});
  }
  void DrawBlockReferenceUnits(BlockReferenceMap** map) override {
    ++blockReferenceCalls;
    if (map == nullptr || *map == nullptr) return;
    blockReferences.clear();
    for (const auto& [record, list] : **map)
      blockReferences[record] = list != nullptr ? *list : std::vector<stuBlockReferencePropery*>();
    if (takeMap) {
      taken = *map;
      *map = nullptr;
    }
  }

  std::vector<Call> calls;
  int blockReferenceCalls = 0;
  std::map<unsigned long long, std::vector<stuBlockReferencePropery*>> blockReferences;
  bool takeMap = false;
  BlockReferenceMap* taken = nullptr;

 private:
  template <class V>
  void Record2(const char* what, const V* v, const uint16_t* i, uint16_t n, uint64_t layer) {
    Call call{what, layer, getCurrentBlockRecHandle(), {}};
    for (uint16_t k = 0; k < n; ++k)
      call.vertices.push_back({v[i[k]].x, v[i[k]].y, 0.0f, v[i[k]].colors.value});
    calls.push_back(call);
  }
  template <class V>
  void Record3(const char* what, const V* v, const uint16_t* i, uint16_t n, uint64_t layer) {
    Call call{what, layer, getCurrentBlockRecHandle(), {}};
    for (uint16_t k = 0; k < n; ++k)
      call.vertices.push_back({v[i[k]].x, v[i[k]].y, v[i[k]].z, v[i[k]].colors.value});
    calls.push_back(call);
  }
};

// A filer that keeps each value as a tagged item; its bytes are the values little-endian, a
// chunk or a string preceded by its 32-bit size. A read fails at the end of the items or when
// the next item is of another type.
class MemoryFiler : public KvKernelFileFilerAdapter {
 public:
  enum Tag : char {
    kInt32 = 'i',
    kInt64 = 'l',
    kUInt64 = 'L',
    kInt8 = 'b',
    kUInt32 = 'u',
    kChunk = 'c',
    kMatrix = 'm',
    kPoint3d = 'P',
    kString = 's',
    kReal = 'r',
    kPoint2d = 'p',
  };
  struct Item {
    Tag tag;
    std::string bytes;
  };

  explicit MemoryFiler(KvFileContentOption* context = nullptr)
      : KvKernelFileFilerAdapter(context) {}

  // The tags of the items in order, one letter each.
  std::string Tags() const {
    std::string out;
    for (const Item& item : items) out += item.tag;
    return out;
  }
  // The bytes of every item, in order.
  std::string AllBytes() const {
    std::string out;
    for (const Item& item : items) out += item.bytes;
    return out;
  }
  void Rewind() { position = 0; }
  bool AtEnd() const { return position == items.size(); }

  std::vector<Item> items;
  size_t position = 0;

 protected:
  bool readValue(KvKernelFileFilerAdapter::Item item, void* value, size_t size) override {
    const Item* kept = Next(TagOf(item));
    if (kept == nullptr || kept->bytes.size() != size) return false;
    std::memcpy(value, kept->bytes.data(), size);
    return true;
  }
  bool writeValue(KvKernelFileFilerAdapter::Item item, const void* value, size_t size) override {
    items.push_back({TagOf(item), std::string(static_cast<const char*>(value), size)});
    return true;
  }
  bool readSized(KvKernelFileFilerAdapter::Item item, std::string& bytes) override {
    const Item* kept = Next(TagOf(item));
    if (kept == nullptr) return false;
    bytes = kept->bytes.substr(4);
    return true;
  }
  bool writeSized(KvKernelFileFilerAdapter::Item item, const char* bytes, size_t size) override {
    std::string kept = Bytes(static_cast<uint32_t>(size));
    if (size != 0) kept.append(bytes, size);
    items.push_back({TagOf(item), kept});
    return true;
  }

 private:
  static Tag TagOf(KvKernelFileFilerAdapter::Item item) {
    static constexpr Tag kTags[] = {kInt32,  kInt64,   kUInt64, kInt8, kUInt32, kChunk,
                                    kMatrix, kPoint3d, kString, kReal, kPoint2d};
    return kTags[static_cast<int>(item)];
  }
  static std::string Bytes(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
  const Item* Next(Tag tag) {
    if (position >= items.size() || items[position].tag != tag) return nullptr;
    return &items[position++];
  }
};

}  // namespace kvtest
