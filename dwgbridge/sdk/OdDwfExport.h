#pragma once
// The DWF export module ("TD_Dwf7Export"). The kit writes no DWF: the exporter records the
// parameters it was given and fails, unless a test has scripted its answer.
#include <cstdint>
#include <functional>
#include <vector>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdRxModule.h"

struct DwfPageData {
  OdString sLayout;
};

class DwfExportParams {
 public:
  OdDbDatabase* pDb = nullptr;
  OdString sDwfFileName;
  uint32_t xSize = 36000;
  uint32_t ySize = 24000;
  int format = 2;
  int version = 55;
  uint32_t background = 0xFFFFFF;
  const uint32_t* pPalette = nullptr;
  bool bExportInvisibleText = false;
  std::vector<DwfPageData> arPageData;
};

class OdDwfExport : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDwfExport)
 public:
  // eNotImplemented unless scripted; a script may also warn through the database's host.
  void exportDwf(const DwfExportParams& params);

  // What the last export was given, and the script of the next ones (an empty function
  // restores the failure).
  static const DwfExportParams& lastParams();
  static void setScript(std::function<void(const DwfExportParams&)> script);
};
using OdDwfExportPtr = OdSmartPtr<OdDwfExport>;

class OdDwfExportModule : public OdRxModule {
  ODRX_DECLARE_MEMBERS(OdDwfExportModule)
 public:
  OdDwfExportPtr create() { return OdDwfExport::createObject(); }
};
using OdDwfExportModulePtr = OdSmartPtr<OdDwfExportModule>;
