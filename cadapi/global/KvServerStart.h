#pragma once
// The server's start-up and shut-down of its CAD runtime, called by the server's drawing library
// on the host's thread before and after every other use of the CAD API.

namespace Kv {
// Starts the runtime once per process: the run-time record, the built-in classes with their
// numbers, the command stack, the system registry with the module loader, and the loader's
// subscription to the kernel's system events. A later call changes nothing. None of the
// arguments is read.
void DoInternal3(void* first, void* second, int third);
// Shuts the module side down: the module loader forgets (and frees) its module records without
// telling the modules or freeing their libraries, the host's callback object is deleted and the
// API's services are taken out (KvServices.h), until a later start puts them in again. Classes,
// registry and command stack stay.
void UnInitArx();
}  // namespace Kv
