#pragma once
// Plug-in modules that live on a web server: one local copy per module file, build and version
// in the user's own cache folder, downloaded the first time over https only, and loaded through
// the CAD runtime's module loader only after the trust check, which runs at every load, so a
// cached copy changed since its download is never loaded.
#include <string>

#include "platform/win/CString.h"

class CKvLoadWebModule {
 public:
  // Loads the module at the https address (an address without any "." gets the module file
  // name completed); true when the module was loaded.
  static bool Load(const CString& address, const CString& version);

  // The certificate authorities a test's own https server is checked against; empty, the
  // system's.
  static void SetCertificateAuthoritiesForTest(const std::string& file);
  // The folder below which the user's cache folder is made; empty, the temporary folder.
  static void SetTemporaryFolderForTest(const std::string& folder);
};
