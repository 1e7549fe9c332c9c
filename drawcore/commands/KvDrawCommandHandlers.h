#pragma once
// The handlers of the control's built-in commands whose work is done here; the other rows of
// the table answer cancelled until theirs is there.

namespace KvDrawCommandHandlers {

// Runs the layer manager dialog modally over the working database, owned by the active
// control window, with the control library's resources current. Nothing without an active
// document.
void KvLayerManager();

// Makes the layout the user picked on the active document's tab strip current and tells the
// host its name (custom event "Kv_LayoutTablSelChange"); nothing when no pick is waiting.
void KvLayoutTablSelChange();

// Erases the pre-selected entities of the active document that lie on layers neither locked nor
// frozen; an entity that cannot be opened is left as it is.
void KvDeleteHotKey();

}  // namespace KvDrawCommandHandlers
