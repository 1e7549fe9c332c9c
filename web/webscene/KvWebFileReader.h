#pragma once
// Readers of file kinds beyond DWG drawings and "wvz" files. Reader modules are plug-in
// libraries named "*.frd" in the folder "FileReader/" beside the web back end's library; while
// the loader loads one, it registers its readers with the manager below. A module may export
// "KvWebFileReaderUnLoad", which is called with 0 when the manager goes away.
#include <functional>
#include <set>
#include <string>

#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/KvStringA.h"

class KvWebFileReaderBase {
 public:
  KvWebFileReaderBase() = default;
  KvWebFileReaderBase(const KvWebFileReaderBase&) = default;
  KvWebFileReaderBase& operator=(const KvWebFileReaderBase&) = default;
  virtual ~KvWebFileReaderBase() = default;

  Qycore::ErrorStatus Open(const KvStringA& path) { return OnOpen(path); }
  void Close() { OnClose(); }
  // The lower-case extensions, without the dot, that the reader reads.
  const std::set<std::string>& GetFileExtName() const { return m_extensions; }

 protected:
  // Reads the file into the drawing; 0 on success.
  virtual Qycore::ErrorStatus OnOpen(const KvStringA& path) = 0;
  // Ends the read the last successful OnOpen began.
  virtual void OnClose() = 0;

  std::set<std::string> m_extensions;
};

class KvWebFileReaderManagerImp;

class KvWebFileReaderManager {
 public:
  using Factory = std::function<KvWebFileReaderManager*()>;

  KvWebFileReaderManager();
  // Deletes the readers, then calls each recorded module's unload entry and releases it.
  ~KvWebFileReaderManager();
  KvWebFileReaderManager(const KvWebFileReaderManager&) = delete;
  KvWebFileReaderManager& operator=(const KvWebFileReaderManager&) = delete;

  static void init(bool create, Factory factory);
  static KvWebFileReaderManager* getInstance();
  static void destroyInstance();

  // Loads the reader modules of "FileReader/" beside the web back end's library.
  void LoadAllFileReadrLib();
  // The same for a folder given by its full path. Modules run code as they load, so a folder
  // is used only when it is a real folder (not a link) owned by this user or by root that no one
  // else may write, inside folders no one else may rename it in, and a module only when it is such
  // a file as well; every load and refusal is logged.
  void LoadFileReaderFolder(const KvStringA& folder);
  // The manager owns the reader from here on. 0.
  Qycore::ErrorStatus AddFileReader(KvWebFileReaderBase* reader);
  // Whether a registered reader lists the extension (in any letter case, without the dot).
  bool IsSupport(const KvStringA& extension) const;
  // The first registered reader of the path's extension reads it and is closed after a
  // successful read; 3 when none lists the extension, else the reader's status.
  Qycore::ErrorStatus ReadFile(const KvStringA& path);

 private:
  KvWebFileReaderManagerImp* m_imp;
};
