#include "drawcore/commands/KvDrawCommandTable.h"

#include "cadapi/editor/QyEditor.h"

void KvDrawCommandTable::Register(const wchar_t* group,
                                  const std::vector<KvDrawCommandRow>& table) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack == nullptr) return;
  for (const KvDrawCommandRow& row : table)
    stack->addCommand(group, row.name, row.name, row.flags, row.callback, nullptr, nullptr);
}
