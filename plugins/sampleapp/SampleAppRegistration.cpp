#include "plugins/sampleapp/SampleAppRegistration.h"

#include "cadapi/editor/QyEditor.h"
#include "plugins/sampleapp/KvTestRect.h"
#include "plugins/sampleapp/SampleAppClasses.h"
#include "plugins/sampleapp/SampleAppRow.h"

namespace sampleapp {

void RegisterAll() {
  QyEdCommandStack* commands = Kv::qyedRegCmds();
  for (const SampleAppRow& row : SampleAppRows()) {
    if (row.kind == SampleAppRow::kFunction) {
      if (row.function != nullptr)
        (void)Kv::AddCustomFunction(kFunctionGroup, row.name, row.function, 0);
    } else if (row.command != nullptr && commands != nullptr) {
      (void)commands->addCommand(kCommandGroup, row.name, row.name, 1, row.command, nullptr,
                                 nullptr);
    }
  }
  // The custom classes come last, the test rectangle after the line classes.
  RegisterClasses();
  RegisterTestRectClass();
}

void UnregisterFunctions() { (void)Kv::RemoveCustomFunction(kFunctionGroup, nullptr); }

}  // namespace sampleapp
