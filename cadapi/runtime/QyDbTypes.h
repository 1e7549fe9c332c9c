#pragma once
// Status values and small enumerations that the object model, the filers and the database
// share.
#include <cstdint>

namespace Qycore {
enum ErrorStatus : int {
  eOk = 0,
  eReactorNotFound = 1,
  // The heap had no memory left for the request.
  eOutOfMemory = 2,
  eInvalidInput = 3,
  eNoObjectMade = 6,
  eInvalidIdRecord = 13,
  eNullPointer = 15,
  eNullObjectId = 16,
  eNotAnEntity = 21,
  eKeyNotFound = 22,
  eInvalidIndex = 24,
  eDuplicateKey = 26,
  eTableNotOpened = 44,
  eWrongObjectType = 46,
  eWasErased = 80,
  eWasOpenForWrite = 83,
  eNoDatabase = 124,
  eIteratorDone = 129,
  eCannotOffset = 157,
  eNotApplicable = 291,
  // A read needed more bytes than were left.
  eEndOfFile = 360,
  eNoCurrentSpace = 430,
  eAlreadyCloned = 3001,
  eFileModuleNotLoaded = 3268,
  eNotSupported = 20017,
  eInvalidExtents = 20050,
  eIteratorInUse = 20051,
};
}  // namespace Qycore

namespace QyDb {
enum OpenMode : int { kForRead = 0, kForWrite = 1, kForNotify = 2 };

// Only the values are fixed; they tell objects which road a filer serves.
enum FilerType : int {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kDeepCloneFiler = 6,
  kCustomEntityFiler = 10,
  kDrawControlFiler = 11,
  kArchiveFiler = 12,
  kStatisticIdFiler = 13,
};

using QyDbKvEntityVersion = int32_t;
// The version of the entity file that a server filer's objects come from or go to.
using QyDbKvEntityFileVersion = int32_t;
// The version every filer of the library is made with.
constexpr QyDbKvEntityVersion kCurrentEntityVersion = 8;
}  // namespace QyDb
