#pragma once
// The one drawing object of the server: the background drawing and the main drawing, each in a
// control object of the process-wide list. KvDraw::createServer makes it. It opens and saves the
// main drawing (the user's sketch), opens, saves and converts background files, and hands out
// both control objects and their databases.
#include "platform/win/KvStringA.h"

class KvDrawServerImp;
class KvOcxObject;
class QyDbDatabase;

class KvDrawServer {
 public:
  KvDrawServer();
  // The control objects the list still holds are removed and destroyed.
  virtual ~KvDrawServer();
  KvDrawServer(const KvDrawServer&) = delete;
  KvDrawServer& operator=(const KvDrawServer&) = delete;

  // Makes the missing control objects, each with a 2000 x 2000 view, the background first; the
  // main one's document is then the active document. Always true.
  bool create();

  // Reads a file into the main drawing (the empty path resets it) and shows it in the
  // background drawing's view, rebuilding its display whatever the read gave.
  bool openFile(const KvStringA& path);
  // Writes the main drawing, with its display data when asked.
  bool saveFile(const KvStringA& path, bool withDisplayData);
  // Resets the background drawing and reads a file into it; a container file brings its
  // stored display data and is not regenerated. The empty path only resets.
  bool openBackgroundFile(const KvStringA& path);
  // Writes the background drawing with its display data.
  bool saveKvBackgroundFile(const KvStringA& path);
  // Reads the source into the background drawing, zooms and regenerates it, and writes it with
  // its display data to the target; nothing is written when the source cannot be read. The
  // background drawing's document stays active; its multi-line texts, drawn and written, keep
  // no layout (one is made again where a text is read).
  bool convertBackgroundFile(const KvStringA& source, const KvStringA& target);

  KvOcxObject* getOcx() const;
  QyDbDatabase* getDatabase() const;
  KvOcxObject* getBackgroundOcx() const;
  QyDbDatabase* getBackgroundDatabase() const;

  KvDrawServerImp* imp() const { return m_imp; }

 private:
  KvDrawServerImp* m_imp;
};
