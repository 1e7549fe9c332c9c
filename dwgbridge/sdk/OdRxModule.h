#pragma once
// Modules of the kit loaded by name through its dynamic linker. The export and import modules
// are linked into the kit; loading one hands out the module object, whose own factory makes
// the exporter or importer. A test may take a module away to see the callers' answer to a
// module that cannot be loaded.
#include <string>

#include "dwgbridge/sdk/OdRx.h"

class OdRxModule : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdRxModule)
 public:
  const OdString& moduleName() const { return m_name; }

 protected:
  friend class OdRxDynamicLinker;
  OdString m_name;
};
using OdRxModulePtr = OdSmartPtr<OdRxModule>;

class OdRxDynamicLinker {
 public:
  // The module of the name, loaded on first request and kept. A name the kit has no module
  // of (or one taken away) gives null when silent, else raises eFileNotFound naming it.
  OdRxModulePtr loadModule(const OdString& name, bool silent = true);
  // The module when it is loaded; null otherwise.
  OdRxModulePtr getModule(const OdString& name) const;
  // Forgets a loaded module; false when it was not loaded.
  bool unloadModule(const OdString& name);
  // Takes a module away (false) or gives it back (true); a module taken away is unloaded.
  void setModuleAvailable(const OdString& name, bool available);
};

OdRxDynamicLinker* odrxDynamicLinker();
