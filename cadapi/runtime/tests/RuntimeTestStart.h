#pragma once
// The start-up of the test programs of the folders below the CAD API's start-up: each folder's
// tests start the slices (cadapi/runtime/KvStartSlice.h) of that folder and of the folders below
// it, which Kv::InitArx joins, and nothing of the folders above. Each start-up may be called any
// number of times, before or after Kv::InitArx: a class is registered once, and the started flag
// stays Kv::InitArx's own.
namespace KvTestStart {

// The start-up of the program a case is linked into: the start-up of the folder whose tests the
// program holds (Kv::InitArx in the programs of the start-up folder). The fixtures that tests of
// several folders share call it, so that they start what the cases of each program need.
void Program();

// The run-time folder: the system registry with the module loader, the colour tables, the
// anonymous record names and the classes of the object model, the filers and the events.
void Runtime();

}  // namespace KvTestStart
