#pragma once
// The cloud upload in a test: a page double that answers the upload's scripts on a thread of its
// own (as the browser thread does) through the main frame's hand-over, a loopback upload server,
// the cloud-data program's stand-in with the profile shared with it, and a temporary folder of
// the test's own, so that what the upload leaves behind is seen.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CommandTestSupport.h"
#include "cadshell/IKvSendCloudPage.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PortReportingChild.h"

class CSendCloudDialog;

class CloudPageDouble : public IKvSendCloudPage {
 public:
  ~CloudPageDouble() override;
  bool HasMainFrame() override { return mainFrame; }
  void ExecuteJavaScript(const std::string& script) override;
  void ShowAddress(const std::string& url) override;

  // The reply to a script that posts to the address ("kvapp_get_ady_exists_file", ...); a script
  // with none is never answered.
  void Reply(const std::string& address, const std::string& json);
  void Forget(const std::string& address);
  std::vector<std::string> Scripts();
  std::vector<std::string> Shown();
  // The JSON text a script posts to the address (between the address and the callback).
  std::string PostedJson(const std::string& address);
  // Called with each script as it arrives, on the upload's thread.
  std::function<void(const std::string&)> onScript;
  bool mainFrame = true;

 private:
  std::mutex m_lock;
  std::map<std::string, std::string> m_replies;
  std::vector<std::string> m_scripts;
  std::vector<std::string> m_shown;
  std::vector<std::thread> m_answers;
};

// The upload double beside the tests (cloud_upload_double.py) run by Debian's Python until the
// object goes; Port() is 0 when it did not start.
class UploadServerDouble {
 public:
  explicit UploadServerDouble(const std::string& log);
  int Port() const { return m_child.Port(); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port()); }

 private:
  kvtest::PortReportingChild m_child;
};

class CloudUploadTest : public ShellCommandTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The usual replies: the drawing is new, an upload id with this server, a registration.
  void ReplyAsANewDrawing();
  // Runs the dialog until it ends, calling `each` at every turn of its loop.
  void RunDialog(CSendCloudDialog& dialog, std::function<void(CSendCloudDialog&)> each = {});
  // The files in the temporary folder.
  std::vector<std::string> TemporaryFiles() const;
  // A DXF read into a new view, whose control is made current; empty when drawings cannot be
  // made here.
  CString OpenDrawing(const std::string& name);

  std::unique_ptr<kvtest::EnvironmentScope> m_temp;
  std::unique_ptr<kvtest::EnvironmentScope> m_profileForChild;
  std::string m_tempFolder;
  CloudPageDouble m_page;
  kvtest::LoopbackHttpServer m_server;
};
