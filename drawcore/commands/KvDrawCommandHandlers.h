#pragma once
// The handlers of the control's built-in commands whose work is done here; the other rows of
// the table answer cancelled until theirs is there.

namespace KvDrawCommandHandlers {

// Runs the layer manager dialog modally over the working database, owned by the active
// control window, with the control library's resources current. Nothing without an active
// document.
void KvLayerManager();

}  // namespace KvDrawCommandHandlers
