#pragma once
// File look-ups of the kernel: existence of a path and the search of a file in folders. Paths
// are narrow texts and are used as passed ("\" and "/" both separate).
#include <vector>

#include "kernel/core/KvKernelPlatform.h"

namespace KvT {

// The first "<folder>/<name>" that exists, in the order of the folders; empty when none does.
KvStringA GetSearchFilePath(const std::vector<KvStringA>& folders, const KvStringA& name);
// True when the path names an existing file or folder; false for null or empty paths.
bool isFileExist(const char* path);
bool isFileExist(const KvStringA& path);
// The path itself when it exists, else its file name in the work folder when that exists,
// else the bare file name (extension included).
KvStringA AdjustFilePath(KvStringA path);

}  // namespace KvT
