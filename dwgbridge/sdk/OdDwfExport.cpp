#include "dwgbridge/sdk/OdDwfExport.h"

namespace {

DwfExportParams& Last() {
  static DwfExportParams last;
  return last;
}

std::function<void(const DwfExportParams&)>& Script() {
  static std::function<void(const DwfExportParams&)> script;
  return script;
}

}  // namespace

ODRX_DEFINE_MEMBERS(OdDwfExport, OdRxObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDwfExportModule, OdRxModule, 0, "", nullptr)

void OdDwfExport::exportDwf(const DwfExportParams& params) {
  Last() = params;
  const auto script = Script();
  if (!script) throw OdError(eNotImplemented, "DWF export");
  script(params);
}

const DwfExportParams& OdDwfExport::lastParams() { return Last(); }

void OdDwfExport::setScript(std::function<void(const DwfExportParams&)> script) {
  Script() = std::move(script);
}
