// The static face's web addresses on a control: drawings opened over HTTP and FTP (127.0.0.1
// only) and what a failure leaves, pictures inserted from an address and read back by ezdxf from
// the saved DXF, downloads to local paths, the FTP account and transport switches, and the
// enciphering custom function against the Python reference of the cipher.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <atomic>
#include <thread>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/CDesReadFileTmp.h"
#include "drawcore/network/CDesWriteFileTmp.h"
#include "drawcore/network/CMyUpFileCURL.h"
#include "drawcore/network/KvNetSettings.h"
#include "drawcore/network/KvWebFile.h"
#include "drawcore/network/tests/NetTestServers.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinAddressRule.h"
#include "platform/win/WinPath.h"

namespace {

// The first argument picks the mode: "lines" saves a drawing of argv[3] lines at argv[2], "count"
// prints the number of model space entities, "picture" saves a 40 by 20 image. Any other word,
// "read" in these cases, prints the image count, the definition count, each insertion point and
// whether each image's file name equals its definition's.
constexpr const char* kScript = R"PY(
import sys, ezdxf
if sys.argv[1] == 'lines':
    d = ezdxf.new('R2010')
    for i in range(int(sys.argv[3])):
        d.modelspace().add_line((i, 0), (i, 10))
    d.saveas(sys.argv[2])
elif sys.argv[1] == 'count':
    print(len(ezdxf.readfile(sys.argv[2]).modelspace()))
elif sys.argv[1] == 'picture':
    from PIL import Image
    Image.new('RGB', (40, 20), (0, 128, 255)).save(sys.argv[2])
else:
    d = ezdxf.readfile(sys.argv[2])
    images = d.modelspace().query('IMAGE')
    definitions = d.objects.query('IMAGEDEF')
    print(len(images), len(definitions), *[f'{i.dxf.insert.x:g},{i.dxf.insert.y:g}' for i in images],
          *[i.image_def.dxf.filename == f.dxf.filename for i in images for f in definitions])
)PY";

CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }
std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

// Two capital digits a byte, the high half first: a slash, byte 0x2F, gives "2F". The unsigned
// char keeps bytes from 0x80 up from turning negative in the shift.
std::string Hex(const std::string& bytes) {
  std::ostringstream hex;
  for (unsigned char c : bytes) hex << std::hex << std::uppercase << (c >> 4) << (c & 15);
  return hex.str();
}

// The value of the header in a request's head, up to its line end, or an empty string without one.
// The 14 is the length of "Content-Type: "; the search is case-sensitive.
std::string ContentType(const std::string& head) {
  const size_t at = head.find("Content-Type: ");
  if (at == std::string::npos) return std::string();
  return head.substr(at + 14, head.find("\r\n", at) - at - 14);
}

// A server of 127.0.0.1 that drops its first connection unanswered and answers the second
// with status 200 once the whole request is in.
class DropFirstServer {
 public:
  // The thread starts only once there is a listener, so a failed constructor leaves nothing to
  // join. It serves exactly two connections and then ends by itself.
  DropFirstServer() {
    m_listener = kvnettest::ListenOnLoopback(m_port);
    if (m_listener < 0) return;
    m_thread = std::thread([this] {
      for (int connection = 0; connection < 2; ++connection) {
        // A second connection that never comes must not hold the case for ever.
        pollfd waiting{m_listener, POLLIN, 0};
        // Ten seconds a connection; a time-out or a poll error ends the thread, which lets the
        // destructor's join return.
        if (::poll(&waiting, 1, 10000) <= 0) return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        ++m_connections;
        // Connection 0 goes straight to the close below without a byte read or sent, which the
        // client sees as a broken transfer; connection 1 gets the reply first.
        if (connection == 1) Answer(client);
        ::close(client);
      }
    });
  }
  // The join comes before the close because the thread still polls and accepts on the listener's
  // descriptor.
  ~DropFirstServer() {
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
  }
  int Port() const { return m_port; }
  int Connections() const { return m_connections; }

 private:
  // Reads until the headers and the announced body are in, then replies. With the blank line found
  // at offset 100 and a content length of 20, the loop runs until 100 + 4 + 20 = 124 bytes have
  // come. A client that closes early gets no reply.
  static void Answer(int client) {
    std::string request;
    char buffer[4096];
    size_t end = std::string::npos;
    size_t length = 0;
    while (end == std::string::npos || request.size() < end + 4 + length) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
      // The search covers all the text so far, so a blank line split between two reads is still
      // found. The end + 2 keeps the line end of the last header for the length's parser.
      if (end == std::string::npos && (end = request.find("\r\n\r\n")) != std::string::npos)
        length = kvtest::LoopbackContentLength(request.substr(0, end + 2));
    }
    // The content length must match the two bytes of "ok". MSG_NOSIGNAL turns a client that has
    // already gone into an ignored error instead of a SIGPIPE that would end the test program.
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  int m_listener = -1;
  int m_port = 0;
  // Counted on the server's thread and read by the test's, hence atomic.
  std::atomic<int> m_connections{0};
  std::thread m_thread;
};

// The files of the temporary folder whose names end so.
int TempFilesEndingIn(const std::string& ending) {
  // An empty ending matches every entry, which the upload case uses to count the whole folder. The
  // length test before the comparison keeps the subtraction from wrapping for names shorter than
  // the ending.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(WinTempFolder())) {
    const std::string name = entry.path().filename().string();
    if (name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      ++count;
  }
  return count;
}

// A control, the loopback server and (when pyftpdlib is there) an FTP server over one folder
// served under both.
class WebControl : public ControlTest {
 protected:
  // A skip or a failed assertion here returns at once and the case's body does not run, but
  // TearDown still does, so the members it touches may be unset. The temporary folder is
  // redirected before the control is made.
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    // The case's temporary files go into its own folder, where no other program's can be.
    temporaryFolder =
        std::make_unique<kvtest::EnvironmentScope>("TMPDIR", folder->MakeFolder("temporary"));
    ASSERT_NE(http.Port(), 0);
    control = Make();
    ASSERT_NE(control, nullptr);
    script = folder->Write("web.py", kScript);
    served = folder->MakeFolder("served");
    // Three lines in one drawing and five in the other, so an entity count tells which of them is
    // open. The FTP server shows the same files at its root, the HTTP server under /plans.
    Python("lines " + served + "/plan.dxf 3");
    Python("lines " + served + "/other.dxf 5");
    http.Serve("/plans/plan.dxf", kvtest::ReadFile(served + "/plan.dxf"));
    http.Serve("/plans/other.dxf", kvtest::ReadFile(served + "/other.dxf"));
  }
  // The FTP account and the transport switch are set without a control and outlast it, so they are
  // put back here for the cases that follow. What this class added goes before the base class
  // tears down its own part.
  void TearDown() override {
    KvDraw::InitFtp(_T(""), _T(""), _T(""), 21);
    KvDraw::SetUseCurL(true);
    ftp.reset();
    temporaryFolder.reset();
    ControlTest::TearDown();
  }
  // The assertion leaves this helper alone, not its caller: after a failed script a test body runs
  // on, with the failure recorded.
  void Python(const std::string& arguments) {
    const std::string command = "/usr/bin/python3 " + script + " " + arguments;
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
  }
  // Starts the FTP server; false (the case skips) without pyftpdlib.
  bool StartFtp() {
    if (!kvnettest::HavePyftpdlib()) return false;
    // The account given to the server and the one given to KvDraw must match. The password holds
    // the word "secret", which the log check of the account case searches for.
    ftp = std::make_unique<kvnettest::FtpServer>(served, "drawer", "pw-secret-1");
    if (ftp->Port() == 0) return false;
    KvDraw::InitFtp(_T("127.0.0.1"), _T("drawer"), _T("pw-secret-1"), ftp->Port());
    return true;
  }
  // Counts by walking the model space record; -1 when the record or its iterator cannot be had, a
  // value no case expects. The caller owns the iterator and deletes it, while the record closes as
  // its pointer leaves scope.
  int ModelSpaceEntities() {
    QyDbObjectPointer<QyDbBlockTableRecord> record(KvDraw::GetDatabase(control)->modelSpace(),
                                                   QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    if (record.openStatus() != Qycore::eOk || record->newIterator(walk) != Qycore::eOk) return -1;
    int count = 0;
    for (walk->start(); !walk->done(); walk->step()) ++count;
    delete walk;
    return count;
  }
  CString DocumentName() { return CString(control->GetDocument()->FileName()); }
  int Open(const CString& address) {
    return KvDraw::OpenWebDwg(control, address, Qycore::kReadAll, nullptr, false);
  }

  std::unique_ptr<kvtest::EnvironmentScope> temporaryFolder;
  kvtest::LoopbackHttpServer http;
  // Null until StartFtp, and also in cases that never call it.
  std::unique_ptr<kvnettest::FtpServer> ftp;
  COcxDlg* control = nullptr;
  std::string script;
  std::string served;
};

// Each row opens in the same control, and the expected counts run 3, 5, 3, 5, so a drawing left
// over from the row before cannot pass for the new one.
TEST_F(WebControl, ADrawingOpensFromHttpFtpAndItsEncipheredAddress) {
  const bool haveFtp = StartFtp();
  const struct {
    const char* name;
    CString address;
    bool ftp;
    int entities;
  } cases[] = {
      {"http", Text(http.Url("/plans/plan.dxf")), false, 3},
      {"http with a query", Text(http.Url("/plans/other.dxf?v=2")), false, 5},
      {"enciphered http", CDesWriteFileTmp::EncryptToHex(Text(http.Url("/plans/plan.dxf"))), false,
       3},
      // The server the address names is not the one asked: the account's is.
      {"ftp", _T("ftp://files.example/other.dxf"), true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ftp && !haveFtp) continue;
    // Taken before the open and compared after it, so the downloaded copy must be gone once the
    // drawing is read.
    const int leftBefore = TempFilesEndingIn("~kvtmp~");
    ASSERT_NE(Open(c.address), 0) << Utf8(KvDraw::GetLastError());
    EXPECT_EQ(ModelSpaceEntities(), c.entities);
    const CString plain = CDesReadFileTmp::DecryptFromHex(c.address);
    // The document is named by the readable address, query included; for the enciphered row that
    // is the deciphered text and not the one passed in.
    EXPECT_EQ(DocumentName(), plain);
    EXPECT_EQ(TempFilesEndingIn("~kvtmp~"), leftBefore);
  }
  // The skip stands after the loop so that the HTTP rows are checked even without an FTP server.
  if (!haveFtp) GTEST_SKIP() << "python3-pyftpdlib is missing: the FTP row did not run";
}

TEST_F(WebControl, AFailedFetchLeavesItsTextAndTheDrawingAsItWas) {
  const bool haveFtp = StartFtp();
  // A drawing is opened first so that there is something to lose: after each failure its three
  // entities and its name must still be there.
  ASSERT_NE(Open(Text(http.Url("/plans/plan.dxf"))), 0);
  const CString name = DocumentName();
  const struct {
    const char* name;
    CString address;
    bool ftp;
    CString error;
  } cases[] = {
      {"missing over http", Text(http.Url("/plans/none.dxf")), false,
       _T("读网络文件数据失败,HTTP_STATUS_FAILED")},
      {"an address that does not parse", _T("http://"), false, _T("AfxParseURL失败:http://")},
      {"missing over ftp", _T("ftp://127.0.0.1/none.dxf"), true,
       _T("下载ftp文件失败,文件下载失败")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ftp && !haveFtp) continue;
    // Cleared for each row, so the text compared below cannot come from an earlier failure.
    Kv::ErrObj().Clear();
    EXPECT_EQ(Open(c.address), 0);
    EXPECT_EQ(KvDraw::GetLastError(), c.error);
    EXPECT_EQ(ModelSpaceEntities(), 3);
    EXPECT_EQ(DocumentName(), name);
  }
  // With the account emptied, an FTP address fails with a text of its own, different from that of
  // a missing file.
  KvDraw::InitFtp(_T(""), _T(""), _T(""), 21);
  EXPECT_EQ(Open(_T("ftp://127.0.0.1/plan.dxf")), 0);
  EXPECT_EQ(KvDraw::GetLastError(), CString(_T("取网络路径失败")));
  EXPECT_EQ(KvDraw::OpenWebDwg(nullptr, Text(http.Url("/plans/plan.dxf")), 0, nullptr, false), 0);
  // An enciphered text that cannot be read goes on as the empty address: an empty drawing.
  Kv::ErrObj().Clear();
  // This comes last because, unlike the failures above, it replaces the three-line drawing they
  // rely on.
  Open(_T("{<4G00>}"));
  EXPECT_EQ(ModelSpaceEntities(), 0);
  EXPECT_EQ(KvDraw::GetLastError(), CString(_T("路径字符串为空")));
}

TEST_F(WebControl, APictureFromAnAddressIsOneImageOfOneDefinitionInTheSavedDxf) {
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
  // Moves the user's cache folder into the case's own for as long as this object lives, so a
  // picture cached there by an earlier run cannot stand in for the download.
  const kvtest::EnvironmentScope cache{"XDG_CACHE_HOME", folder->MakeFolder("cache")};
  Python("picture " + folder->File("sign.png"));
  http.Serve("/img/sign.png", kvtest::ReadFile(folder->File("sign.png")));
  const CString address = Text(http.Url("/img/sign.png"));
  // The point-and-scale form. The block id is null, and the count below shows that the image then
  // lands in model space.
  const QyDbObjectId placed =
      KvDraw::DrawImage(control, address, 5, 5, 0.5, 0, QyDbObjectId(), CString());
  ASSERT_FALSE(placed.isNull()) << Utf8(KvDraw::GetLastError());
  EXPECT_EQ(ModelSpaceEntities(), 1);
  const std::string saved = folder->File("saved.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, Text(saved), nullptr, 409, nullptr, nullptr), 1)
      << Utf8(KvDraw::GetLastError());
  // The image at its point shows the one definition. (The DXF writer gives the definition no
  // pixel size, so ezdxf's reading of the image's extent is left out here.)
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " read " + saved),
            "1 1 5,5 True\n");

  // Corners span a second image of the same picture.
  const QyDbObjectId spanned = KvDraw::DrawImage(
      control, address, QyGePoint3d(0, 0, 0), QyGePoint3d(0, 3, 0), QyGePoint3d(6, 3, 0),
      QyGePoint3d(6, 0, 0), KvDraw::GetDatabase(control)->modelSpace(), _T("sign"));
  // The corners run from lower left over upper left and upper right to lower right. They span 6 by
  // 3, the same two to one as the 40 by 20 picture.
  EXPECT_FALSE(spanned.isNull()) << Utf8(KvDraw::GetLastError());
  EXPECT_EQ(ModelSpaceEntities(), 2);

  // An old text is planted to show that a call without a control clears the last error as well as
  // returning a null id.
  Kv::ErrObj().Set2(_T("old"));
  EXPECT_TRUE(KvDraw::DrawImage(nullptr, address, 0, 0, 1, 0, QyDbObjectId(), CString()).isNull());
  EXPECT_TRUE(KvDraw::GetLastError().IsEmpty());
  EXPECT_TRUE(KvDraw::DrawImage(control, Text(http.Url("/img/none.png")), 0, 0, 1, 0,
                                QyDbObjectId(), CString())
                  .isNull());
  CString failed;
  failed.Format(_T("从网址:%s读取文件失败"), Text(http.Url("/img/none.png")).GetString());
  EXPECT_EQ(KvDraw::GetLastError(), failed);
  // Neither refused call added an entity.
  EXPECT_EQ(ModelSpaceEntities(), 2);
}

TEST_F(WebControl, DownLoadWritesWholeFilesOnly) {
  std::string bytes;
  // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, zero and line
  // ends among them, and would show a transfer that treats the file as text. At 70000 bytes the
  // file is also longer than 65536.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>((i * 7) % 256);
  http.Serve("/files/data.bin", bytes);
  CString target = Text(folder->File("data.bin"));
  EXPECT_EQ(KvDraw::DownLoad(Text(http.Url("/files/data.bin")), target, 0), 1);
  // Compared inside EXPECT_TRUE so that a failure does not print both 70000-byte strings.
  EXPECT_TRUE(kvtest::ReadFile(Utf8(target)) == bytes);

  // An empty path is filled with a new temporary name, which then holds the file.
  CString temporary;
  // The path is both input and output: it goes in empty and comes back as the name chosen.
  ASSERT_EQ(KvDraw::DownLoad(Text(http.Url("/files/data.bin")), temporary, 1), 1);
  // rfind from position 0 finds the folder only at the very start, so this tests that the name
  // begins with it.
  EXPECT_EQ(WinNativePath(temporary.GetString()).rfind(WinTempFolder(), 0), 0u);
  EXPECT_TRUE(kvtest::ReadFile(Utf8(temporary)) == bytes);
  std::filesystem::remove(Utf8(temporary));

  // A local path, or a scheme in capitals, fetches nothing.
  const int before = static_cast<int>(http.RequestLines().size());
  CString local = Text(folder->File("copy.bin"));
  CString upper = Text(http.Url("/files/data.bin"));
  upper.Replace(_T("http://"), _T("HTTP://"));
  EXPECT_EQ(KvDraw::DownLoad(target, local, 0), 0);
  EXPECT_EQ(KvDraw::DownLoad(upper, local, 0), 0);
  // The server's unchanged request count shows that both calls were refused before anything was
  // sent, not that a transfer failed.
  EXPECT_EQ(static_cast<int>(http.RequestLines().size()), before);
  EXPECT_FALSE(std::filesystem::exists(Utf8(local)));

  // A download that breaks off (ten bytes of a chunked answer whose end never comes) leaves
  // neither the target nor a part of it.
  http.Serve("/files/cut.bin", "a\r\n0123456789", 200, "Transfer-Encoding: chunked\r\n");
  // A folder with nothing else in it, so the emptiness check also catches a partial file left
  // under another name.
  const kvtest::TempFolder empty{"kvbroken"};
  CString partial = Text(empty.File("part.bin"));
  EXPECT_EQ(KvDraw::DownLoad(Text(http.Url("/files/cut.bin")), partial, 0), 0);
  EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

TEST_F(WebControl, TheFtpAccountKeepsItsPasswordToTheTransfers) {
  if (!StartFtp()) GTEST_SKIP() << "python3-pyftpdlib is missing";
  const KvDrawData& data = KvDrawData::Get();
  EXPECT_EQ(data.ftpServer, CString(_T("127.0.0.1")));
  EXPECT_EQ(data.ftpUser, CString(_T("drawer")));
  EXPECT_EQ(data.ftpPort, ftp->Port());
  // The shared data shows server, user and port but an empty password, yet the download below logs
  // in: the transfers get it by another way. KvNetGetFtp likewise hands out no password.
  EXPECT_TRUE(data.ftpPassword.IsEmpty());
  CString server, user;
  INTERNET_PORT port = 0;
  KvNetGetFtp(server, user, port);
  EXPECT_EQ(server, data.ftpServer);
  EXPECT_EQ(port, ftp->Port());

  // Opened before the successful transfer and the refused one, so the search below covers the
  // debug output of both.
  WinDebugCapture capture;
  CString target = Text(folder->File("fetched.dxf"));
  // The host in the address is not the server asked; the account's is, which is why the file
  // arrives.
  EXPECT_EQ(KvDraw::DownLoad(_T("ftp://any.example/plan.dxf"), target, 0), 1);
  EXPECT_EQ(kvtest::ReadFile(Utf8(target)), kvtest::ReadFile(served + "/plan.dxf"));
  // A refused login is reported without the password.
  KvDraw::InitFtp(_T("127.0.0.1"), _T("drawer"), _T("wrong-secret-2"), ftp->Port());
  EXPECT_EQ(Open(_T("ftp://127.0.0.1/plan.dxf")), 0);
  EXPECT_EQ(KvDraw::GetLastError(), CString(_T("下载ftp文件失败,创建FTP连接失败!\n")));
  // Both passwords contain "secret", so one search finds either of them.
  EXPECT_EQ(capture.Text().find("secret"), std::string::npos) << capture.Text();
  EXPECT_EQ(Utf8(KvDraw::GetLastError()).find("secret"), std::string::npos);

  // A port that is no port number changes nothing.
  for (int bad : {0, -1, 65536, 65536 + 21}) {
    // 65536 + 21 is the telling value: cut to 16 bits it would become 21, a valid port. The server
    // must still be the one set before.
    KvDraw::InitFtp(_T("elsewhere"), _T("x"), _T("y"), bad);
    EXPECT_EQ(KvDrawData::Get().ftpServer, CString(_T("127.0.0.1"))) << bad;
  }
}

// The document keeps its name although it is sent under another, and the temporary folder must
// hold as many files after each row as before it.
TEST_F(WebControl, TheDrawingIsUploadedInItsSaveTypesFormAndTheTemporaryFileGoes) {
  ASSERT_NE(Open(Text(http.Url("/plans/plan.dxf"))), 0);
  const CString name = DocumentName();
  http.Serve("/up", "stored");
  const struct {
    const char* name;
    QyDb::SaveType type;
    bool sent;
    const char* reply;
  } cases[] = {
      {"dxf", QyDb::kSaveDxf, true, "{\"curlecode\":0,\"rsp\":\"stored\"}"},
      {"pdf", QyDb::kSavePdf, true, "{\"curlecode\":0,\"rsp\":\"stored\"}"},
      // No DWG writer exists here: the save fails before anything is sent.
      {"dwg", QyDb::kSaveDwg, false, "保存文件失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = http.Requests().size();
    // The empty ending counts every file, whatever name the save gives its temporary one.
    const int temporaries = TempFilesEndingIn("");
    CString reply;
    // Trailing colons of the server are dropped.
    EXPECT_EQ(KvDraw::SaveDwgToURL(control, _T("http://127.0.0.1::"), _T("/up"), _T("部件 \"a\""),
                                   Text(std::to_string(http.Port())), reply,
                                   _T("c:\\plans\\图.dxf"), c.type, 0) != 0,
              c.sent);
    // The reply carries the server's answer wrapped in JSON after a transfer, or the plain error
    // text when the save fails.
    EXPECT_EQ(Utf8(reply), c.reply);
    EXPECT_EQ(TempFilesEndingIn(""), temporaries);
    EXPECT_EQ(DocumentName(), name);
    const auto received = http.Requests();
    // An assertion rather than an expectation, because the lines below read the last request.
    ASSERT_EQ(received.size(), before + (c.sent ? 1 : 0));
    if (!c.sent) continue;
    EXPECT_EQ(received.back().line, "POST /up HTTP/1.1");
    const auto parts = kvnettest::ParseForm(ContentType(received.back().head), received.back().body,
                                            folder->Path());
    ASSERT_EQ(parts.count("file"), 1u);
    ASSERT_EQ(parts.count("senddata"), 1u);
    // The quotes here and the backslashes in the name below need escaping in JSON, and the Chinese
    // characters must survive the encoding; both values are compared after parsing.
    EXPECT_EQ(parts.at("senddata").jsonComponent, "部件 \"a\"");
    EXPECT_EQ(parts.at("senddata").jsonTag, "c:\\plans\\图.dxf");
    const std::string sent = folder->Write(std::string("sent.") + c.name, parts.at("file").data);
    if (c.type == QyDb::kSaveDxf) {
      EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " count " + sent), "3\n");
    } else if (kvtest::HavePoppler()) {
      const auto pages = kvtest::PdfPageSizes(sent);
      ASSERT_EQ(pages.size(), 1u);
      // Only the proportion is compared, about 1.478, so the unit of the page size does not
      // matter.
      EXPECT_NEAR(pages[0].first / pages[0].second, 2970.0 / 2010.0, 1e-3);
    }
  }
  CString reply;
  EXPECT_EQ(KvDraw::SaveDwgToURL(nullptr, _T("http://127.0.0.1"), _T("/up"), _T(""), _T(""), reply,
                                 _T("a.dxf"), QyDb::kSaveDxf, 0),
            0);
}

// Three endings of an upload in turn: a dropped connection that a second try mends, a name that
// cannot be resolved, and a server that lets the time run out.
TEST_F(WebControl, AFailedUploadIsTriedOnceMoreAtTheNamesAddressAndATimeOutIsReported) {
  ASSERT_NE(Open(Text(http.Url("/plans/plan.dxf"))), 0);
  DropFirstServer server;
  ASSERT_NE(server.Port(), 0);
  WinSetPlainHttpHosts({"localhost"});
  CString reply;
  const int uploaded = KvDraw::SaveDwgToURL(control, _T("http://localhost"), _T("/up"), _T("c"),
                                            Text(std::to_string(server.Port())), reply, _T("a.dxf"),
                                            QyDb::kSaveDxf, 0);
  WinSetPlainHttpHosts({});
  EXPECT_NE(uploaded, 0) << Utf8(reply);
  // Two connections prove the retry: the first was dropped unanswered, so the "ok" below can only
  // come from the second.
  EXPECT_EQ(server.Connections(), 2);
  EXPECT_EQ(Utf8(reply), "{\"curlecode\":0,\"rsp\":\"ok\"}");

  // A name that does not resolve is not tried again.
  WinDebugCapture capture;
  EXPECT_EQ(KvDraw::SaveDwgToURL(control, _T("http://no-such-host.invalid"), _T("/up"), _T("c"),
                                 _T(""), reply, _T("a.dxf"), QyDb::kSaveDxf, 0),
            0);
  EXPECT_EQ(capture.Text().find("localhost"), std::string::npos);
  int refusals = 0;
  // Counts the debug lines that name the host.
  for (const std::string& line : capture.Lines())
    refusals += line.find("no-such-host.invalid") != std::string::npos ? 1 : 0;
  EXPECT_EQ(refusals, 1) << capture.Text();  // one refusal of the address: no second try

  // An upload that outlasts the time-out ends with the time-out's text.
  kvnettest::SilentServer silent;
  ASSERT_NE(silent.Port(), 0);
  // The limits are static and hold for later uploads too, so they are saved here and put back
  // right after the call, before the reply is checked.
  const long connectSeconds = CMyUpFileCURL::ConnectSeconds();
  const long transferSeconds = CMyUpFileCURL::TransferSeconds();
  CMyUpFileCURL::SetTimeLimits(1, 1);
  EXPECT_EQ(KvDraw::SaveDwgToURL(control, _T("http://127.0.0.1"), _T("/up"), _T("c"),
                                 Text(std::to_string(silent.Port())), reply, _T("a.dxf"),
                                 QyDb::kSaveDxf, 300),
            0);
  CMyUpFileCURL::SetTimeLimits(connectSeconds, transferSeconds);
  EXPECT_EQ(reply, CString(_T("处理时间超时")));
}

// Off, a plain http upload takes the internet classes' form, whose reply is the server's answer
// itself; on, the transfer library's, whose reply wraps it.
TEST_F(WebControl, TheTransportSwitchChoosesTheUploadsRoad) {
  ASSERT_NE(Open(Text(http.Url("/plans/plan.dxf"))), 0);
  http.Serve("/up", "stored");
  const struct {
    bool on;
    const char* reply;
  } cases[] = {{false, "stored"}, {true, "{\"curlecode\":0,\"rsp\":\"stored\"}"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    KvDraw::SetUseCurL(c.on);
    // The switch is kept in two places, the control's data and the network settings, and one call
    // must change both.
    EXPECT_EQ(KvDrawData::Get().useCurL, c.on);
    EXPECT_EQ(KvNetUseCurl(), c.on);
    CString reply;
    EXPECT_NE(KvDraw::SaveDwgToURL(control, _T("http://127.0.0.1"), _T("/up"), _T("c"),
                                   Text(std::to_string(http.Port())), reply, _T("a.dxf"),
                                   QyDb::kSaveDxf, 0),
              0);
    // The same server answer arrives bare or wrapped, and that difference shows which road the
    // upload took.
    EXPECT_EQ(Utf8(reply), c.reply);
  }
}

// The custom function is held against three things: the direct enciphering call, the deciphering
// that must return the text, and an independent Python implementation. The texts are an address, a
// single letter and an address with Chinese characters, which need more than one byte each.
TEST_F(WebControl, EncryptStringGivesTheCiphersTextWhichReadsBack) {
  const CString texts[] = {Text(http.Url("/plans/plan.dxf")), _T("a"),
                           Text("ftp://127.0.0.1/图纸/平面.dxf")};
  for (const CString& text : texts) {
    SCOPED_TRACE(Utf8(text));
    KvResbuf input, output;
    input.AddString(text.GetString());
    ASSERT_TRUE(Kv::CallCustomFunction(_T("Kv_EncryptString"), &input, &output));
    ASSERT_EQ(output.GetCount(), 1);
    CString enciphered;
    ASSERT_TRUE(output.AtString(0, enciphered));
    EXPECT_EQ(enciphered, CDesWriteFileTmp::EncryptToHex(text));
    EXPECT_EQ(CDesReadFileTmp::DecryptFromHex(enciphered), text);
    // The Python reference of the cipher, under the key setting.
    const std::string reference = kvtest::CommandOutput(
        "echo 'text " + Hex(WinWideToMultiByte(KvDrawData::Get().desTextKey.GetString(), CP_ACP)) +
        " " + Hex(WinWideToMultiByte(text.GetString(), CP_ACP)) +
        "' | /usr/bin/python3 " KV_DES_REFERENCE);
    // The script's output ends in a line feed, hence the one added here. Key and text go to it as
    // hex of their ANSI code page bytes, so the shell meets no quotes or special characters.
    EXPECT_EQ(Utf8(enciphered) + "\n", reference);
  }
  const struct {
    const char* name;
    bool withText;
  } refusals[] = {{"an empty text", true}, {"no item", false}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    KvResbuf input, output;
    // Two different inputs: one list item holding an empty text, and a list with no item at all.
    // Both are refused and must leave the output list empty.
    if (r.withText) input.AddString(_T(""));
    EXPECT_FALSE(Kv::CallCustomFunction(_T("Kv_EncryptString"), &input, &output));
    EXPECT_EQ(output.GetCount(), 0);
  }
}

}  // namespace
