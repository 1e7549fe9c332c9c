#pragma once
// The container's file operations: the version text and the temporary files of a save.
#include <cstdint>
#include <string>

#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/KvStringA.h"

class KvFileWriteStream;
class KvFileArxContentOption;
class QyDbDatabase;
class QyDbExtents;

// The reader's operations (readFile, readRabinHash) join these in the same namespace.
namespace KvFileOpt {
// Writes the database into a container file at `path`: plain (the inner object stream) with
// compression mode 0 and an empty `secondText`, else compressed (mode 1 fast, any other mode
// LZMA level 6; a non-empty `secondText` makes mode 0 mode 1). The file is written under a
// new name beside the target and renamed over it only when every byte is on the disk: a
// failed save leaves the previous file as it was and no temporary file behind. The view of
// the option's display (without an option, of the database's document) is stored with the
// drawing, and with `displayData` the units every entity is shown by there and in the
// document's block displays.
//
// 0; 3250 no temporary file; 3259 (plain) or 3232 (compressed) the target's folder takes no
// new file or the rename fails; 3252 to 3255 a table cannot be had; 3258 no named objects
// dictionary; 3201 + n the encoder's result n; kWriteFailed a write, flush or close failed;
// kCountTooLarge something does not fit its field; or a section's status.
Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* path, const char* secondText,
                           int compressionMode, bool flatPoints, int32_t contentHash,
                           const QyDbExtents* extents, bool displayData,
                           KvFileArxContentOption* contentOption);
// What a status of saveAs means, in words a user can act on; empty for eOk. A save that fails
// tells its caller why through this text.
std::string SaveStatusText(Qycore::ErrorStatus status);
// "60.3.1.20150127".
KvStringA GetVersionString();
// A name in the per-user temporary folder that no file has yet: the folder, the local year,
// month, day, minute and second, "-" and the first number from 1 on that is free. Empty when
// there is no temporary folder.
std::string GetTmpFileName();
// Opens `stream` on a new file of such a name, created exclusively (0600), so that a file
// that appears under the name in between is never replaced; false when none can be made.
bool CreateTmpFile(KvFileWriteStream& stream, std::string& name);
// Opens `stream` on a new file beside `target` (same folder, so that a rename can put it in
// the target's place), created exclusively (0600); false when none can be made.
bool CreateSiblingFile(KvFileWriteStream& stream, const std::string& target, std::string& name);
}  // namespace KvFileOpt
