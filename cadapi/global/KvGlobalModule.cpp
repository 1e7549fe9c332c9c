#include "cadapi/global/KvGlobalModule.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/qrencoder/KvQrEncoder.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/win/KvFamily.h"

namespace Kv {

void upArxLanguage() {
  RefreshColorNames();
  if constexpr (!kv::kServerFamily) SetClassNamesFromLanguage();
}

}  // namespace Kv
