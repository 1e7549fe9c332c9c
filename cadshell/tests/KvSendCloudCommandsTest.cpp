// The send-to-cloud commands over DWG fixtures that nothing reads: the cloud knows them (the page
// double answers the existence request with a file id), so no picture or conversion is asked
// for; and the drawing in front, whose DWG copy this build cannot write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "CloudUploadTestSupport.h"
#include "cadshell/CSendCloudDialog.h"
#include "cadshell/KvSendCloudCommands.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "platform/win/Profile.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinPath.h"
#include "platform/testing/PythonCheck.h"

namespace {

class SendCloudCommandsTest : public CloudUploadTest {
 protected:
  void SetUp() override {
    CloudUploadTest::SetUp();
    m_batch = folder->MakeFolder("batch");
    m_page.Reply("kvapp_get_ady_exists_file", R"({"code":0,"fileid":"F-7","uuid":"U-7"})");
  }
  std::string Fixture(const std::string& name, size_t bytes = 100) {
    return folder->Write("batch/" + name, std::string(bytes, 'd'));
  }
  std::string Fixture(const std::string& name, const std::string& text) {
    return folder->Write("batch/" + name, text);
  }
  // The folder browser's answer, then a step for each upload dialog that runs it to its end.
  void ChooseAndRun(UiDialogScript& script, int dialogs,
                    std::function<void(CSendCloudDialog&, int)> each = {}) {
    const CString chosen(m_batch.c_str());
    script.Then([chosen](CDialog& d) { static_cast<UiFolderBrowser&>(d).UiSelectFolder(chosen); })
        .End(IDOK);
    for (int i = 0; i < dialogs; ++i) {
      script.Then([this, i, each](CDialog& d) {
        auto& dialog = dynamic_cast<CSendCloudDialog&>(d);
        titles.push_back(std::wstring(dialog.GetWindowText().GetString()));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (d.IsModalLoopRunning() && std::chrono::steady_clock::now() < end) {
          Pump();
          if (each && d.IsModalLoopRunning()) each(dialog, i);
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      });
    }
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_batch)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string m_batch;
  std::vector<std::wstring> titles;
};

}  // namespace

TEST_F(SendCloudCommandsTest, OnlyVisibleDwgFilesOfTheFolderItselfAreListed) {
  Fixture("a.dwg");
  Fixture("b.DWG");
  Fixture("c.dwg.ok");
  Fixture("notes.txt");
  folder->MakeFolder("batch/inner.dwg");
  Fixture("inner.dwg/d.dwg");
  std::vector<CString> files;
  ASSERT_TRUE(ListFolderDwgFiles(CString(m_batch.c_str()), files));
  std::vector<std::string> names;
  for (const CString& file : files) {
    names.push_back(std::filesystem::path(WinNativePath(file.GetString())).filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.dwg", "b.DWG"}));
  std::vector<CString> none;
  EXPECT_FALSE(ListFolderDwgFiles(CString(folder->MakeFolder("empty").c_str()), none));
}

TEST_F(SendCloudCommandsTest, TheBatchSendsTheDwgFilesWithinTheLimitAndRenamesThem) {
  Fixture("a.dwg");
  Fixture("b.DWG");
  Fixture("big.dwg", 2048 + 1);
  Fixture("c.dwg.ok");
  // A text "true" is no literal true: no share request is made.
  Fixture("config.json", R"({"dwgtype":7,"share":"true","maxfilesizekb":2})");
  UiDialogScript script;
  ChooseAndRun(script, 2);
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  EXPECT_TRUE(BatchSendFolderToCloud());
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(script.Unexpected(), 0u);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "成功发送2个");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"a.dwg.ok", "b.DWG.ok", "big.dwg", "c.dwg.ok",
                                                     "config.json"}));
  for (const std::string& s : m_page.Scripts()) {
    EXPECT_EQ(s.find("kvapp_share_file"), std::string::npos);
  }
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_NE(titles[0].find(L"(1/3),成功:0个，失败:0个"), std::wstring::npos);
}

TEST_F(SendCloudCommandsTest, AStopInTheSecondOfFiveEndsTheBatch) {
  for (const char* name : {"1.dwg", "2.dwg", "3.dwg", "4.dwg", "5.dwg"}) Fixture(name);
  Fixture("config.json", R"({"share":true})");
  // The second file's existence request is never answered; the user stops while it waits.
  int asked = 0;
  m_page.onScript = [&](const std::string& script) {
    if (script.find("kvapp_get_ady_exists_file") == std::string::npos) return;
    if (++asked == 2) m_page.Forget("kvapp_get_ady_exists_file");
  };
  m_page.Reply("kvapp_share_file", R"({"code":0})");
  UiDialogScript script;
  bool stopped = false;
  ChooseAndRun(script, 2, [&](CSendCloudDialog& dialog, int index) {
    if (index != 1 || stopped || dialog.GetThread().GetProgress().step != 2) return;
    stopped = true;
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  WinMessageBoxScript boxes;
  boxes.Answer(IDYES).Answer(IDOK);
  EXPECT_TRUE(BatchSendFolderToCloud());
  EXPECT_TRUE(stopped);
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[1].text, "成功发送1个");
  const std::vector<std::string> names = FolderNames();
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& n) { return n.ends_with(".ok"); }),
            1);
}

TEST_F(SendCloudCommandsTest, AFolderWithoutFilesOrOptionsSendsNothing) {
  const struct {
    const char* config;  // null: none
    bool dwg;
    const char* message;
  } cases[] = {
      {R"({})", false, "该目录下没有DWG文件"},
      {nullptr, true, "该目录下没有配制文件"},
      {"{share:", true, "配制文件格式错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::filesystem::remove_all(m_batch);
    std::filesystem::create_directories(m_batch);
    if (c.dwg) Fixture("a.dwg");
    if (c.config != nullptr) Fixture("config.json", c.config);
    UiDialogScript script;
    ChooseAndRun(script, 0);
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    EXPECT_FALSE(BatchSendFolderToCloud());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, c.message);
    EXPECT_TRUE(m_page.Scripts().empty());
  }
}

TEST_F(SendCloudCommandsTest, AChangedDrawingEndsWithTheCopysMessageAndStaysChanged) {
  const CString source = OpenDrawing("plan.dxf");
  if (source.IsEmpty()) GTEST_SKIP() << MissingForDrawings();
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  KvDraw::SetIsModifyed(true, control);
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  EXPECT_FALSE(SendCurrentDrawingToCloud());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "未知异常，创建发送文件出错，请与客服联系");
  EXPECT_TRUE(KvDraw::IsModifyed(control));
  EXPECT_TRUE(m_page.Scripts().empty());
  // No copy is left behind, and the document keeps its own name.
  EXPECT_TRUE(TemporaryFiles().empty());
}

// A saved, unchanged DWG goes as itself, with no copy made; one over the limit of the service's
// configuration is refused with its size and the limit in whole MiB.
TEST_F(SendCloudCommandsTest, AnUnchangedDwgGoesAsItselfWithinTheLimit) {
  if (OpenDrawing("plan.dxf").IsEmpty()) GTEST_SKIP() << MissingForDrawings();
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  QyDbDatabase* database = Kv::qydbCurDwg();
  ASSERT_NE(database, nullptr);
  m_server.Serve("/config.json", R"({"MaxSendFileSizeKb":2048})");
  WinWriteProfileString(KvCADSeverConfig::kSection, KvCADSeverConfig::kConfigFileAddressValue,
                        CString(m_server.Url("/config.json").c_str()).GetString());
  KvCADSeverConfig::GetInstance()->LoadServerConfig();
  ASSERT_EQ(KvCADSeverConfig::GetInstance()->GetMaxSendFileSizeKb(), 2048);
  const struct {
    const char* name;
    size_t bytes;
    const char* message;  // null: sent
  } cases[] = {
      {"a.dwg", 2048 * 1024, nullptr},
      {"big.DWG", 3 * 1024 * 1024, "当前文件大小:3.00M,大于最大发送大小:2M,发送失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CString path(Fixture(c.name, c.bytes).c_str());
    database->imp()->SetDocumentFileName(path.GetString());
    KvDraw::SetIsModifyed(false, control);
    const size_t before = m_page.Scripts().size();
    WinMessageBoxScript boxes;
    if (c.message != nullptr) boxes.Answer(IDOK);
    UiDialogScript script;
    if (c.message == nullptr) {
      script.Then([this](CDialog& d) {
        while (d.IsModalLoopRunning()) {
          Pump();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      });
    }
    EXPECT_EQ(SendCurrentDrawingToCloud(), c.message == nullptr);
    if (c.message != nullptr) {
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].text, c.message);
      EXPECT_EQ(m_page.Scripts().size(), before);
      continue;
    }
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(m_page.Scripts().size(), before + 1);
    // The drawing's own title, and the digest of the file itself.
    const std::string script0 = m_page.Scripts().back();
    EXPECT_NE(script0.find("'fileName':'a'"), std::string::npos);
    EXPECT_EQ(script0.find("'filePathId':'-1'"), std::string::npos);
    std::string digest = kvtest::CommandOutput("md5sum '" + WinNativePath(path.GetString()) + "'");
    digest = digest.substr(0, 32);
    for (char& ch : digest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_NE(script0.find("'fileHash':'" + digest + "'"), std::string::npos);
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_EQ(m_page.Shown().back(), "https://cloud.example.test/mydwg?sharefile=F-7&uuid=U-7");
  }
}
