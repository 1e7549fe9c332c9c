#pragma once
// Internal steps of the open and close protocol shared by the id store and the object base.
#include "cadapi/runtime/KvIdList.h"

namespace KvObjectProtocol {
// Whether the kernel's animation state lets the read assert and the close work run: on the
// desktop not while an animation runs outside its own frame drawing, since the animation then
// reads the objects past the protocol. The server kernel runs no animation.
bool AnimationAllows();
// The read assert applies: the animation state allows it and the assert-read switch is on.
bool ReadAssertApplies();
// The close work applies: the animation state allows it and the close switch is on.
bool CloseWorkApplies();
// Gives the record the two undo filers it lacks; filers it has are kept, and with them the
// state recorded before the first change of this open.
void EnsureUndoFilers(QyDbIdRecord* record);
}  // namespace KvObjectProtocol
