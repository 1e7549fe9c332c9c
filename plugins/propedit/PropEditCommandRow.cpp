/*
 * Builds the command table on first use and hands it row by row to the editor's command stack,
 * each name serving as both global and local name. The custom function goes in separately, under
 * its own group, after the commands.
 */
#include "plugins/propedit/PropEditCommandRow.h"

#include "cadapi/editor/QyEditor.h"
#include "plugins/propedit/PropEditCommands.h"
#include "plugins/propedit/ShowMTextDialogFunction.h"

namespace KvPropEdit {

const TCHAR* const kCommandGroup = _T("KvPropertyEditor");
const TCHAR* const kFunctionGroup = _T("KvDraw");
const TCHAR* const kShowMTextDialogName = _T("Kv_ShowMTextDialog");

// The table is a function-local static, made at the first call, so every caller gets a reference
// to the same rows for the rest of the process.
const std::vector<PropEditCommandRow>& PropEditCommandRows() {
  // Callers (the control, other plug-ins, the palette) spell these names exactly so.
  static const std::vector<PropEditCommandRow> rows = {
      {_T("KvPE_DrawMText"), 0, &DrawMTextCommand},
      {_T("Kv_Properties"), kKeepSelection, &PropertiesCommand},
      {_T("Kv_ShowProperties"), kKeepSelection, &ShowPropertiesCommand},
      {_T("Kv_EditEntity"), 0, &EditEntityCommand},
      {_T("Kv_MProperties"), kKeepSelection | kTakesArguments, &MPropertiesCommand},
      {_T("Kv_CoordProperties"), kKeepSelection | kTakesArguments | kNoCommandMark,
       &CoordPropertiesCommand},
      {_T("Kv_EditText"), kTakesArguments, &EditTextCommand},
  };
  return rows;
}

void RegisterPropEditCommands() {
  // With no command stack the rows are skipped, but the custom function is still registered.
  // Results are dropped, so one refused row does not stop the next.
  if (QyEdCommandStack* commands = Kv::qyedRegCmds()) {
    for (const PropEditCommandRow& row : PropEditCommandRows())
      (void)commands->addCommand(kCommandGroup, row.name, row.name, row.flags, row.function,
                                 nullptr, nullptr);
  }
  (void)Kv::AddCustomFunction(kFunctionGroup, kShowMTextDialogName, &ShowMTextDialogFunction, 0);
}

}  // namespace KvPropEdit
