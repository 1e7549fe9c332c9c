/*
 * Writes vertex buffers to a saved drawing and reads them back, choosing the layout by the
 * buffer's type number. Plain buffers hold a vertex count and a chunk; triangle buffers add a
 * chunk of 16-bit indices; textured buffers add a version, texture fields and indices stored one
 * by one. WriteList puts the type number before each buffer, and ReadList uses it to create the
 * right object before Read fills it. The writing and reading functions are pairs whose field order
 * must change together.
 */
#include "kernel/filer/KvVBORecord.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kernel/display/KvFileContentOption.h"
#include "kernel/core/KvKernelFileFiler.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/space/KvVBOObjectMakeFun.h"

namespace KvVBORecord {

namespace {

// The version of the textured buffer's record.
constexpr signed char kTexturedVersion = 1;

// A filer without a reading context gives null, and the vertices are then read without a space
// data.
SpaceData* SpaceOf(KvKernelFileFiler* filer) {
  KvFileContentOption* context = filer->Context();
  return context != nullptr ? context->GetSpaceData() : nullptr;
}

// Releases a chunk from the filer when it goes out of scope.
struct Chunk {
  char* data = nullptr;
  unsigned int size = 0;
  Chunk() = default;
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  ~Chunk() { std::free(data); }
  // Gives up ownership: the destructor then frees null, which does nothing.
  char* Release() {
    char* p = data;
    data = nullptr;
    return p;
  }
};

// True means that the data is there or that the chunk is empty. A size without data is refused, so
// callers may read `size` bytes.
bool ReadChunk(KvKernelFileFiler* filer, Chunk& chunk) {
  if (!filer->readBChunk(chunk.data, chunk.size)) {
    std::free(chunk.data);
    // Without this the destructor would free the same memory a second time.
    chunk.data = nullptr;
    return false;
  }
  if (chunk.data == nullptr && chunk.size != 0) return false;
  return true;
}

template <class V>
bool WriteVertices(const KvVBORun<V>* run, KvKernelFileFiler* filer) {
  const uint64_t count = run->VertexCount();
  // Keeps the byte size within 32 bits. With vertices of 12 bytes the limit is 357913941, and one
  // more would wrap the product.
  if (count > 0xFFFFFFFFu / sizeof(V)) return false;
  if (!filer->writeUInt32(static_cast<unsigned int>(count))) return false;
  // No chunk follows a count of 0; ReadVertices relies on this and stops at the same place.
  if (count == 0) return true;
  return filer->writeBChunk(reinterpret_cast<char*>(run->RunVertices()),
                            static_cast<unsigned int>(count * sizeof(V)));
}

// The vertex count and, when not 0, the chunk of exactly that many vertices. The vertices go
// to the pools when there is room; a count beyond the largest run leaves the buffer empty.
template <class V>
bool ReadVertices(KvVBORun<V>* run, KvKernelFileFiler* filer, uint64_t layerKey,
                  unsigned int& count) {
  if (!filer->readUInt32(&count)) return false;
  if (count == 0) return true;
  Chunk chunk;
  if (!ReadChunk(filer, chunk)) return false;
  // The product is formed in 64 bits, so a huge count cannot wrap round to a small chunk size and
  // pass. For 12-byte vertices a count of 3 needs exactly 36 bytes.
  if (static_cast<uint64_t>(chunk.size) != static_cast<uint64_t>(count) * sizeof(V)) return false;
  run->AllocateCopy(chunk.size, chunk.data, SpaceOf(filer), layerKey);
  return true;
}

// Whole triangles whose indices lie within the vertices.
bool IndicesValid(const uint16_t* indices, uint64_t indexCount, uint64_t vertexCount) {
  // With 4 vertices the indices 0, 1, 2, 2, 3, 0 pass; an index of 4 fails, and so do five
  // indices. An empty list passes.
  if (indexCount % 3 != 0) return false;
  for (uint64_t i = 0; i < indexCount; ++i)
    if (indices[i] >= vertexCount) return false;
  return true;
}

template <class V>
bool WriteTriangles(const KvVBOTriangleRun<V>* run, KvKernelFileFiler* filer) {
  if (!WriteVertices(run, filer)) return false;
  // The index chunk is written even when there are no indices, because ReadTriangles expects one
  // after the vertices every time.
  const int32_t indexCount = run->GetIndices() != nullptr ? run->GetIndexCount() : 0;
  // At most 0x7FFFFFFF indices take 0xFFFFFFFE bytes, which still fits the unsigned size.
  if (indexCount < 0 || static_cast<uint64_t>(indexCount) > 0x7FFFFFFFu) return false;
  return filer->writeBChunk(reinterpret_cast<char*>(const_cast<uint16_t*>(run->GetIndices())),
                            static_cast<unsigned int>(indexCount) * 2u);
}

template <class V>
bool ReadTriangles(KvVBOTriangleRun<V>* run, KvKernelFileFiler* filer, uint64_t layerKey) {
  // Stays 0 for a buffer without vertices, so that any index at all is then rejected.
  unsigned int count = 0;
  if (!ReadVertices(run, filer, layerKey, count)) return false;
  Chunk chunk;
  if (!ReadChunk(filer, chunk) || chunk.size % 2 != 0) return false;
  const uint64_t indexCount = chunk.size / 2;
  if (indexCount > 0x7FFFFFFFu) return false;
  if (indexCount == 0) return true;
  uint16_t* indices = reinterpret_cast<uint16_t*>(chunk.data);
  if (!IndicesValid(indices, indexCount, count)) return false;
  // The array changes hands only after it was checked. Until here each early return lets the chunk
  // free it; from here on the run has it, and freeing it here too would leave the run with a dead
  // pointer.
  chunk.Release();
  run->SetIndex(indices, static_cast<int>(indexCount));
  return true;
}

bool WriteTextured(const KvVBOV2F_C4B_T2F* buffer, KvKernelFileFiler* filer) {
  if (!filer->writeInt8(kTexturedVersion) || !WriteVertices(buffer, filer) ||
      !filer->writeString(buffer->GetTextureName()) ||
      !filer->writeReal(buffer->GetTextureReal()) ||
      !filer->writePoint2d(buffer->GetTexturePoint()))
    return false;
  const uint16_t* indices = buffer->GetIndices();
  const int32_t indexCount = indices != nullptr ? buffer->GetIndexCount() : 0;
  // The textured record has an index count and 32-bit values, not the 16-bit chunk of the triangle
  // buffers, so the two readers cannot be exchanged.
  if (indexCount < 0 || !filer->writeUInt32(static_cast<unsigned int>(indexCount))) return false;
  for (int32_t i = 0; i < indexCount; ++i)
    if (!filer->writeUInt32(indices[i])) return false;
  return true;
}

bool ReadTextured(KvVBOV2F_C4B_T2F* buffer, KvKernelFileFiler* filer, uint64_t layerKey) {
  signed char version = 0;
  unsigned int count = 0;
  KvStringA name;
  double real = 0.0;
  QyGePoint2d point;
  unsigned int indexCount = 0;
  if (!filer->readInt8(&version) || !ReadVertices(buffer, filer, layerKey, count) ||
      !filer->readString(name) || !filer->readReal(&real) || !filer->readPoint2d(&point) ||
      !filer->readUInt32(&indexCount))
    return false;
  // Read one by one: the count alone is no reason to reserve memory.
  std::vector<uint16_t> indices;
  for (unsigned int i = 0; i < indexCount; ++i) {
    unsigned int value = 0;
    if (!filer->readUInt32(&value)) return false;
    indices.push_back(static_cast<uint16_t>(value));
  }
  // Checked before the texture fields are set, so a record with bad indices leaves those fields as
  // they were.
  if (!IndicesValid(indices.data(), indices.size(), count)) return false;

  // Clearing also drops the index array, so it has to come before the setters and SetIndex.
  buffer->ClearTexture();
  buffer->SetTextureName(name);
  buffer->SetTextureReal(real);
  buffer->SetTexturePoint(point);
  if (!indices.empty()) {
    // The vector frees its own storage on return, so the buffer gets a separate copy, allocated
    // with malloc like the chunk arrays given to SetIndex.
    auto* array = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * indices.size()));
    if (array == nullptr) return false;
    std::memcpy(array, indices.data(), sizeof(uint16_t) * indices.size());
    buffer->SetIndex(array, static_cast<int>(indices.size()));
  }
  // The texture state is not part of the record and starts from zero after reading.
  for (int word = 0; word < 3; ++word) buffer->SetTextureState(word, 0);
  return true;
}

}  // namespace

// The type number decides the cast, so each case must name the class that reports this number, and
// Read must use the same pairs. An unknown type fails before anything is written.
bool Write(const KvVBOObject* buffer, KvKernelFileFiler* filer, uint64_t) {
  if (buffer == nullptr || filer == nullptr) return false;
  switch (buffer->GetType()) {
    case 1:
      return WriteVertices(static_cast<const KvVBOV2F_C4B*>(buffer), filer);
    case 2:
      return WriteVertices(static_cast<const KvVBOV3F_C4B*>(buffer), filer);
    case 3:
      return WriteTriangles(static_cast<const KvVBOV3F_C4B_TRIANGLE*>(buffer), filer);
    case 4:
      return WriteTriangles(static_cast<const KvVBOV2F_C4B_TRIANGLE*>(buffer), filer);
    case 5:
      return WriteVertices(static_cast<const KvVBOV2F_C4B_POINT*>(buffer), filer);
    case 6:
      return WriteVertices(static_cast<const KvVBOV3F_C4B_POINT*>(buffer), filer);
    case 7:
      return WriteTextured(static_cast<const KvVBOV2F_C4B_T2F*>(buffer), filer);
    default:
      return false;
  }
}

bool Read(KvVBOObject* buffer, KvKernelFileFiler* filer, uint64_t layerKey) {
  if (buffer == nullptr || filer == nullptr) return false;
  unsigned int count = 0;
  switch (buffer->GetType()) {
    case 1:
      return ReadVertices(static_cast<KvVBOV2F_C4B*>(buffer), filer, layerKey, count);
    case 2:
      return ReadVertices(static_cast<KvVBOV3F_C4B*>(buffer), filer, layerKey, count);
    case 3:
      return ReadTriangles(static_cast<KvVBOV3F_C4B_TRIANGLE*>(buffer), filer, layerKey);
    case 4:
      return ReadTriangles(static_cast<KvVBOV2F_C4B_TRIANGLE*>(buffer), filer, layerKey);
    case 5:
      return ReadVertices(static_cast<KvVBOV2F_C4B_POINT*>(buffer), filer, layerKey, count);
    case 6:
      return ReadVertices(static_cast<KvVBOV3F_C4B_POINT*>(buffer), filer, layerKey, count);
    case 7:
      return ReadTextured(static_cast<KvVBOV2F_C4B_T2F*>(buffer), filer, layerKey);
    default:
      return false;
  }
}

bool WriteList(const KvVboList& buffers, KvKernelFileFiler* filer, uint64_t layerKey) {
  if (filer == nullptr) return false;
  std::vector<const KvVBOObject*> present;
  // Null entries are left out before counting, so that the count equals the buffers that follow:
  // A, null, B is written as 2.
  for (const KvVBOObject* buffer : buffers)
    if (buffer != nullptr) present.push_back(buffer);
  if (present.size() > 0xFFFFFFFFu ||
      !filer->writeUInt32(static_cast<unsigned int>(present.size())))
    return false;
  for (const KvVBOObject* buffer : present) {
    if (!filer->writeInt8(static_cast<signed char>(buffer->GetType())) ||
        !Write(buffer, filer, layerKey))
      return false;
  }
  return true;
}

// Appends to the list. After a failure the buffers read before it stay in the list, and the caller
// has to deal with them.
bool ReadList(KvVboList& buffers, KvKernelFileFiler* filer, uint64_t layerKey) {
  unsigned int count = 0;
  if (filer == nullptr || !filer->readUInt32(&count)) return false;
  const KvVBOObjectMakeFun& factory = KvVBOObjectMakeFun::GetInstance();
  for (unsigned int i = 0; i < count; ++i) {
    signed char code = 0;
    if (!filer->readInt8(&code)) return false;
    KvVBOObject* buffer = factory.Create(code);
    // Nothing in the record tells its length, so a buffer of unknown type cannot be skipped and
    // reading ends.
    if (buffer == nullptr) return false;
    if (!Read(buffer, filer, layerKey)) {
      // The buffer is not in the list yet, so nobody else would release it.
      delete buffer;
      return false;
    }
    buffers.push_back(buffer);
  }
  return true;
}

}  // namespace KvVBORecord
