#pragma once
// A drawing opened from a local path or a web address: an address is fetched into a temporary
// file, which is read as the drawing and deleted again whatever the read gives.
#include <functional>

#include "platform/win/CString.h"

// Reads a drawing into the control: the local path and the folder in which the drawing's other
// files are looked for (empty for a local drawing); non-zero when it was read. The caller binds
// the control and its open options.
using KvWebDwgReader = std::function<int(const CString& path, const CString& folder)>;
// Gives the control's document its file name.
using KvWebDwgNamer = std::function<void(const CString& name)>;

// Opens the drawing; true when it was read. A web address names the document whether or not
// the read succeeded; a failure's text goes into the message.
bool OpenWebDwgFile(const CString& address, CString& message, const KvWebDwgReader& read,
                    const KvWebDwgNamer& name);

// The extension the temporary download of an address takes: bmp, jpg, dwf or png as the address
// writes it (a query cut off), else ".~kvtmp~".
CString WebDwgTempExtension(const CString& address);
