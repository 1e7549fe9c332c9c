#pragma once
// The send-to-cloud commands: "Kv_SendCloud" sends the drawing in front (a DWG copy and an
// identifying copy made when it is not a saved, unchanged DWG), "Kv_TestBatchSendCloud" sends
// every DWG file of a chosen folder with the options of the folder's "config.json", renaming
// each file sent to "<name>.ok".
#include <vector>

#include "platform/win/CString.h"

bool SendCurrentDrawingToCloud();
bool BatchSendFolderToCloud();
// The folder's DWG files (no subfolders, no hidden entries), in the order the folder gives them;
// true when there is at least one.
bool ListFolderDwgFiles(const CString& folder, std::vector<CString>& files);
// One upload of the batch; `keepGoing` becomes false when the user stopped it.
bool SendOneFileToCloud(const CString& path, bool& keepGoing, int dwgType, bool share,
                        double maxFileSizeKb, const CString& title);
