// The cloud upload's dialog and worker over a DXF drawing: the page double answers the scripts,
// a loopback server takes the files, the cloud-data program's stand-in makes the display data.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "CloudUploadTestSupport.h"
#include "cadshell/CSendCloudDialog.h"
#include "cadshell/CSendCloudThread.h"
#include "cadshell/CSendCloudUpload.h"
#include "cadshell/CTmpSetSendCloudThreadObject.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/MessageBox.h"

namespace {

// The keys of a JSON object in their order, as Python's JSON reader sees them.
std::string PythonKeys(const std::string& json, const std::string& folder) {
  // The JSON goes through a file, so its quotes need no shell escaping. The path itself is put
  // into the command unquoted, so the folder's path must hold no blanks or shell characters.
  const std::string file = folder + "/posted.json";
  kvtest::WriteFile(file, json);
  // Python's reader keeps the order of the keys and print ends the line, which is why the expected
  // strings end in a line break.
  return kvtest::CommandOutput(
      "/usr/bin/python3 -c 'import json,sys; "
      "print(\",\".join(json.load(open(sys.argv[1]))))' " +
      file);
}

// True when one text holds the whole part; a part spread over two texts does not count, and an
// empty list gives false.
bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

class SendCloudDialogTest : public CloudUploadTest {
 protected:
  // An empty result means no drawing could be made, and m_skip then holds the reason. The caller
  // does the skipping, because GTEST_SKIP returns only from the function it stands in.
  CString Source() {
    const CString drawing = OpenDrawing("plan.dxf");
    if (drawing.IsEmpty()) m_skip = MissingForDrawings();
    return drawing;
  }
  std::string m_skip = "drawings cannot be made here";
};

}  // namespace

TEST(SendCloudSteps, EachStepHasItsCounterAndText) {
  // Steps 7 and 8 are the two outcomes of the last step, so both keep the counter 5/5. Numbers
  // without a text, here 6 and 0, give an empty string.
  const struct {
    int step;
    const wchar_t* text;
  } cases[] = {
      {1, L"(1/5)正在创建预览图片..."},
      {3, L"(3/5)正创建显示数据..."},
      {5, L"(5/5)正在发送数据到云服务器..."},
      {7, L"(5/5)发送成功"},
      {8, L"(5/5)发送失败"},
      {6, L""},
      {0, L""},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(CSendCloudThread::StepText(c.step) == c.text) << c.step;
  }
  // Quotes and the backslash get a backslash in front, the line break becomes the two characters
  // \n, and the control byte 1 becomes the four characters \x01.
  EXPECT_EQ(CSendCloudUpload::ScriptText("a'b\"c\\d\ne\x01"), "a\\'b\\\"c\\\\d\\ne\\x01");
}

TEST_F(SendCloudDialogTest, ADxfGoesThroughTheFiveStepsAndTheShareLinkIsShown) {
  const CString source = Source();
  if (source.IsEmpty()) GTEST_SKIP() << m_skip;
  if (!std::filesystem::exists(KV_CLOUDDATA_DOUBLE)) GTEST_SKIP() << "no cloud-data stand-in";
  ReplyAsANewDrawing();
  kvtest::EnvironmentScope slow("KV_CLOUDDATA_STEP_MS", "300");
  std::vector<int> scriptSteps;
  CSendCloudDialog dialog(source, source, L"plan", L"42", CString());
  // Notes the worker's step at the moment each script reaches the page. The lambda refers to the
  // dialog and the vector, so both must outlive the run.
  m_page.onScript = [&](const std::string&) {
    scriptSteps.push_back(dialog.GetThread().GetProgress().step);
  };
  // A set, because the callback meets the same status text many times; a line seen at least once
  // then counts exactly 1.
  std::set<std::wstring> lines;
  bool countersShown = false;
  WinMessageBoxScript boxes;
  RunDialog(dialog, [&](CSendCloudDialog& d) {
    lines.insert(d.GetDlgItem(CSendCloudDialog::kStatusLine)->GetWindowText().GetString());
    const CString progress = d.GetDlgItem(CSendCloudDialog::kProgressLine)->GetWindowText();
    int lower = 0;
    int upper = 0;
    d.DetailBar().GetRange(lower, upper);
    // The bar, its range and the text must fit together in the same call; one such moment is
    // enough, and later calls do not take it back.
    if (d.DetailBar().IsWindowVisible() && upper == 2 && progress == L"正在生成显示数据") {
      countersShown = true;
    }
  });
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(dialog.GetThread().GetStatus(), 0);
  // Three scripts in all, sent in steps 2, 4 and 5; steps 1 and 3 send none to the page.
  EXPECT_EQ(scriptSteps, (std::vector<int>{2, 4, 5}));
  EXPECT_TRUE(lines.count(L"(3/5)正创建显示数据...") == 1);
  EXPECT_TRUE(countersShown);
  EXPECT_EQ(m_page.Shown(),
            (std::vector<std::string>{"https://cloud.example.test/mydwg?sharefile=F-1&uuid=U-1"}));
  // The preview and the two display-data files went up; nothing is left behind.
  const std::vector<std::string> parts = m_server.Bodies("/kvapp_oss_upfile");
  EXPECT_EQ(parts.size(), 3u);
  EXPECT_TRUE(Contains(parts, R"({"upfile_opt_id":"UP-1","fileType":0})"));
  EXPECT_TRUE(Contains(parts, R"({"upfile_opt_id":"UP-1","fileType":1})"));
  EXPECT_TRUE(TemporaryFiles().empty());
  const std::string registration = m_page.PostedJson("kvappupfile_form_fileid");
  EXPECT_EQ(PythonKeys(registration, folder->Path()),
            "upfile_opt_id,filePathId,fileid,originalname,ossurl,batch,filesize,filehash,"
            "buffiles,image,ver,maver,miver\n");
}

TEST_F(SendCloudDialogTest, TheBatchRegistrationCarriesShareAndTypeAndTheDrawingItself) {
  const CString source = Source();
  if (source.IsEmpty()) GTEST_SKIP() << m_skip;
  if (!std::filesystem::exists(KV_CLOUDDATA_DOUBLE)) GTEST_SKIP() << "no cloud-data stand-in";
  ReplyAsANewDrawing();
  CSendCloudDialog dialog(source, source, L"plan", L"0", CString());
  // Dialog and worker each have a batch setting of their own, and both are made before the run
  // starts the work.
  dialog.SetBatchMode(true);
  dialog.GetThread().SetBatch(true, 5, true, true);
  RunDialog(dialog);
  ASSERT_TRUE(dialog.Succeeded()) << CStringA(dialog.GetThread().ErrorText()).GetString();
  // Unlike a single upload, a batch run opens no share link.
  EXPECT_TRUE(m_page.Shown().empty());
  const std::string registration = m_page.PostedJson("kvappupfile_form_fileid");
  // The same keys as for a single upload, with share and dwttype put in between batch and
  // filesize.
  EXPECT_EQ(PythonKeys(registration, folder->Path()),
            "upfile_opt_id,filePathId,fileid,originalname,ossurl,batch,share,dwttype,filesize,"
            "filehash,buffiles,image,ver,maver,miver\n");
  EXPECT_NE(registration.find(R"("batch":1,"share":1,"dwttype":5)"), std::string::npos);
  // The drawing's id starts with "bch{" in the registration and again in an uploaded part, where
  // the key is spelled fileId.
  EXPECT_NE(registration.find(R"("fileid":"bch{)"), std::string::npos);
  EXPECT_TRUE(Contains(m_server.Bodies("/kvapp_oss_upfile"), R"("fileId":"bch{)"));
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(SendCloudDialogTest, ATArchFileIsRegisteredWithItsIdAndDataAddresses) {
  const CString source = Source();
  if (source.IsEmpty()) GTEST_SKIP() << m_skip;
  if (!std::filesystem::exists(KV_CLOUDDATA_DOUBLE)) GTEST_SKIP() << "no cloud-data stand-in";
  // A server of its own, whose log in the test's folder is read at the end for the fields of the
  // TArch part.
  UploadServerDouble server(folder->File("upload-log.jsonl"));
  ASSERT_NE(server.Port(), 0);
  ReplyAsANewDrawing();
  // Set after the general replies, so that this answer counts for the request; it names the local
  // server as the place for the files.
  m_page.Reply("kvapp_get_upfile_opt_id",
               R"({"code":0,"id":"UP-2","fileserver":")" + server.Url() + "\"}");
  const CString tzData(folder->Write("plan.tz", "tarch data").c_str());
  // The last argument makes the difference: with an empty string there, as in the other tests, the
  // registration has no tzdwg keys.
  CSendCloudDialog dialog(source, source, L"plan", L"42", tzData);
  RunDialog(dialog);
  ASSERT_EQ(dialog.GetThread().GetStatus(), 0)
      << CStringA(dialog.GetThread().ErrorText()).GetString();
  const std::string registration = m_page.PostedJson("kvappupfile_form_fileid");
  EXPECT_EQ(PythonKeys(registration, folder->Path()),
            "upfile_opt_id,filePathId,fileid,originalname,ossurl,batch,filesize,filehash,"
            "buffiles,image,ver,maver,miver,tzdwgfileid,tzdwgbuffiles\n");
  EXPECT_NE(registration.find(R"("tzdwgfileid":"TZ-1","tzdwgbuffiles":["http://oss.test/tz-1"])"),
            std::string::npos);
  EXPECT_NE(registration.find(R"("image":"http://oss.test/picture.jpg")"), std::string::npos);
  // This request uses single quotes, which a JSON reader would refuse, so it is searched as plain
  // text.
  EXPECT_NE(m_page.PostedJson("kvapp_get_upfile_opt_id").find("'ishavetz':1"), std::string::npos);
  // The TArch part carries the answer's two transforms.
  EXPECT_NE(
      kvtest::ReadFile(folder->File("upload-log.jsonl"))
          .find(R"("DToLMat": "1,0,0,0,1,0,0,0,1", "LToWMat": "1,0,0,0,1,0,0,0,1", "fileType": 3)"),
      std::string::npos);
}

TEST_F(SendCloudDialogTest, AKnownDrawingIsDoneAfterTheFirstRequest) {
  const CString source = Source();
  if (source.IsEmpty()) GTEST_SKIP() << m_skip;
  m_page.Reply("kvapp_get_ady_exists_file", R"({"code":0,"fileid":"F-9","uuid":"U-9"})");
  CSendCloudDialog dialog(source, source, L"plan", L"42", CString());
  RunDialog(dialog);
  EXPECT_EQ(m_page.Scripts().size(), 1u);
  EXPECT_EQ(m_page.Shown(),
            (std::vector<std::string>{"https://cloud.example.test/mydwg?sharefile=F-9&uuid=U-9"}));
  EXPECT_TRUE(m_server.Bodies("/kvapp_oss_upfile").empty());
}

TEST_F(SendCloudDialogTest, RefusalsTimeOutsAndNoBrowserAreShownOnce) {
  const CString source = Source();
  if (source.IsEmpty()) GTEST_SKIP() << m_skip;
  // Codes 1 and 15 have texts of their own; another code is written into the general text, 4
  // giving "云服务器出错:4", and an unreadable answer counts as -1. All these end with status 7, silence
  // with 11, and a missing main frame with 10 although a reply is ready.
  const struct {
    const char* reply;  // null: never answered
    bool browser;
    int status;
    const char* text;
  } cases[] = {
      {R"({"code":1})", true, 7, "没有登陆"},
      {R"({"code":15})", true, 7, "云盘空间不足"},
      {R"({"code":4})", true, 7, "云服务器出错:4"},
      {"no json", true, 7, "云服务器出错:-1"},
      {nullptr, true, 11, "连接云服务器超时"},
      {R"({"code":0})", false, 10, "程序异常，发送失败"},
  };
  // Shortened so that the unanswered case ends soon. It is set on the class, before the first
  // dialog makes its worker.
  CSendCloudThread::SetReplyTimeoutMs(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh page for each case, so that no reply or shown link is carried over from the one
    // before.
    CloudPageDouble page;
    page.mainFrame = c.browser;
    if (c.reply != nullptr) page.Reply("kvapp_get_ady_exists_file", c.reply);
    CSendCloudThread::SetPage(&page);
    CSendCloudDialog dialog(source, source, L"plan", L"42", CString());
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    RunDialog(dialog);
    // The class holds a bare pointer to the page, which dies with this round. The fixture's page
    // goes back before the ASSERT below, which could leave the test early.
    CSendCloudThread::SetPage(&m_page);
    EXPECT_EQ(dialog.LastStatus(), c.status);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, c.text);
    EXPECT_TRUE(page.Shown().empty());
  }
}

TEST_F(SendCloudDialogTest, AStopDuringTheConversionEndsSilentlyWithTwelve) {
  const CString source = Source();
  if (source.IsEmpty()) GTEST_SKIP() << m_skip;
  if (!std::filesystem::exists(KV_CLOUDDATA_DOUBLE)) GTEST_SKIP() << "no cloud-data stand-in";
  ReplyAsANewDrawing();
  kvtest::EnvironmentScope slow("KV_CLOUDDATA_STEP_MS", "300");
  CSendCloudDialog dialog(source, source, L"plan", L"42", CString());
  WinMessageBoxScript boxes;
  // The answer is queued before the run, since the question appears while RunDialog is still busy.
  boxes.Answer(IDYES);
  bool asked = false;
  RunDialog(dialog, [&](CSendCloudDialog& d) {
    // The flag is set before the message is sent: the question may keep the callback running, and
    // a second press would ask again with no answer left.
    if (asked || d.GetThread().GetProgress().step != 3) return;
    asked = true;
    d.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(dialog.UserStopped());
  EXPECT_EQ(dialog.GetThread().GetStatus(), 12);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // The only box is the question itself; the stop brings no error message after it.
  EXPECT_EQ(boxes.Shown()[0].text, "正在发送图纸，是否需要终止");
  // Only the request of step 2 went out; the scripts of steps 4 and 5 never followed.
  EXPECT_EQ(m_page.Scripts().size(), 1u);
  EXPECT_TRUE(m_page.Shown().empty());
  EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(SendCloudDialogTest, TheHelpersAnswersDecideTheConversionsOutcome) {
  const CString source = Source();
  if (source.IsEmpty()) GTEST_SKIP() << m_skip;
  if (!std::filesystem::exists(KV_CLOUDDATA_DOUBLE)) GTEST_SKIP() << "no cloud-data stand-in";
  ReplyAsANewDrawing();
  // Text that is no JSON and names that are no list both give 4. A code other than 0 gives 5, with
  // the helper's message or, lacking one, a general text. A well-formed answer with an empty list
  // gives 6.
  const struct {
    const char* answer;
    int status;
    const wchar_t* text;
  } cases[] = {
      {"not json", 4, L"得到显示数据格式出错"},
      {R"({"code":3,"message":"图纸坏了"})", 5, L"图纸坏了"},
      {R"({"code":3})", 5, L"得到显示数据返回内容出错"},
      {R"({"code":0,"names":"x","DToLMat":"","LToWMat":""})", 4, L"得到显示数据格式出错"},
      {R"({"code":0,"names":[],"DToLMat":"","LToWMat":""})", 6, L"得到显示数据文件信息出错"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    kvtest::EnvironmentScope answer("KV_CLOUDDATA_ANSWER", c.answer);
    // The worker runs without a dialog here. Status and text are read only after Join, when
    // nothing changes them any more.
    CSendCloudThread thread(source, source, L"plan", L"42", CString());
    ASSERT_TRUE(thread.Start());
    thread.Join();
    EXPECT_EQ(thread.GetStatus(), c.status);
    EXPECT_TRUE(thread.ErrorText() == c.text);
  }
  // Looked at after all five failures, so a file left by any of them shows.
  EXPECT_TRUE(TemporaryFiles().empty());
}

// The browser thread hands answers over while uploads are set, cleared and freed: the one lock
// keeps every hand-over on a live upload (the sanitizers see any other).
TEST(SendCloudContext, AnswersNeverReachAnUploadThatIsGone) {
  std::atomic<bool> stop{false};
  std::atomic<int> handed{0};
  // Hands over answers without a pause, whether or not an upload is set at the moment.
  std::thread browser([&] {
    while (!stop) {
      if (CTmpSetSendCloudThreadObject::Dispatch(L"KVPOST_RETURN", L"{\"code\":0}")) ++handed;
    }
  });
  for (int i = 0; i < 300; ++i) {
    auto thread = std::make_unique<CSendCloudThread>(L"a", L"a", L"a", L"0", L"");
    {
      // The inner block ends the setting before the upload is freed; the other way round, an
      // answer could reach freed memory.
      CTmpSetSendCloudThreadObject set(thread.get());
      // Gives the browser thread a chance to run while the upload is set.
      std::this_thread::yield();
    }
    thread.reset();
  }
  // The loop must end before the join, and the join must come before the locals the lambda refers
  // to go away.
  stop = true;
  browser.join();
  EXPECT_FALSE(CTmpSetSendCloudThreadObject::IsSet());
  // With no upload set, a hand-over is turned down whatever the message's name.
  EXPECT_FALSE(CTmpSetSendCloudThreadObject::Dispatch(L"kvPost_Return", L"{}"));
  EXPECT_FALSE(CTmpSetSendCloudThreadObject::Dispatch(L"kvLog", L"{}"));
}
