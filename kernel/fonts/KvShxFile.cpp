/*
 * Opens one SHX file, reads its shapes on demand and keeps them until Close. Open settles format
 * and metrics, has the builder for that format fill m_indexMap and copies its codes into
 * m_indexed. Find answers from the cache pages or, on a miss, goes through GetCall, which loads
 * the definition's bytes and hands them to RealGenShape for the stroke records. m_cache owns those
 * records and the pages merely point into it, so both must be emptied together.
 */
#include "kernel/fonts/KvShxFile.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"

namespace {

// Binary reading of an existing file.
constexpr unsigned int kOpenBinaryRead = 0x8040;

// PrependRecord and FrreShxData both size their arrays here, so a record's pointType and count
// must not change in between. 3 points take 12 bytes per array as int32 and 24 as double.
size_t ArrayBytes(int32_t pointType, uint32_t count) {
  return size_t(count) * (pointType == 0 ? sizeof(int32_t) : sizeof(double));
}

}  // namespace

unsigned char KvShxFile::m_readbuf[32];

KvShxFile::KvShxFile() = default;

KvShxFile::~KvShxFile() { Close(); }

bool KvShxFile::Open(const KvStringA& path) {
  Close();
  m_nameMap.clear();
  const KvStringA name = KvT::AnalyzeFileName(path, true);
  auto file = std::make_unique<KvFile>();
  if (!file->Open(path.c_str(), kOpenBinaryRead)) return false;
  // This file is known by its name alone: no header is checked, and DealLtypeShpFile indexes it
  // from a fixed table.
  if (name.CompareNoCase("ltypeshp.shx") == 0) {
    m_format = kLtypeShpFormat;
    m_language = kSingleByteLanguage;
    m_version = kLtypeShpVersion;
    m_ascend = 50;
    m_descend = 0;
  } else if (!GetFormatLanguage(file.get(), m_format, m_language, m_version, m_ascend, m_descend)) {
    return false;
  }
  KvStringA lower = name;
  lower.MakeLower();
  // Must follow the header check, because a height from the tables replaces the ascent just read.
  ApplyFileTables(lower);

  bool indexed = false;
  switch (m_format) {
    case kShapeFormat:
      indexed = DealShapeFile(file.get(), m_indexMap, m_nameMap);
      break;
    case kUnifontFormat:
      indexed = DealUnifontFile(file.get(), m_indexMap);
      break;
    case kLtypeShpFormat:
      indexed = DealLtypeShpFile(file.get(), m_indexMap, m_nameMap);
      break;
    case kBigfontFormat:
      indexed = DealBigfontFile(file.get(), m_indexMap);
      break;
  }
  if (!indexed) {
    // A failed open leaves the instance empty.
    m_indexMap.clear();
    return false;
  }
  for (const auto& entry : m_indexMap) m_indexed.set(entry.first);
  m_file = std::move(file);
  return true;
}

void KvShxFile::ApplyFileTables(const KvStringA& name) {
  if (!Kv::HasShxFilesManager()) return;
  const KvShxFilesManage& manager = Kv::ShxFilesManager();
  double value = 0.0;
  if (manager.GetShxFileHeight(name, value)) m_ascend = TruncateToInt(value);
  m_fixedWidth = manager.GetShxFileWidth(name, value) ? TruncateToInt(value) : -1;
  manager.GetShxFileSpaceWidth(name, value);
  m_spaceWidth = value;
}

void KvShxFile::Close() {
  m_file.reset();
  m_indexMap.clear();
  m_indexed.reset();
  // The records go back to the pool before the map entries that hold their list heads. The page
  // pointers into those entries are dropped last and must not be followed in between.
  for (const auto& entry : m_cache) FrreShxData(entry.second);
  m_cache.clear();
  for (auto& page : m_cachePages) page.reset();
}

const stuShxPline* KvShxFile::Get(unsigned short code, int& width, int& height, int& extent) {
  const stuShxPline* plines = nullptr;
  return Find(code, width, height, extent, plines) ? plines : nullptr;
}

bool KvShxFile::Find(unsigned short code, int& width, int& height, int& extent,
                     const stuShxPline*& found) {
  found = nullptr;
  if (!m_indexed.test(code)) return false;
  // The high byte picks the page and the low byte the slot: code 0x0182 is slot 0x82 of page 1.
  std::unique_ptr<CachePage>& page = m_cachePages[code >> 8];
  if (page != nullptr) {
    if (const stuShxData* cached = (*page)[code & 0xFF]) {
      width = cached->width;
      height = cached->height;
      extent = cached->extent;
      found = cached->plines;
      return true;
    }
  }
  stuShxPline* plines = nullptr;
  m_depth = 0;
  // RealGenShape always returns true, so false means that nothing was generated and there are no
  // records to free. The scale 2.0 matches the doubled ascent in height.
  if (!GetCall(code, width, false, 2.0, m_format, plines, extent)) return false;
  height = 2 * m_ascend;
  if (m_fixedWidth != -1) width = m_fixedWidth;
  if (m_format == kLtypeShpFormat) width = extent;
  stuShxData data;
  data.width = width;
  data.height = height;
  data.extent = extent;
  data.plines = plines;
  // Map entries keep their address while others are added, which lets the page hold a plain
  // pointer.
  const stuShxData* stored = &(m_cache[code] = data);
  if (page == nullptr) {
    page = std::make_unique<CachePage>();
    page->fill(nullptr);
  }
  (*page)[code & 0xFF] = stored;
  found = plines;
  return true;
}

bool KvShxFile::GetQwmFormSymbolName(KvStringA name, unsigned short& code) const {
  name.MakeUpper();
  const auto found = m_nameMap.find(name);
  if (found == m_nameMap.end()) {
    code = 0;
    return false;
  }
  code = found->second;
  return true;
}

bool KvShxFile::GetCall(unsigned short code, int& width, bool keepPosition, double scale,
                        ShxFileFormat format, stuShxPline*& plines, int& extent) {
  const auto found = m_indexMap.find(code);
  if (found == m_indexMap.end() || m_file == nullptr) return false;
  const stuShxIndex index = found->second;
  // A length of 4096 is already refused, so the zeroed buffer keeps at least one 0 after the
  // longest definition.
  if (index.length >= kMaxShapeBytes || index.offset > uint32_t(INT32_MAX)) return false;
  // One buffer per call: a subshape is read while its caller's bytes are still in use.
  unsigned char buffer[kMaxShapeBytes];
  std::memset(buffer, 0, sizeof(buffer));
  if (m_file->Seek(int32_t(index.offset), 0) != index.offset) return false;
  if (m_file->Read(buffer, index.length) != index.length) return false;
  return RealGenShape(buffer, index, width, keepPosition, scale, format, plines, extent);
}

int32_t KvShxFile::TruncateToInt(double value) {
  // NaN is the one value unequal to itself. The range checks must precede the cast, which is
  // undefined for a value that does not fit; 2.9 gives 2 and -2.9 gives -2.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return int32_t(value);
}

void KvShxFile::PrependRecord(stuShxPline*& plines, int32_t pointType, uint32_t count,
                              const void* x, const void* y) {
  void* block = MemPoolAlloc::allocate(sizeof(stuShxPline));
  stuShxPline* record = new (block) stuShxPline();
  record->pointType = pointType;
  record->count = count;
  const size_t bytes = ArrayBytes(pointType, count);
  record->x = MemPoolAlloc::allocate(bytes);
  record->y = MemPoolAlloc::allocate(bytes);
  std::memcpy(record->x, x, bytes);
  std::memcpy(record->y, y, bytes);
  record->next = plines;
  plines = record;
}

void KvShxFile::FrreShxData(const stuShxData& data) {
  stuShxPline* record = data.plines;
  while (record != nullptr) {
    stuShxPline* next = record->next;
    const size_t bytes = ArrayBytes(record->pointType, record->count);
    MemPoolAlloc::deallocate(record->x, bytes);
    MemPoolAlloc::deallocate(record->y, bytes);
    record->~stuShxPline();
    MemPoolAlloc::deallocate(record, sizeof(stuShxPline));
    record = next;
  }
}
