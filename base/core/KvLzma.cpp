#include "base/core/KvLzma.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <lzma/LzmaDec.h>
#include <lzma/LzmaEnc.h>

namespace {

void* AllocForSdk(void* /*self*/, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void FreeForSdk(void* /*self*/, void* address) { std::free(address); }
ISzAlloc g_sdkAlloc = {&AllocForSdk, &FreeForSdk};

// At most this much per callback, so that one call never asks for an unbounded buffer.
constexpr size_t kMaxPiece = 0x400000;
// The smallest dictionary the decoder works with.
constexpr uint64_t kMinDictionary = 1 << 12;
// The largest dictionary an encoder makes (1 GiB on 64-bit hosts): a header asking for more is
// given this much, so that a file cannot make the decoder take more memory than any real stream
// needs, whatever output size it states.
constexpr uint64_t kMaxDictionary = uint64_t{1} << 30;

struct InStream {
  ISeqInStream vt;
  const KvLzma::Reader* reader;
  uint64_t taken;  // bytes handed over so far
};

// The source is read to its end, whatever size was stated: a source that changed while being
// read shows as a count that differs from the header's.
SRes ReadForSdk(void* p, void* buf, size_t* size) {
  InStream* s = static_cast<InStream*>(p);
  size_t want = std::min(*size, kMaxPiece);
  if (!(*s->reader)(buf, &want)) {
    *size = 0;
    return SZ_ERROR_READ;
  }
  s->taken += want;
  *size = want;
  return SZ_OK;
}

struct OutStream {
  ISeqOutStream vt;
  const KvLzma::Writer* writer;
  bool failed;
};

size_t WriteForSdk(void* p, const void* buf, size_t size) {
  OutStream* s = static_cast<OutStream*>(p);
  if (s->failed || !(*s->writer)(buf, size)) {
    s->failed = true;
    return 0;
  }
  return size;
}

struct AlwaysGoOn {
  ICompressProgress vt;
};
SRes ProgressGoesOn(void* /*self*/, UInt64 /*inSize*/, UInt64 /*outSize*/) { return SZ_OK; }

}  // namespace

int KvLzma::Encode(const Reader& in, uint64_t inSize, const Writer& out, int mode) {
  CLzmaEncHandle enc = LzmaEnc_Create(&g_sdkAlloc);
  if (!enc) return SZ_ERROR_MEM;

  CLzmaEncProps props;
  LzmaEncProps_Init(&props);
  if (mode == 1) {
    props.level = 0;
    props.fb = 8;
  } else {
    props.level = 6;
  }
  props.numThreads = 1;
  props.writeEndMark = 0;

  SRes res = LzmaEnc_SetProps(enc, &props);
  if (res == SZ_OK) {
    Byte header[kHeaderSize];
    SizeT propsSize = LZMA_PROPS_SIZE;
    res = LzmaEnc_WriteProperties(enc, header, &propsSize);
    if (res == SZ_OK) {
      for (int i = 0; i < 8; ++i)
        header[LZMA_PROPS_SIZE + i] = static_cast<Byte>(inSize >> (8 * i));
      OutStream outStream = {{&WriteForSdk}, &out, false};
      InStream inStream = {{&ReadForSdk}, &in, 0};
      AlwaysGoOn progress = {{&ProgressGoesOn}};
      if (WriteForSdk(&outStream, header, sizeof header) != sizeof header) {
        res = SZ_ERROR_WRITE;
      } else {
        res = LzmaEnc_Encode(enc, &outStream.vt, &inStream.vt, &progress.vt, &g_sdkAlloc,
                             &g_sdkAlloc);
        if (res == SZ_OK && outStream.failed) res = SZ_ERROR_WRITE;
        // A header whose size is not the stream's would make every decoder fail or stop short.
        if (res == SZ_OK && inStream.taken < inSize) res = SZ_ERROR_INPUT_EOF;
        if (res == SZ_OK && inStream.taken > inSize) res = SZ_ERROR_DATA;
      }
    }
  }
  LzmaEnc_Destroy(enc, &g_sdkAlloc, &g_sdkAlloc);
  return res;
}

namespace {

// The callbacks of the buffer forms: the bytes of a block of memory, appended to a string.
KvLzma::Reader MemoryReader(const void* data, size_t size) {
  return [from = static_cast<const char*>(data), size, taken = size_t{0}](void* buffer,
                                                                          size_t* want) mutable {
    *want = std::min(*want, size - taken);
    std::memcpy(buffer, from + taken, *want);
    taken += *want;
    return true;
  };
}

KvLzma::Writer StringWriter(std::string& out) {
  return [&out](const void* bytes, size_t count) {
    out.append(static_cast<const char*>(bytes), count);
    return true;
  };
}

}  // namespace

int KvLzma::EncodeBuffer(const void* data, size_t size, std::string& out, int mode) {
  out.clear();
  return Encode(MemoryReader(data, size), size, StringWriter(out), mode);
}

namespace {

// Reads exactly `size` bytes unless the source ends; the count read.
bool ReadFully(const KvLzma::Reader& in, Byte* buffer, size_t size, size_t* got) {
  *got = 0;
  while (*got < size) {
    size_t piece = size - *got;
    if (!in(buffer + *got, &piece)) return false;
    if (piece == 0) break;
    *got += piece;
  }
  return true;
}

}  // namespace

int KvLzma::Decode(const Reader& in, const Writer& out, uint64_t maxSize, uint64_t* decoded) {
  if (decoded) *decoded = 0;
  Byte header[kHeaderSize];
  size_t got = 0;
  if (!ReadFully(in, header, sizeof header, &got)) return SZ_ERROR_READ;
  if (got < sizeof header) return SZ_ERROR_INPUT_EOF;
  uint64_t size = 0;
  for (int i = 7; i >= 0; --i) size = (size << 8) | header[LZMA_PROPS_SIZE + i];
  const bool known = size != kUnknownSize;
  if (known && size > maxSize) return SZ_ERROR_OUTPUT_EOF;
  const uint64_t limit = known ? size : maxSize;

  // No match reaches further back than the output's start: a dictionary beyond the output's
  // size is never used, and a header may state up to 4 GiB.
  uint32_t dictionary = 0;
  for (int i = 4; i >= 1; --i) dictionary = (dictionary << 8) | header[i];
  const uint64_t needed = std::min(std::max<uint64_t>(limit, kMinDictionary), kMaxDictionary);
  if (dictionary > needed) {
    dictionary = static_cast<uint32_t>(needed);
    for (int i = 0; i < 4; ++i) header[1 + i] = static_cast<Byte>(dictionary >> (8 * i));
  }

  CLzmaDec dec;
  LzmaDec_Construct(&dec);
  SRes res = LzmaDec_Allocate(&dec, header, LZMA_PROPS_SIZE, &g_sdkAlloc);
  if (res != SZ_OK) return res;
  LzmaDec_Init(&dec);

  std::vector<Byte> inBuf(1 << 16), outBuf(1 << 18);
  size_t inPos = 0, inSize = 0;
  bool inEnded = false;
  uint64_t total = 0;
  for (;;) {
    if (inPos == inSize && !inEnded) {
      size_t piece = inBuf.size();
      if (!in(inBuf.data(), &piece)) {
        res = SZ_ERROR_READ;
        break;
      }
      inPos = 0;
      inSize = piece;
      inEnded = piece == 0;
    }
    // One byte past the limit of a stream of unknown size shows that it goes on.
    const uint64_t room = known ? limit - total : limit - total + 1;
    SizeT outProcessed = static_cast<SizeT>(std::min<uint64_t>(outBuf.size(), room));
    SizeT inProcessed = inSize - inPos;
    const ELzmaFinishMode finish =
        known && outProcessed == room ? LZMA_FINISH_END : LZMA_FINISH_ANY;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    res = LzmaDec_DecodeToBuf(&dec, outBuf.data(), &outProcessed, inBuf.data() + inPos,
                              &inProcessed, finish, &status);
    inPos += inProcessed;
    total += outProcessed;
    if (!known && total > limit) {
      res = SZ_ERROR_OUTPUT_EOF;
      break;
    }
    if (outProcessed != 0 && !out(outBuf.data(), outProcessed)) {
      res = SZ_ERROR_WRITE;
      break;
    }
    if (res != SZ_OK) break;
    if (status == LZMA_STATUS_FINISHED_WITH_MARK) {
      if (known && total != size) res = SZ_ERROR_DATA;
      break;
    }
    if (known && total == size) break;
    if (inProcessed == 0 && outProcessed == 0 && inEnded) {
      res = SZ_ERROR_INPUT_EOF;
      break;
    }
  }
  LzmaDec_Free(&dec, &g_sdkAlloc);
  if (decoded) *decoded = total;
  return res;
}

int KvLzma::DecodeBuffer(const void* data, size_t size, std::string& out, uint64_t maxSize) {
  out.clear();
  return Decode(MemoryReader(data, size), StringWriter(out), maxSize);
}

int KvLzma::SaveStatus(int result) {
  if (result == 0) return 0;
  if (result == -1) return 3200;
  if (result >= 1 && result <= 49) return 3201 + result;
  return 3201;
}
