#pragma once
// Internal steps of the open and close protocol shared by the id store and the object base.
#include <cstddef>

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
// A block for an object of `size` bytes with `room` bytes behind it for its side records, which
// its constructors take in turn with TakeSideRoom (the calling thread's newest block only).
void* NewWithSideRoom(size_t size, size_t room);
// Where a side record of `size` bytes goes in the block of `object`; null when the object is not
// the newest block made with room or its room is used up.
void* TakeSideRoom(const void* object, size_t size);
// The block goes: its room is no longer offered.
void ForgetSideRoom(const void* block);
}  // namespace KvObjectProtocol
