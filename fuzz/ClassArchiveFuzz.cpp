// Every entity and object class of the library, filed through a byte archive or through one of
// the in-memory chains (copy, undo, deep clone), read from the input and read back. The first
// byte picks the class, the second the road. On the archive road the rest of the input is the
// object's whole filed state; on a chain road it is a list of typed items (ids only the null
// one: a chain only ever holds ids of this process). Whatever was read writes itself, reads
// back into a fresh object and writes the same again.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "fuzz/FuzzSupport.h"

namespace {

const TCHAR* const kClasses[] = {
    _T("QyDb2LineAngularDimension"),
    _T("QyDb3PointAngularDimension"),
    _T("QyDbAlignedDimension"),
    _T("QyDbArc"),
    _T("QyDbArcDimension"),
    _T("QyDbAttribute"),
    _T("QyDbAttributeDefinition"),
    _T("QyDbBlockReference"),
    _T("QyDbCircle"),
    _T("QyDbDiametricDimension"),
    _T("QyDbDictionary"),
    _T("QyDbDimStyleTableRecord"),
    _T("QyDbEllipse"),
    _T("QyDbEntity"),
    _T("QyDbGroup"),
    _T("QyDbHatch"),
    _T("QyDbLayerTableRecord"),
    _T("QyDbLayout"),
    _T("QyDbLine"),
    _T("QyDbLinetypeTableRecord"),
    _T("QyDbMText"),
    _T("QyDbMline"),
    _T("QyDbMlineStyle"),
    _T("QyDbOle2Frame"),
    _T("QyDbOrdinateDimension"),
    _T("QyDbPlotSettings"),
    _T("QyDbPoint"),
    _T("QyDbPolyline"),
    _T("QyDbProxyEntity"),
    _T("QyDbRadialDimension"),
    _T("QyDbRadialDimensionLarge"),
    _T("QyDbRasterImage"),
    _T("QyDbRasterImageDef"),
    _T("QyDbRay"),
    _T("QyDbRegAppTableRecord"),
    _T("QyDbRotatedDimension"),
    _T("QyDbShape"),
    _T("QyDbSolid"),
    _T("QyDbSpatialFilter"),
    _T("QyDbSpline"),
    _T("QyDbText"),
    _T("QyDbTextStyleTableRecord"),
    _T("QyDbTrace"),
    _T("QyDbViewTableRecord"),
    _T("QyDbViewport"),
    _T("QyDbViewportTableRecord"),
    _T("QyDbWipeout"),
    _T("QyDbXline"),
    _T("QyDbXrecord"),
};
constexpr size_t kClassCount = sizeof kClasses / sizeof kClasses[0];

const QyDb::FilerType kChains[] = {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler};

std::unique_ptr<QyDbObject> Make(size_t which) {
  QyRxClass* cls = Kv::ClassDictionaryAt(CString(kClasses[which]));
  if (cls == nullptr) return nullptr;
  QyRxObject* made = cls->create();
  if (made == nullptr) return nullptr;
  if (QyDbObject::cast(made) == nullptr) {
    delete made;
    return nullptr;
  }
  return std::unique_ptr<QyDbObject>(QyDbObject::cast(made));
}

std::vector<unsigned char> Bytes(const CKvDataMemBlockArchive& archive) {
  return std::vector<unsigned char>(archive.data(), archive.data() + archive.usedLength());
}

// What the object writes on the archive road, as bytes.
void WriteArchive(const QyDbObject& object, CKvDataMemBlockArchive& out) {
  out.SetUpForWriting();
  KvDataArchiveFiler filer(&out);
  object.dwgOutFields(&filer);
}

// The chain's items as comparable texts: code and value.
std::vector<std::string> Items(const QyDbDwgFiler& filer) {
  std::vector<std::string> items;
  for (const resbuf* node = filer.firstItem(); node != nullptr; node = node->rbnext) {
    std::string item = std::to_string(node->restype) + ":";
    if (Kv::OwnsString(node->restype)) {
      const std::basic_string<TCHAR> text(node->resval.rstring != nullptr ? node->resval.rstring
                                                                          : _T(""));
      item.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(TCHAR));
    } else if (node->restype == 310) {
      const qds_binary& chunk = node->resval.rbinary;
      item += std::to_string(chunk.clen) + ":";
      if (chunk.clen > 0 && chunk.buf != nullptr) item.append(chunk.buf, chunk.buf + chunk.clen);
    } else {
      item.append(reinterpret_cast<const char*>(&node->resval), sizeof node->resval);
    }
    items.push_back(item);
  }
  return items;
}

// Typed items off the input into the chain filer.
void FillChain(kvfuzz::Input& in, QyDbDwgFiler& filer) {
  while (!in.Empty()) {
    switch (in.Pick(8)) {
      case 0:
        filer.writeInt16(in.Take<int16_t>());
        break;
      case 1:
        filer.writeInt32(in.Take<int32_t>());
        break;
      case 2:
        filer.writeDouble(in.Take<double>());
        break;
      case 3: {
        // Printable characters: the text's encoding is not what this road is about.
        std::basic_string<TCHAR> text;
        for (char c : in.Piece()) text.push_back(static_cast<TCHAR>(0x20 + (c & 0x3F)));
        filer.writeString(text.c_str());
        break;
      }
      case 4: {
        const double x = in.Take<double>(), y = in.Take<double>(), z = in.Take<double>();
        filer.writePoint3d(QyGePoint3d(x, y, z));
        break;
      }
      case 5: {
        std::string piece = in.Piece();
        filer.writeBChunk(qds_binary{static_cast<short>(piece.size()), piece.data()});
        break;
      }
      case 6:
        filer.writeHardPointerId(QyDbHardPointerId());
        break;
      default:
        filer.writeObjectId(QyDbObjectId());
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input in(data, size);
  const size_t which = in.Pick(kClassCount);
  const size_t road = in.Pick(4);
  std::unique_ptr<QyDbObject> read = Make(which);
  if (read == nullptr) return 0;
  if (road == 0) {
    const std::string rest = in.Rest();
    CKvDataMemBlockArchive archive;
    archive.SetUpForReading(rest.data(), static_cast<int32_t>(rest.size()));
    KvDataArchiveFiler filer(&archive);
    read->dwgInFields(&filer);
    CKvDataMemBlockArchive first;
    WriteArchive(*read, first);
    std::unique_ptr<QyDbObject> back = Make(which);
    CKvDataMemBlockArchive again;
    again.SetUpForReading(first);
    KvDataArchiveFiler reader(&again);
    KV_FUZZ_CHECK(back->dwgInFields(&reader) == Qycore::eOk);
    CKvDataMemBlockArchive second;
    WriteArchive(*back, second);
    KV_FUZZ_CHECK(Bytes(first) == Bytes(second));
    return 0;
  }
  const QyDb::FilerType type = kChains[road - 1];
  QyDbDwgFiler source(type, QyDb::kCurrentEntityVersion);
  FillChain(in, source);
  source.Rewind();
  read->dwgInFields(&source);
  QyDbDwgFiler first(type, QyDb::kCurrentEntityVersion);
  read->dwgOutFields(&first);
  first.Rewind();
  std::unique_ptr<QyDbObject> back = Make(which);
  KV_FUZZ_CHECK(back->dwgInFields(&first) == Qycore::eOk);
  QyDbDwgFiler second(type, QyDb::kCurrentEntityVersion);
  back->dwgOutFields(&second);
  KV_FUZZ_CHECK(Items(first) == Items(second));
  return 0;
}
