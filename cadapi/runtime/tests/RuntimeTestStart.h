#pragma once
// The start-up of the test programs of the folders below the CAD API's start-up: each folder's
// tests start what Kv::InitArx starts for the classes and services of that folder and of the
// folders below it, and nothing of the folders above. Each start-up may be called any number of
// times, before or after Kv::InitArx: a class is registered once, and the started flag stays
// Kv::InitArx's own.
#include <cstddef>

#include "platform/win/WinTypes.h"

namespace KvTestStart {

// A built-in class with the number Kv::InitArx gives it.
struct ClassRow {
  void (*rxInit)(LPCTSTR dxfName, short classNumber, LPCTSTR appName);
  short number;
  LPCTSTR dxfName = _T("");
  LPCTSTR appName = nullptr;
};

template <std::size_t N>
void Register(const ClassRow (&rows)[N]) {
  for (const ClassRow& row : rows) row.rxInit(row.dxfName, row.number, row.appName);
}

// The start-up of the program a case is linked into: the start-up of the folder whose tests the
// program holds (Kv::InitArx in the programs of the start-up folder). The fixtures that tests of
// several folders share call it, so that they start what the cases of each program need.
void Program();

// The run-time folder: the system registry with the module loader, the colour tables, the
// anonymous record names and the classes of the object model, the filers and the events.
void Runtime();

}  // namespace KvTestStart
