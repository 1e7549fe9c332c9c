#pragma once
// A selection set is a stand-alone id record made outside the id store (plain allocation, in
// no list) with flag 0x20, whose object field holds the set's member array; its name, like an
// entity name, is two 32-bit integers holding the record pointer. The record owns the array.
// The live sets are kept in a registry: a name is taken for a set only when its record is one
// of them, so a freed, stale or made-up name is refused without its memory being read.
#include "cadapi/runtime/KvIdList.h"

class KvSelectionSet {
 public:
  // Makes the record and writes it into the name. The set takes `members` (a new empty array,
  // grow length 8, when none is given).
  static void Create(int32_t name[2], QyDbObjectIdArray* members = nullptr);
  // Whether the name names a live set.
  static bool IsValid(const int32_t name[2]);
  // The member array of a name that names a live set; null otherwise (also for a null name).
  static QyDbObjectIdArray* Members(const int32_t name[2]);
  // Deletes the array and then the record; the name is cleared. False for a name that names
  // no live set.
  static bool Free(int32_t name[2]);
};
