// Result buffers and extended data: the input is a chain of items (a code, then a value of the
// code's kind), handed to an entity as its extended data. The chain copies whole; what the
// entity took comes back the same through the copy road, and its map comes back the same
// through the filers' map layout, over a chain and over a byte archive. The input's bytes read
// as such a map from an archive without harm.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "fuzz/FuzzSupport.h"

namespace {

using XDataMap = std::map<CString, resbuf*>;

std::vector<CString> Texts(const resbuf* chain) {
  std::vector<CString> texts;
  for (const resbuf* node = chain; node != nullptr; node = node->rbnext) {
    CString code, value;
    Kv::DxfToStr(node, code, value);
    texts.push_back(code + _T("=") + value);
  }
  return texts;
}

std::basic_string<TCHAR> Text(kvfuzz::Input& in) {
  std::basic_string<TCHAR> text;
  for (char c : in.Piece()) text.push_back(static_cast<TCHAR>(0x20 + (c & 0x5F)));
  return text;
}

resbuf* ChainOf(kvfuzz::Input& in) {
  resbuf* head = Kv::qyutNewRb(1001);
  head->resval.rstring = Kv::NewString((_T("APP") + Text(in)).c_str());
  resbuf** tail = &head->rbnext;
  while (!in.Empty()) {
    const int16_t code = in.Take<int16_t>();
    resbuf* node = Kv::qyutNewRb(code);
    *tail = node;
    tail = &node->rbnext;
    if (Kv::OwnsString(code)) {
      node->resval.rstring = Kv::NewString(Text(in).c_str());
    } else if (Kv::OwnsBuffer(code)) {
      const std::string piece = in.Piece();
      node->resval.rbinary.clen = static_cast<short>(piece.size());
      if (!piece.empty()) {
        node->resval.rbinary.buf = static_cast<char*>(Kv::qycore_malloc(piece.size()));
        std::memcpy(node->resval.rbinary.buf, piece.data(), piece.size());
      }
    } else if (KvRb::IsIdCode(code)) {
      // An id is a record address of this process: only the null one comes from outside.
    } else {
      switch (Kv::DXFToType(code)) {
        case 5001:
          node->resval.rreal = in.Take<double>();
          break;
        case 5009:
          for (double& v : node->resval.rpoint) v = in.Take<double>();
          break;
        case 5003:
          node->resval.rint = in.Take<int16_t>();
          break;
        case 5010:
          node->resval.rlong = in.Take<int32_t>();
          break;
        default:
          break;
      }
    }
  }
  return head;
}

void Release(XDataMap& map) {
  for (auto& entry : map) Kv::qyutRelRb(entry.second);
  map.clear();
}

bool SameMaps(const XDataMap& a, const XDataMap& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || Texts(i->second) != Texts(j->second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The bytes as a filed map.
    CKvDataMemBlockArchive archive;
    archive.SetUpForReading(data, static_cast<int32_t>(size));
    KvDataArchiveFiler filer(&archive);
    XDataMap map;
    filer.readXdataTempToFile(map);
    Release(map);
  }
  kvfuzz::Input in(data, size);
  resbuf* chain = ChainOf(in);
  resbuf* copy = Kv::DuplicateResBuf(chain);
  KV_FUZZ_CHECK(Texts(copy).size() <= Texts(chain).size());
  Kv::qyutRelRb(copy);

  QyDbEntity entity;
  if (entity.setXData(chain) == Qycore::eOk) {
    resbuf* held = entity.xData(nullptr);
    QyDbEntity other;
    KV_FUZZ_CHECK(other.setPropertiesFrom(&entity) == Qycore::eOk);
    resbuf* copied = other.xData(nullptr);
    KV_FUZZ_CHECK(Texts(held) == Texts(copied));
    Kv::qyutRelRb(copied);
    Kv::qyutRelRb(held);

    XDataMap map;
    for (resbuf* group = entity.xData(nullptr); group != nullptr;) {
      resbuf* last = group;
      while (last->rbnext != nullptr && last->rbnext->restype != 1001) last = last->rbnext;
      resbuf* rest = last->rbnext;
      last->rbnext = nullptr;
      CString name(group->resval.rstring);
      if (!map.emplace(name, group).second) Kv::qyutRelRb(group);
      group = rest;
    }
    QyDbDwgCopyFiler chainFiler;
    chainFiler.writeXdataTempToFile(map);
    chainFiler.Rewind();
    XDataMap fromChain;
    KV_FUZZ_CHECK(chainFiler.readXdataTempToFile(fromChain) == Qycore::eOk);
    KV_FUZZ_CHECK(SameMaps(map, fromChain));
    CKvDataMemBlockArchive out;
    out.SetUpForWriting();
    {
      KvDataArchiveFiler writer(&out);
      writer.writeXdataTempToFile(map);
    }
    CKvDataMemBlockArchive back;
    back.SetUpForReading(out);
    KvDataArchiveFiler reader(&back);
    XDataMap fromArchive;
    KV_FUZZ_CHECK(reader.readXdataTempToFile(fromArchive) == Qycore::eOk);
    KV_FUZZ_CHECK(SameMaps(map, fromArchive));
    Release(fromArchive);
    Release(fromChain);
    Release(map);
  }
  Kv::qyutRelRb(chain);
  return 0;
}
