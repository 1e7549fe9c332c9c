#pragma once
// One opened drawing's TArch conversion: a worker of the display's pool waits for the package
// that the drawing-file module prepares in the TArch folder, asks the conversion service whether
// it holds the converted drawing already, uploads the package when it does not, downloads the
// converted drawing and asks the control window to load it. Every stage and every end goes to
// the control as a TArch event; the worker only posts, it never touches a window.
#include <functional>
#include <string>

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class KvTzFileDisplayThreadPool;

class KvTzFileDisplayWorker {
 public:
  // The message that asks the control window to load the converted drawing.
  static constexpr UINT kConvertedMessage = 34082;
  // Enciphers the request parameters into the hexadecimal text the service deciphers; false
  // when it gave nothing.
  using Encipher = std::function<bool(const std::string& parameters, std::string& hex)>;

  KvTzFileDisplayWorker(KvTzFileDisplayThreadPool& pool, const CString& path, HWND window);

  // The worker's steps; the result is the worker's exit code (0 done, -1 stopped or no
  // converted drawing, else the code of the failed step).
  int Run();

  // The folder the converted drawings are written to: the per-user temporary folder, the only one
  // the control loads a converted drawing from, since the TArch folder may be shared with other
  // users. A test may name another (empty: the per-user one again).
  static void SetResultFolder(const std::string& folder);
  static std::string ResultFolder();

  // The parameter encipherer all workers share: the control's server cipher unless another is
  // installed; null puts the server cipher back.
  static void SetEncipher(Encipher encipher);

 private:
  // Ends with the TArch end event of the code and gives the result.
  int End(int code, int result) const;
  bool Stopped() const;
  // A stop check that ends the worker with the stop event; true when it must end.
  bool StopWithEvent() const;
  // Waits for the package; 0 when it is there, else the worker's result.
  int WaitForPackage(const std::string& key) const;
  // The existence question and, when the service lacks the drawing, the upload; 0 when the
  // download may follow, else the worker's result.
  int AskAndUpload(const std::string& key) const;
  int Upload(const std::string& body, const std::string& key) const;
  std::string File(const std::string& name) const;
  // The server that answers the existence question and serves the converted drawings.
  static std::string DownloadServer();
  static std::string ProcessServer();

  KvTzFileDisplayThreadPool& m_pool;
  CString m_path;
  HWND m_window;
  std::string m_folder;
};

// Starts a worker of the pool for the drawing read into the window; false when the pool is
// stopped.
bool KvStartTzFileDisplay(KvTzFileDisplayThreadPool& pool, const CString& path, HWND window);
