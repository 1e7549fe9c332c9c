#include "dwgbridge/sdk/OdRxModule.h"

#include <map>
#include <set>

#include "dwgbridge/sdk/OdDbImporters.h"
#include "dwgbridge/sdk/OdDwfExport.h"
#include "dwgbridge/sdk/OdPdfExport.h"

namespace {

using Factory = OdRxModulePtr (*)();

template <class Module>
OdRxModulePtr Make() {
  return OdRxModulePtr(Module::createObject().get());
}

// The modules linked into the kit, by the name they are loaded by.
const std::map<std::string, Factory>& Linked() {
  static const std::map<std::string, Factory> modules = {
      {"TD_PdfExport", &Make<OdPdfExportModule>},
      {"TD_Dwf7Export", &Make<OdDwfExportModule>},
      {"TD_Dwf7Import", &Make<OdDwfImportModule>},
      {"TD_PdfImport", &Make<OdPdfImportModule>},
  };
  return modules;
}

std::map<std::string, OdRxModulePtr>& Loaded() {
  static std::map<std::string, OdRxModulePtr> loaded;
  return loaded;
}

std::set<std::string>& Withdrawn() {
  static std::set<std::string> withdrawn;
  return withdrawn;
}

}  // namespace

ODRX_DEFINE_MEMBERS(OdRxModule, OdRxObject, 0, "", nullptr)

OdRxModulePtr OdRxDynamicLinker::loadModule(const OdString& name, bool silent) {
  const std::string key = name.utf8();
  OdRxModulePtr loaded = getModule(name);
  if (loaded) return loaded;
  const auto linked = Linked().find(key);
  if (linked == Linked().end() || Withdrawn().count(key) != 0) {
    if (silent) return OdRxModulePtr();
    throw OdError(eFileNotFound, key);
  }
  OdRxModulePtr module = linked->second();
  module->m_name = name;
  Loaded()[key] = module;
  return module;
}

OdRxModulePtr OdRxDynamicLinker::getModule(const OdString& name) const {
  const auto found = Loaded().find(name.utf8());
  return found != Loaded().end() ? found->second : OdRxModulePtr();
}

bool OdRxDynamicLinker::unloadModule(const OdString& name) {
  return Loaded().erase(name.utf8()) != 0;
}

void OdRxDynamicLinker::setModuleAvailable(const OdString& name, bool available) {
  const std::string key = name.utf8();
  if (available) {
    Withdrawn().erase(key);
  } else {
    Withdrawn().insert(key);
    Loaded().erase(key);
  }
}

OdRxDynamicLinker* odrxDynamicLinker() {
  static OdRxDynamicLinker linker;
  return &linker;
}
