// The undo members that only the server family declares: its command boundary, named in narrow
// text, and the undo of one step.
#include "cadapi/database/KvUndo.h"

void KvUndo::InCmdFlag(const KvStringA& name, uint32_t flags) {
  if (!m_recording) return;
  auto* unit = new stuUdUnit(stuUdUnit::kBoundary);
  unit->name = CString(name.c_str());
  unit->flags = flags;
  Push(unit);
}

void KvUndo::UndoCmd() { UndoStep(false); }
