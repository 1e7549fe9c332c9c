// A DWG module for tests, standing in for the DWG bridge until it exists. It has no DWG codec:
// it reads and writes a small text drawing of its own, enough to show what reached the module
// and what the database got back:
//   KVTESTDWG (or KVTESTDXF for a DXF body), then lines "LAYER <name>" (a layer record) and
//   "ENTITY <hex handle>" (a bare entity in model space, with that handle while the read keeps
//   the file's handles); a save writes the signature, "VERSION <n>" and the layers it finds.
// A DXF body is read only on calls that allow code-page conversion, as the DXF module's do, so
// a test can tell a DWG read from the DXF module's retry. It answers the object-to-world matrix
// of a normal by the arbitrary-axis rule. Every call says its arguments on the
// debugger output. While the environment holds KV_TEST_DWG_MODULE_REFUSE, "Init" binds nothing
// and answers false.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/win/CFile.h"
#include "platform/win/Debug.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Qycore::ErrorStatus;

std::string Narrow(const wchar_t* text) {
  return text != nullptr ? std::string(CStringA(CString(text)).GetString()) : std::string("(null)");
}

void Say(const std::string& line) { OutputDebugStringA(("dwgmodule " + line).c_str()); }

bool ReadWhole(const wchar_t* fileName, std::string& bytes) {
  CFile file;
  try {
    if (fileName == nullptr || !file.Open(fileName, CFile::modeRead | CFile::shareDenyNone))
      return false;
    const ULONGLONG length = file.GetLength();
    if (length > (1u << 20)) {
      file.Close();
      return false;
    }
    bytes.assign(static_cast<size_t>(length), '\0');
    const UINT got = file.Read(bytes.data(), static_cast<UINT>(length));
    file.Close();
    return got == length;
  } catch (CFileException* e) {
    e->Delete();
    file.Abort();
    return false;
  }
}

void AddLayer(QyDbDatabase* database, const std::string& name) {
  QyDbSymbolTable* table = nullptr;
  if (database->getLayerTable(table, QyDb::kForWrite) != Qycore::eOk) return;
  auto* record = new QyDbLayerTableRecord();
  record->setName(CString(name.c_str()).GetString());
  if (table->add(record) == Qycore::eOk) {
    record->close();
  } else {
    delete record;
  }
  table->close();
}

void AddEntity(QyDbDatabase* database, uint32_t handle, bool keepHandle) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
  if (space.openStatus() != Qycore::eOk) return;
  auto* entity = new QyDbEntity();
  ErrorStatus status;
  if (keepHandle) {
    CSetObjectFixHandle fixed(entity, QyDbHandle(handle, 0), database->imp());
    status = space->appendAcDbEntity(entity);
  } else {
    status = space->appendAcDbEntity(entity);
  }
  if (status == Qycore::eOk) {
    entity->close();
  } else {
    delete entity;
  }
}

ErrorStatus Fill(QyDbDatabase* database, const std::string& bytes, bool allowCodePageConversion,
                 Qycore::ReadContent content) {
  std::istringstream in(bytes);
  std::string line;
  std::getline(in, line);
  const bool dxf = line == "KVTESTDXF";
  if (line != "KVTESTDWG" && !(dxf && allowCodePageConversion)) return Qycore::eInvalidInput;
  while (std::getline(in, line)) {
    if (line.rfind("LAYER ", 0) == 0) AddLayer(database, line.substr(6));
    if (line.rfind("ENTITY ", 0) == 0)
      AddEntity(database, static_cast<uint32_t>(std::strtoul(line.c_str() + 7, nullptr, 16)),
                (content & Qycore::kReadKeepHandles) != 0);
  }
  return Qycore::eOk;
}

std::string Write(QyDbDatabase* database, QyDb::QyDbDwgVersion version, QyDb::SaveType type) {
  std::string out = type == QyDb::kSaveDxf ? "KVTESTDXF\n" : "KVTESTDWG\n";
  out += "VERSION " + std::to_string(static_cast<int>(version)) + "\n";
  QyDbSymbolTable* table = nullptr;
  if (database->getLayerTable(table, QyDb::kForRead) != Qycore::eOk) return out;
  QyDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record) != Qycore::eOk) continue;
    CString name;
    record->getNameEx(name);
    record->close();
    if (name != _T("0")) out += "LAYER " + std::string(CStringA(name).GetString()) + "\n";
  }
  delete it;
  table->close();
  return out;
}

QyGeVector3d Cross(const QyGeVector3d& a, const QyGeVector3d& b) {
  return QyGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

QyGeVector3d Unit(const QyGeVector3d& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return QyGeVector3d(v.x / length, v.y / length, v.z / length);
}

class TestDwgModule : public IOdbdNew2 {
 public:
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  ErrorStatus readDwgFile(QyDbDatabase* database, const wchar_t* fileName, int shareMode,
                          bool allowCodePageConversion, const wchar_t* password,
                          Qycore::ReadContent content, unsigned char* data, int32_t dataLength,
                          bool partialLoad, const wchar_t* webPath) override {
    char text[64];
    std::snprintf(text, sizeof text, "content=%x share=%d", static_cast<unsigned>(content),
                  shareMode);
    Say("readDwgFile " + Narrow(fileName) + " partial=" + (partialLoad ? "1" : "0") +
        " web=" + Narrow(webPath) + " password=" + Narrow(password) + " " + text +
        " reading=" + (ArxData::Get().callReadOpt ? "1" : "0"));
    std::string bytes;
    if (data != nullptr) {
      if (dataLength < 0) return Qycore::eInvalidInput;
      bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(dataLength));
    } else if (!ReadWhole(fileName, bytes)) {
      return Qycore::eInvalidInput;
    }
    return Fill(database, bytes, allowCodePageConversion, content);
  }
  ErrorStatus ImportPdf(QyDbDatabase*, const wchar_t* fileName, int page) override {
    Say("ImportPdf " + Narrow(fileName) + " page=" + std::to_string(page));
    return Qycore::eInvalidInput;
  }
  bool getPdfProperties(const wchar_t*, int&) override { return false; }
  ErrorStatus FastReadDwgFile(QyDbDatabase*, KvArxLoadDwg*) override {
    Say("FastReadDwgFile");
    return Qycore::eOk;
  }
  ErrorStatus saveAs(QyDbDatabase* database, unsigned char** buffer, int32_t* bufferLength,
                     const void*, const wchar_t*, QyDb::QyDbDwgVersion version,
                     QyDb::SaveType type) override {
    Say("saveAs memory version=" + std::to_string(static_cast<int>(version)));
    const std::string bytes = Write(database, version, type);
    *buffer = static_cast<unsigned char*>(std::malloc(bytes.size()));
    if (*buffer == nullptr) return Qycore::eInvalidInput;
    std::memcpy(*buffer, bytes.data(), bytes.size());
    *bufferLength = static_cast<int32_t>(bytes.size());
    return Qycore::eOk;
  }
  ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName, const void*, const wchar_t*,
                     QyDb::QyDbDwgVersion version, QyDb::SaveType type) override {
    Say("saveAs file " + Narrow(fileName) +
        " version=" + std::to_string(static_cast<int>(version)));
    const std::string bytes = Write(database, version, type);
    CFile file;
    try {
      if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite)) return Qycore::eInvalidInput;
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      file.Close();
    } catch (CFileException* e) {
      e->Delete();
      file.Abort();
      return Qycore::eInvalidInput;
    }
    return Qycore::eOk;
  }
  void Reserved() override {}
  void ReleaseObject(void*) override {}
  bool ExportDWF(QyDbDatabase*, const wchar_t*) override { return false; }
  bool ImportDWF(QyDbDatabase*, const wchar_t* fileName, uint32_t*) override {
    Say("ImportDWF " + Narrow(fileName));
    return false;
  }
  bool ExportPdf(QyDbDatabase*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                 const wchar_t*, const wchar_t*, double, double, bool, const CStringArray&,
                 const std::vector<std::pair<int, int>>&) override {
    return false;
  }
  bool MTextTransformBy(QyDbMText*, const QyGeMatrix3d&) override { return false; }
  // The arbitrary-axis rule of drawing files: the object X axis is world Y (near the poles) or
  // world Z crossed with the normal, Y completes the right-handed system.
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d& normal) override {
    const double length =
        std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (length == 0.0) return QyGeMatrix3d();
    const QyGeVector3d z(normal.x / length, normal.y / length, normal.z / length);
    const double kPole = 1.0 / 64.0;
    const QyGeVector3d world = std::fabs(z.x) < kPole && std::fabs(z.y) < kPole
                                   ? QyGeVector3d(0, 1, 0)
                                   : QyGeVector3d(0, 0, 1);
    const QyGeVector3d x = Unit(Cross(world, z));
    const QyGeVector3d y = Unit(Cross(z, x));
    QyGeMatrix3d m;
    m.setCoordSystem(QyGePoint3d(0, 0, 0), x, y, z);
    return m;
  }
  bool getCustomSummaryInfo(const wchar_t*, KvSummaryCells&) override { return false; }
  bool setCustomSummaryInfo(const wchar_t*, const KvSummaryPairs&) override { return false; }
};

TestDwgModule g_module;

}  // namespace

KV_MODULE_EXPORT bool Init() {
  if (std::getenv("KV_TEST_DWG_MODULE_REFUSE") != nullptr) return false;
  IOdbdNew2::Init(&g_module);
  return true;
}

KV_MODULE_EXPORT void Uninit() { IOdbdNew2::Uinit(); }
