// The undo controller's members that only the desktop family declares: the recording of a
// command boundary by wide name, and the marks.
#include "cadapi/database/KvUndo.h"

void KvUndo::InCmdFlag(LPCTSTR name, uint32_t flags) {
  if (!m_recording) return;
  auto* unit = new stuUdUnit(stuUdUnit::kBoundary);
  unit->name = name != nullptr ? name : _T("");
  unit->flags = flags;
  Push(unit);
}

void KvUndo::UndoMark() {
  ++m_markDepth;
  if (!m_recording) return;
  auto* unit = new stuUdUnit(stuUdUnit::kBoundary);
  unit->flags = stuUdUnit::kMark;
  Push(unit);
}

void KvUndo::UndoBack() {
  if (m_markDepth <= 0) return;
  UndoCmd(true);
  --m_markDepth;
}

void KvUndo::UndoCmd(bool toMark) { UndoStep(toMark); }
