#pragma once
// The container's file operations: the version text and the temporary files of a save.
#include <string>

#include "platform/win/KvStringA.h"

class KvFileWriteStream;

class KvFileOpt {
 public:
  // "60.3.1.20150127".
  static KvStringA GetVersionString();
  // A name in the per-user temporary folder that no file has yet: the folder, the local year,
  // month, day, minute and second, "-" and the first number from 1 on that is free. Empty when
  // there is no temporary folder.
  static std::string GetTmpFileName();
  // Opens `stream` on a new file of such a name, created exclusively (0600), so that a file
  // that appears under the name in between is never replaced; false when none can be made.
  static bool CreateTmpFile(KvFileWriteStream& stream, std::string& name);
  // Opens `stream` on a new file beside `target` (same folder, so that a rename can put it in
  // the target's place), created exclusively (0600); false when none can be made.
  static bool CreateSiblingFile(KvFileWriteStream& stream, const std::string& target,
                                std::string& name);
};
