/*
 * Stands in for the outside parties of a cloud upload, so a test can run the send dialog to its
 * end on one machine. The fixture registers its page double with the upload thread; a script that
 * arrives is recorded and, if a reply is stored for its address, answered from a new thread
 * through Dispatch. The usual replies name the loopback server as the place for the file. The
 * page's lists are shared between threads under one lock, and a reply must be stored before its
 * script arrives.
 */
#include "CloudUploadTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "cadshell/CSendCloudDialog.h"
#include "cadshell/CSendCloudThread.h"
#include "cadshell/CTmpSetSendCloudThreadObject.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCloudDataProgram.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDialog.h"
#include "platform/win/Profile.h"

UploadServerDouble::UploadServerDouble(const std::string& log) {
  m_child.Start({"/usr/bin/python3", KV_CLOUD_UPLOAD_DOUBLE, log}, false);
}

// Destroying a thread that is still joinable ends the process, so each answer is waited for, even
// after its dialog has closed.
CloudPageDouble::~CloudPageDouble() {
  for (std::thread& answer : m_answers) answer.join();
}

void CloudPageDouble::ExecuteJavaScript(const std::string& script) {
  // The hook runs before the lock is taken, so it may call Reply or Forget and change the answer
  // to this very script; under the lock that call would deadlock.
  if (onScript) onScript(script);
  std::lock_guard<std::mutex> guard(m_lock);
  m_scripts.push_back(script);
  for (const auto& [address, json] : m_replies) {
    if (script.find("'appupload/" + address + "'") == std::string::npos) continue;
    // The callback's name is the text between the first "window." and the next bracket:
    // "window.done(data)" gives "done".
    const size_t begin = script.find("window.") + 7;
    const std::string name = script.substr(begin, script.find('(', begin) - begin);
    m_answers.emplace_back([name, reply = json] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      CTmpSetSendCloudThreadObject::Dispatch(CString(name.c_str()),
                                             CString(WinMultiByteToWide(reply, CP_UTF8).c_str()));
    });
  }
}

void CloudPageDouble::ShowAddress(const std::string& url) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_shown.push_back(url);
}

void CloudPageDouble::Reply(const std::string& address, const std::string& json) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_replies[address] = json;
}

void CloudPageDouble::Forget(const std::string& address) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_replies.erase(address);
}

std::vector<std::string> CloudPageDouble::Scripts() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_scripts;
}

std::vector<std::string> CloudPageDouble::Shown() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_shown;
}

// The first script that starts with this post wins, so a repeated post gives the earliest JSON.
// The end is searched from the back, which keeps a JSON text whole even if it contains the
// callback's words.
std::string CloudPageDouble::PostedJson(const std::string& address) {
  const std::string head = "$.post('appupload/" + address + "',";
  for (const std::string& script : Scripts()) {
    if (script.rfind(head, 0) != 0) continue;
    const size_t end = script.rfind(", function(data)");
    return script.substr(head.size(), end - head.size());
  }
  return std::string();
}

void CloudUploadTest::SetUp() {
  ShellCommandTest::SetUp();
  m_tempFolder = folder->MakeFolder("temp");
  m_temp = std::make_unique<kvtest::EnvironmentScope>("TMPDIR", m_tempFolder);
  m_profileForChild = std::make_unique<kvtest::EnvironmentScope>("KVCAD_PROFILE", WinProfilePath());
  KvCloudData::SetProgramPath(KV_CLOUDDATA_DOUBLE);
  KvCADSeverConfig::DeleteInstance();
  WinWriteProfileString(KvCADSeverConfig::kSection, L"KvCADServerCloudAddress",
                        L"https://cloud.example.test");
  CSendCloudThread::SetPage(&m_page);
  CSendCloudThread::SetReplyTimeoutMs(5000);
  m_server.Serve("/users/kvapp_oss_upfile_init_start", R"({"code":0})");
  m_server.Serve("/kvapp_oss_upfile", R"({"code":0,"ossurl":"http://127.0.0.1/stored/part"})");
}

// The page pointer is withdrawn while m_page still exists, and the environment scopes end before
// the base removes the folder they name.
void CloudUploadTest::TearDown() {
  CSendCloudThread::SetPage(nullptr);
  CSendCloudThread::SetReplyTimeoutMs(30000);
  KvCloudData::SetProgramPath(std::string());
  KvCADSeverConfig::DeleteInstance();
  m_profileForChild.reset();
  m_temp.reset();
  ShellCommandTest::TearDown();
}

void CloudUploadTest::ReplyAsANewDrawing() {
  m_page.Reply("kvapp_get_ady_exists_file", R"({"code":0})");
  m_page.Reply("kvapp_get_upfile_opt_id",
               R"({"code":0,"id":"UP-1","fileserver":")" + m_server.Url("") + "\"}");
  m_page.Reply("kvappupfile_form_fileid", R"({"code":0,"uuid":"U-1","fileid":"F-1"})");
}

void CloudUploadTest::RunDialog(CSendCloudDialog& dialog,
                                std::function<void(CSendCloudDialog&)> each) {
  // DoModal blocks, so this step is queued first and pumps from inside the modal loop, for at most
  // 30 seconds. A pumped message may end the dialog, hence the second check before `each` is
  // called.
  UiDialogScript script;
  script.Then([&](CDialog& running) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (running.IsModalLoopRunning() && std::chrono::steady_clock::now() < end) {
      Pump();
      if (each && running.IsModalLoopRunning()) each(dialog);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  dialog.DoModal();
  EXPECT_EQ(script.Unexpected(), 0u);
}

std::vector<std::string> CloudUploadTest::TemporaryFiles() const {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code, a missing folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_tempFolder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
  }
  return files;
}

CString CloudUploadTest::OpenDrawing(const std::string& name) {
  if (!MissingForDrawings().empty()) return CString();
  const CString drawing = Drawing(name,
                                  "msp.add_line((0, 0), (100, 0))\n"
                                  "msp.add_circle((50, 50), 20)\n");
  CKvCADView* view = NewView();
  if (drawing.IsEmpty() || view == nullptr) return CString();
  COcxDlg* control = ControlOf(view);
  Run(control, L"Qy_ImpOpenDwg", ReadArguments(drawing, view));
  KvDraw::SetCurOcxHandle(control);
  return drawing;
}
