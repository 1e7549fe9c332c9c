#include "cadapi/database/ITeigha.h"

#include <utility>

#include "cadapi/database/KvArxGuards.h"
#include "platform/server/KvPlatform.h"

namespace {

ITeigha* g_module = nullptr;

using InitFn = ITeigha* (*)();
using UninitFn = void (*)();

void* Export(HINSTANCE library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}

}  // namespace

HINSTANCE ITeigha::s_hTeighaLib = nullptr;

void ITeigha::Init(ITeigha* module) { g_module = module; }
void ITeigha::Uinit() { g_module = nullptr; }
ITeigha* ITeigha::Get() { return g_module; }

bool ITeigha::AtuoLoadOdbd(ITeigha* given) {
  if (given != nullptr) {
    if (g_module == nullptr) g_module = given;
    return true;
  }
  if (s_hTeighaLib != nullptr) return true;
  return LoadModuleFile(Kv::Format("%s/dwgbridge6.so", Kv::GetKvDrawPath()).c_str());
}

bool ITeigha::LoadModuleFile(const char* path) {
  if (s_hTeighaLib != nullptr) return true;
  if (path == nullptr || *path == 0) return false;
  HINSTANCE library = LoadLibraryA(path);
  if (library == nullptr) return false;
  auto init = reinterpret_cast<InitFn>(Export(library, "Init"));
  ITeigha* module = init != nullptr ? init() : nullptr;
  // A module that hands over no interface is no module: kept loaded it would answer every
  // later load with success while every read and write fails.
  if (module == nullptr) {
    FreeLibrary(library);
    return false;
  }
  s_hTeighaLib = library;
  g_module = module;
  return true;
}

void ITeigha::UnLoadOdbd() {
  g_module = nullptr;
  if (s_hTeighaLib == nullptr) return;
  if (auto uninit = reinterpret_cast<UninitFn>(Export(s_hTeighaLib, "Uninit"))) uninit();
  FreeLibrary(s_hTeighaLib);
  s_hTeighaLib = nullptr;
}

CTeighaOpt::CTeighaOpt() : m_module(ITeigha::Get()) {}

Qycore::ErrorStatus CTeighaOpt::readDwgFile(QyDbDatabase* database, const char* fileName,
                                            int shareMode, bool allowCodePageConversion,
                                            const char* password, Qycore::ReadContent content,
                                            std::function<KvStringA(const KvStringA&)> mapText) {
  if (m_module == nullptr) return Qycore::eInvalidInput;
  KvSetCallReadOpt reading;
  return m_module->readDwgFile(database, fileName, shareMode, allowCodePageConversion, password,
                               content, std::move(mapText));
}

Qycore::ErrorStatus CTeighaOpt::saveAs(QyDbDatabase* database, const char* fileName,
                                       const void* reserved, const char* text,
                                       QyDb::QyDbDwgVersion version, QyDb::SaveType type) {
  if (m_module == nullptr) return Qycore::eInvalidInput;
  return m_module->saveAs(database, fileName, reserved, text, version, type);
}

bool CTeighaOpt::ImportDWF(QyDbDatabase* database, const char* fileName, unsigned long* result) {
  if (m_module == nullptr) return false;
  KvSetCallReadOpt reading;
  return m_module->ImportDWF(database, fileName, result);
}

bool CTeighaOpt::ExportPdf(QyDbDatabase* database, const char* fileName, const char* text1,
                           const char* text2, const char* text3, const char* text4,
                           const char* text5, double pageWidth, double pageHeight, bool flag) {
  if (m_module == nullptr) return false;
  return m_module->ExportPdf(database, fileName, text1, text2, text3, text4, text5, pageWidth,
                             pageHeight, flag);
}

void CTeighaOpt::initKvbin() {
  if (m_module != nullptr) m_module->initKvbin();
}

void Kv::initKvbin() {
  if (ITeigha* module = ITeigha::Get()) module->initKvbin();
}
