#pragma once
// Starting the kernel and letting go of the host. Start-up sits above every other part of the
// kernel: it makes the font manager and registers the graph unit kinds and the buffer formats
// that the readers of saved display data look up.
class IKernel;

namespace Kv {

// Starts the kernel with the host's interface, which the kernel owns from then on. The fonts,
// kinds and formats are made by the first call only; a call after UnInitKernel takes (and owns)
// its host as the first did, and a call while a host is held neither keeps nor destroys the
// object it passes.
void InitKernel(IKernel* host);
// Shuts the kernel down as far as the host is concerned: the host interface is destroyed now,
// while the host's code is still loaded, and the kernel forgets it. The kernel stays started
// and a later InitKernel gives it a host again.
void UnInitKernel();

}  // namespace Kv
