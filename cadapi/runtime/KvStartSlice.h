#pragma once
// A folder's part of the CAD API's start-up: the built-in classes it registers with their
// numbers and names, what it sets on those classes once they are registered, and the services
// it installs for the folders below it. Kv::InitArx joins the slices of every folder, lowest
// first; a folder's tests start with the slices of their folder and of the folders below it,
// so that no class row is written twice. A new folder adds one slice function and one line in
// the start-up's list.
#include <cstddef>
#include <span>

#include "cadapi/runtime/KvServices.h"
#include "platform/win/WinTypes.h"

// One built-in class: its registration, its number and, for entities, its names.
struct KvClassRow {
  void (*rxInit)(LPCTSTR dxfName, short classNumber, LPCTSTR appName);
  short number;
  LPCTSTR dxfName = _T("");
  LPCTSTR appName = nullptr;
};

struct KvStartSlice {
  // In registration order: a parent before its children.
  std::span<const KvClassRow> classes = {};
  // The classes only one family has, listed by the folder's family file. They go where they
  // would stand among the shared rows, so that every class keeps its place among its siblings:
  // `familyFirst` before the shared rows (a family's parent of a shared class),
  // `familyClasses` after the first `familyAt` of them (a family's class between a shared
  // parent and shared children, or after them all).
  std::span<const KvClassRow> familyFirst = {};
  std::span<const KvClassRow> familyClasses = {};
  std::size_t familyAt = static_cast<std::size_t>(-1);
  // What is set on the classes once they are registered (regeneration kinds, upgrades on
  // opening); null for nothing.
  void (*classesRegistered)() = nullptr;
  // A null member leaves that service to the slices below, or to its default.
  KvServices::Set services = {};
};

namespace KvStart {
// Registers the slice's classes (a registered class stays as it is) and then sets what the
// slice sets on them; any number of times.
void RegisterClasses(const KvStartSlice& slice);
// Copies the slice's non-null services into the set, over those of the slices joined before.
void AddServices(const KvStartSlice& slice, KvServices::Set& services);
// Both, then installs the slice's services: a folder's test start-up.
void Start(const KvStartSlice& slice);
}  // namespace KvStart
