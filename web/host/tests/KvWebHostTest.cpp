// The host's parts on their own (frame files, the recorder, the served-file rule, the table of
// incoming texts) and the host program end to end on 127.0.0.1.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/CodePageScope.h"
#include "platform/testing/TempFolder.h"
#include "web/host/KvWebHostDispatch.h"
#include "web/host/KvWebHostFiles.h"
#include "web/host/KvWebHostFrames.h"
#include "web/host/KvWebHostManager.h"
#include "web/host/tests/KvWebHostProcess.h"
#include "web/webscene/RqWebSocketSend.h"
#include "web/webscene/RqWebSocketSendBlob.h"

using kvwebhost::KvWebHostFrame;
using kvwebhost::KvWebHostRecorder;

namespace {

// The standard fixes what mt19937 gives for a seed, so the same size and seed make the same bytes
// on every call. The tests rely on this when they compare frames with a second, separate call of
// SampleFrames.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Texts and packets of the kinds a viewer gets: a header-only text, JSON with UTF-8, every
// byte value, a packet larger than one read of the socket, an empty packet.
std::vector<KvWebHostFrame> SampleFrames() {
  std::string everyByte;
  for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<char>(i));
  // Each text starts with a header of twelve digits. The tests compare the whole list, so its
  // order counts as well as its bytes.
  return {{false, "000000000015Opening file..."},
          {false, "000000000013{\"list\":[{\"name\":\"\xE5\x9B\xBE\xE5\xB1\x82\"}],\"size\":1}"},
          {true, everyByte},
          {true, RandomBytes(300000, 7)},
          {true, ""},
          {false, "000000000016End of file opening"}};
}

// Unpacks a whole gzip stream in one call into a fixed buffer of 65536 bytes. A damaged or cut
// stream gives an empty string, and so does one that unpacks to more than the buffer holds, so
// this suits small packets only.
std::string Inflate(const std::string& gzip) {
  z_stream z{};
  // 31 is the largest window, 15 bits, plus 16, which makes zlib take a gzip header and trailer
  // and refuse a bare zlib stream.
  if (inflateInit2(&z, 31) != Z_OK) return "";
  std::string out(1 << 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  z.avail_in = static_cast<uInt>(gzip.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  // total_out is the unpacked size only once the end of the stream has been reached. With any
  // other status the partial output is dropped.
  out.resize(status == Z_STREAM_END ? z.total_out : 0);
  inflateEnd(&z);
  return out;
}

// Sends through the process's manager what the back end itself builds: a layer list text and
// a removal packet of three ids.
void SendFromBackEnd() {
  // The results of both sends are ignored. A manager with a sink has to be installed first,
  // otherwise the two messages are lost without a sign here, and only the caller's count of frames
  // shows it.
  RqWebSocketSend::Send(RqWebSocketSend::kLayerData, "{\"list\":[],\"size\":0,\"isSketch\":0}",
                        false);
  RqWebSocketSendBlob packet;
  packet.MakeEntitysDelete({10, 20, 30});
  KvWebDataTransferManager::getInstance()->SendDataPacket(&packet);
}

// Feeds the frames to the recorder through the same two calls the host sends with, in their order.
// The empty packet goes in as a valid pointer with size 0 and is still recorded as a frame.
void Record(KvWebHostRecorder& recorder, const std::vector<KvWebHostFrame>& frames) {
  for (const KvWebHostFrame& frame : frames) {
    if (frame.binary)
      recorder.SendPacket(reinterpret_cast<const unsigned char*>(frame.bytes.data()),
                          static_cast<std::uint32_t>(frame.bytes.size()));
    else
      recorder.SendText(frame.bytes);
  }
}

}  // namespace

TEST(WebHostFrames, RecorderFileRoundTripsAndDamagedFilesAreRefused) {
  kvtest::TempFolder folder("webhost");
  KvWebHostRecorder recorder;
  Record(recorder, SampleFrames());
  // The second call builds the samples afresh, so this compares contents and not one list with
  // itself.
  ASSERT_EQ(recorder.Frames(), SampleFrames());
  ASSERT_TRUE(recorder.WriteFrameFile(folder / "a.kvrec"));
  const std::string bytes = kvtest::ReadFile(folder / "a.kvrec");
  std::vector<KvWebHostFrame> read;
  ASSERT_TRUE(kvwebhost::DecodeFrameFile(bytes, read));
  EXPECT_EQ(read, SampleFrames());
  // The eight bytes of the magic alone are a whole file that holds no frames, unlike a file of no
  // bytes, which is refused below.
  ASSERT_TRUE(kvwebhost::DecodeFrameFile("KVWEBREC", read));
  EXPECT_TRUE(read.empty());

  // After the magic a frame is one kind byte, four length bytes and its payload. 11 bytes
  // therefore end after two of the length bytes (8 + 1 + 2), and dropping the last byte leaves the
  // final text one short. The literals with zero bytes give their size, 13 = 8 + 1 + 4, because a
  // string built from a plain literal would end at the first zero.
  const struct {
    const char* name;
    std::string bytes;
  } damaged[] = {
      {"empty", ""},
      {"wrong magic", "KVWEBRXC" + bytes.substr(8)},
      {"cut in a length", bytes.substr(0, 11)},
      {"cut in a frame", bytes.substr(0, bytes.size() - 1)},
      {"unknown kind", std::string("KVWEBREC\x02\x00\x00\x00\x00", 13)},
      {"length past the end", std::string("KVWEBREC\x01\xFF\xFF\xFF\xFF", 13) + "abc"},
  };
  for (const auto& c : damaged) {
    // The list starts with a frame in it, so a decoder that returned false but left old or
    // half-read frames behind would fail the next check.
    read = {{true, "left over"}};
    EXPECT_FALSE(kvwebhost::DecodeFrameFile(c.bytes, read)) << c.name;
    EXPECT_TRUE(read.empty()) << c.name;
  }
}

TEST(WebHostDispatch, TextsParseIntoTypeAndParameter) {
  // The text splits at its first comma only, so "7,a,b,c" keeps "a,b,c" as the parameter. The type
  // is read as a leading number: blanks before it and letters after it are passed over, and no
  // digits at all give 0. Without a comma, or with a zero byte ahead of it, the type is -1.
  const struct {
    std::string text;
    int type;
    const char* parameter;
  } cases[] = {
      {"5", -1, ""},
      {"1,a.kvrec", 1, "a.kvrec"},
      {"7,a,b,c", 7, "a,b,c"},
      {",x", 0, "x"},
      {" 42xyz,p", 42, "p"},
      {"12ab,", 12, ""},
      {std::string("1\0,x", 4), -1, ""},
  };
  for (const auto& c : cases) {
    // An old value must not survive: the cases that give -1 expect the parameter emptied too.
    std::string parameter = "stale";
    EXPECT_EQ(kvwebhost::ParseHostText(c.text, parameter), c.type) << c.text;
    EXPECT_EQ(parameter, c.parameter) << c.text;
  }
}

TEST(WebHostFiles, OnlyRegularFilesInsideTheFolderAreServed) {
  kvtest::TempFolder folder("webhost");
  const std::string web = folder.MakeFolder("web");
  folder.Write("web/index.html", "<p>page</p>");
  folder.MakeFolder("web/sub");
  folder.Write("web/sub/a b.js", "x");
  folder.Write("secret.txt", "secret");
  // The name of this folder begins with that of the served one. A check that compared paths as
  // plain text, without the separator after "web", would take webx/sibling.txt for a file inside.
  folder.MakeFolder("webx");
  folder.Write("webx/sibling.txt", "sibling");
  // One link leads out of the folder and one stays inside. Only the second may be served, so the
  // rule has to judge the file a link ends at and not the place of the link.
  std::filesystem::create_symlink(folder / "secret.txt", folder / "web/out.txt");
  std::filesystem::create_symlink(folder / "web/index.html", folder / "web/in.html");
  const std::string index = std::filesystem::canonical(folder / "web/index.html").string();

  // The query and the fragment are cut off and escapes are decoded before the place of the file is
  // judged, which is why "%2e%2e" is refused just like "..". A ".." that stays inside is allowed.
  // An encoded zero byte, an unfinished or non-hex escape, a target without its leading slash and
  // a folder other than the root all give no file.
  const struct {
    const char* target;
    bool served;
    const char* file;  // path below the folder, when served
  } cases[] = {
      {"/", true, "web/index.html"},
      {"/index.html?replay=x#top", true, "web/index.html"},
      {"/sub/a%20b.js", true, "web/sub/a b.js"},
      {"/sub/../index.html", true, "web/index.html"},
      {"/in.html", true, "web/index.html"},
      {"/../secret.txt", false, ""},
      {"/%2e%2e/secret.txt", false, ""},
      {"/sub/%2E%2E/%2E%2E/secret.txt", false, ""},
      {"/..%2fsecret.txt", false, ""},
      {"/../webx/sibling.txt", false, ""},
      {"/out.txt", false, ""},
      {"/sub", false, ""},
      {"/missing.html", false, ""},
      {"/index.html%00.js", false, ""},
      {"/index.html%", false, ""},
      {"/%zz", false, ""},
      {"index.html", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    const auto file = kvwebhost::ResolveInsideFolder(web, c.target);
    // An assertion and not an expectation, because the result is dereferenced below when the case
    // says it is served.
    ASSERT_EQ(file.has_value(), c.served) << c.target;
    if (c.served) {
      // The answer is the canonical path, with links and ".." resolved, so "/in.html" gives the
      // path of index.html.
      EXPECT_EQ(*file, std::filesystem::canonical(folder / c.file).string()) << c.target;
    }
  }
  EXPECT_EQ(kvwebhost::ContentTypeOf(index), "text/html; charset=utf-8");
  // The last extension decides: "three.module.js" is a script although its name has two dots. The
  // path names no file of this test, so the type comes from the name alone.
  EXPECT_EQ(kvwebhost::ContentTypeOf("a/three.module.js"), "text/javascript; charset=utf-8");
}

TEST(WebHostDispatch, ReplaySendsTheFramesOfAFileInsideTheReplayFolderOnly) {
  kvtest::TempFolder folder("webhost");
  const std::string replay = folder.MakeFolder("replay");
  KvWebHostRecorder source;
  Record(source, SampleFrames());
  ASSERT_TRUE(source.WriteFrameFile(folder / "replay/a.kvrec"));
  // The same valid frames as inside the folder, so a refusal of this file can only be due to where
  // it lies.
  ASSERT_TRUE(source.WriteFrameFile(folder / "outside.kvrec"));
  // The magic, a kind byte and a single length byte: the file is found in the folder but breaks
  // off inside the length.
  folder.Write("replay/bad.kvrec", "KVWEBREC\x01\x09");

  const kvwebhost::KvWebHostSettings settings{replay};
  KvWebHostRecorder sink;
  // DispatchHostText gives 0 for a request carried out and 3 for one refused. The replay must
  // bring back every frame in order, the empty packet included.
  EXPECT_EQ(kvwebhost::DispatchHostText("1,a.kvrec", settings, sink), 0);
  EXPECT_EQ(sink.Frames(), SampleFrames());

  // A refusal sends nothing but the text that says why.
  const struct {
    // The parameter is a plain file name and not a URL, so "%2e%2e" is not decoded and comes back
    // in the reason as it was sent. An outside file, a missing one and an empty name share one
    // reason, so the text does not tell whether an outside file exists.
    const char* text;
    bool withFolder;
    const char* reason;
  } refused[] = {
      {"1,../outside.kvrec", true,
       "cannot replay ../outside.kvrec: there is no such frame file in the replay folder"},
      {"1,%2e%2e/outside.kvrec", true,
       "cannot replay %2e%2e/outside.kvrec: there is no such frame file in the replay folder"},
      {"1,bad.kvrec", true, "cannot replay bad.kvrec: it is not a whole frame file"},
      {"1,missing.kvrec", true,
       "cannot replay missing.kvrec: there is no such frame file in the replay folder"},
      {"1,", true, "cannot replay : there is no such frame file in the replay folder"},
      {"2,a.kvrec", true, "the host takes no request of the type 2"},
      {"1a.kvrec", true, "a request is its type, a comma and its parameter"},
      {"1,a.kvrec", false, "cannot replay a.kvrec: the host replays no frame files"},
  };
  for (const auto& c : refused) {
    sink.Clear();
    // An empty replay folder in the settings turns replay off, and the reason then differs from
    // that for a missing file.
    const kvwebhost::KvWebHostSettings s{c.withFolder ? replay : std::string()};
    EXPECT_EQ(kvwebhost::DispatchHostText(c.text, s, sink), 3) << c.text;
    EXPECT_EQ(sink.Frames(),
              (std::vector<KvWebHostFrame>{{false, std::string("000000000090") + c.reason}}))
        << c.text;
  }
}

TEST(WebHostDispatch, NothingChangesOrSavesTheSketchBeforeADrawingIsOpen) {
  // The back end is not even started here: the refusal comes before it is asked.
  const kvwebhost::KvWebHostSettings settings{std::string(), true};
  KvWebHostRecorder sink;
  // The save with an empty name gets the same reason as the one with a name: the missing drawing
  // is reported ahead of anything about the parameter. Types 27 and 19 are refused as types, with
  // no word about a drawing.
  const struct {
    const char* text;
    const char* reason;
  } refused[] = {
      {"22,1,1,9,9", "add refused: no drawing is open"},
      {"23,5", "delete refused: no drawing is open"},
      {"25,x.dwg", "save refused: no drawing is open"},
      {"25,", "save refused: no drawing is open"},
      {"26,Kv_Undo", "command refused: no drawing is open"},
      {"27,x", "the host takes no request of the type 27"},
      {"19,x", "the host takes no request of the type 19"},
  };
  for (const auto& c : refused) {
    sink.Clear();
    EXPECT_EQ(kvwebhost::DispatchHostText(c.text, settings, sink), 3) << c.text;
    EXPECT_EQ(sink.Frames(),
              (std::vector<KvWebHostFrame>{{false, std::string("000000000090") + c.reason}}))
        << c.text;
  }
  // A reason in the system code page leaves as UTF-8, which a browser's text frame needs.
  const kvtest::CodePageScope codePage(936);
  // B2 cannot begin a character in UTF-8, so these four bytes are read as two characters of page
  // 936 and become three bytes each. The next text is valid UTF-8 and stays unchanged although the
  // page is still 936.
  EXPECT_EQ(kvwebhost::RefusalText("\xB2\xBC\xBE\xD6"), "000000000090\xE5\xB8\x83\xE5\xB1\x80");
  EXPECT_EQ(kvwebhost::RefusalText("\xE5\x9B\xBE"), "000000000090\xE5\x9B\xBE");
}

namespace {

// Answers 1 to each text, which tells the manager that the proxy has taken it. The text then goes
// no further, to the sink or elsewhere.
class TakingProxy : public KvWebDataTransferProxy {
 public:
  int OnSendDataText(const std::string&) const override { return 1; }
};

}  // namespace

TEST(WebHostManager, BackEndTextsReachTheSinkTheHostNames) {
  // Install makes the host's manager the one the back end finds through getInstance, so the sends
  // below need no reference to the host.
  kvwebhost::KvWebHostManager* manager = kvwebhost::KvWebHostManager::Install();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(KvWebDataTransferManager::getInstance(), manager);

  // No viewer: nothing is kept and the send says so.
  EXPECT_EQ(RqWebSocketSend::Send(RqWebSocketSend::kProgressStart, "Opening file...", false), 1);

  KvWebHostRecorder recorder;
  manager->SetSink(&recorder);
  EXPECT_EQ(RqWebSocketSend::Send(RqWebSocketSend::kProgressStart, "Opening file...", false), 0);
  // SendDataText takes a text with its header already in front. RqWebSocketSend::Send puts the
  // header on itself, which is how kProgressStart becomes "000000000015" in the expected frames.
  EXPECT_EQ(KvWebDataTransferManager::getInstance()->SendDataText("000000000016End"), 0);
  {
    // The proxy is declared ahead of the guard that holds its address, so it is destroyed after
    // it. The send counts as done, 0, although the recorder gets nothing: "taken" is absent from
    // the frames expected below. The later texts reach the recorder again, so the proxy is in
    // force for this block only.
    TakingProxy proxy;
    KvWebDataTransferManager_SetTempDataTransferProxy guard(&proxy);
    EXPECT_EQ(RqWebSocketSend::Send(RqWebSocketSend::kProgressEnd, "taken", false), 0);
  }
  const std::vector<KvWebHostFrame> sent = {{false, "000000000015Opening file..."},
                                            {false, "000000000016End"}};
  EXPECT_EQ(recorder.Frames(), sent);

  // A text frame must be UTF-8 or the browser drops the connection: a text in the system code
  // page (936 here) is converted, one that is UTF-8 already is left as it is.
  const kvtest::CodePageScope codePage(936);
  const struct {
    // The twelve digits and the JSON around the name are ASCII and come out the same either way.
    // Only the bytes of the name differ between text and wire.
    std::string text, wire;
  } texts[] = {
      {"000000000011{\"layout\":[\"\xB2\xBC\xBE\xD6\"]}",
       "000000000011{\"layout\":[\"\xE5\xB8\x83\xE5\xB1\x80\"]}"},
      {"000000000013{\"name\":\"\xE5\x9B\xBE\"}", "000000000013{\"name\":\"\xE5\x9B\xBE\"}"},
      {"000000000015plain", "000000000015plain"},
  };
  for (const auto& c : texts) {
    recorder.Clear();
    EXPECT_EQ(KvWebDataTransferManager::getInstance()->SendDataText(c.text), 0);
    ASSERT_EQ(recorder.Frames().size(), 1u);
    EXPECT_EQ(recorder.Frames()[0].bytes, c.wire);
  }

  // A packet leaves packed once, as the gzip stream of its bytes; one without bytes is not
  // sent. A stored message leaves as it is to a viewer of its form.
  recorder.Clear();
  RqWebSocketSendBlob packet;
  // Nothing has been built in the packet yet, so the send gives 1, the same result as without a
  // viewer.
  EXPECT_EQ(KvWebDataTransferManager::getInstance()->SendDataPacket(&packet), 1);
  packet.MakeEntitysDelete({10, 20, 30});
  ASSERT_NE(packet.GetPacket(), nullptr);
  EXPECT_EQ(KvWebDataTransferManager::getInstance()->SendDataPacket(&packet), 0);
  ASSERT_EQ(recorder.Frames().size(), 1u);
  const KvWebHostFrame& frame = recorder.Frames()[0];
  EXPECT_TRUE(frame.binary);
  // Unpacking once must give the packet's own bytes. Had the packet been packed twice, this would
  // still be a gzip stream and the comparison would fail.
  const std::string raw = Inflate(frame.bytes);
  EXPECT_EQ(raw,
            std::string(reinterpret_cast<const char*>(packet.GetPacket()), packet.GetPacketSize()));
  EXPECT_EQ(raw.size(), 92u);
  EXPECT_EQ(static_cast<unsigned char>(raw[0]), 6);
  RqWebSocketSendBlob stored;
  stored.SetStoredMessage(reinterpret_cast<const uint8_t*>(frame.bytes.data()),
                          uint32_t(frame.bytes.size()));
  EXPECT_EQ(KvWebDataTransferManager::getInstance()->SendDataPacket(&stored), 0);
  ASSERT_EQ(recorder.Frames().size(), 2u);
  EXPECT_EQ(recorder.Frames()[1].bytes, frame.bytes);

  // A second install replaces the manager: the back end keeps its first instance otherwise.
  kvwebhost::KvWebHostManager* again = kvwebhost::KvWebHostManager::Install();
  // The new manager starts without a sink: the recorder set on the one before is not carried over,
  // so a host has to call SetSink after each Install.
  EXPECT_EQ(again->Sink(), nullptr);
  // The instance belongs to the whole process. Left in place it would be found by tests that run
  // later in the same program.
  KvWebDataTransferManager::destroyInstance();
}

// Gives each test its own folder tree, because the test framework builds a new fixture for every
// test. An ini.json written by one test is therefore not seen by the next. The secret file lies
// beside the web folder, one ".." away from it.
class WebHostProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    m_web = m_folder.MakeFolder("web");
    m_folder.Write("web/index.html", "<p>page</p>");
    m_folder.Write("secret.txt", "secret");
    m_replay = m_folder.MakeFolder("replay");
  }
  kvtest::TempFolder m_folder{"webhost"};
  std::string m_web;
  std::string m_replay;
};

TEST_F(WebHostProgram, ServesTheWebFolderOnlyAndOneViewerOfItsOwnOrigin) {
  kvwebhosttest::HostProcess host({"--web", m_web, "--replay", m_replay});
  const int port = host.Port();
  ASSERT_NE(port, 0);

  std::string body;
  EXPECT_EQ(kvwebhosttest::HttpGet(port, "/", &body), 200);
  EXPECT_EQ(body, "<p>page</p>");
  // Files outside the folder and files that do not exist get the same 404, and the body must not
  // carry the secret either.
  for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/missing.js"}) {
    EXPECT_EQ(kvwebhosttest::HttpGet(port, target, &body), 404) << target;
    EXPECT_EQ(body.find("secret"), std::string::npos) << target;
  }

  const std::string own = "http://127.0.0.1:" + std::to_string(port);
  // The origin has to match in its port as well as its host: the same address one port higher is a
  // stranger, and so is the text "null", which browsers send for pages without an origin of their
  // own.
  const struct {
    std::string origin;
    int status;
  } strangers[] = {
      {"http://evil.example", 403},
      {"http://127.0.0.1:" + std::to_string(port + 1), 403},
      {"null", 403},
  };
  for (const auto& c : strangers) {
    kvwebhosttest::Connection connection(port);
    EXPECT_EQ(connection.Exchange(kvwebhosttest::UpgradeRequest(port, c.origin)), c.status)
        << c.origin;
  }

  {
    // This connection is held open to the end of the block, and with it the only place for a
    // viewer, while the others are turned away.
    kvwebhosttest::Connection first(port);
    ASSERT_EQ(first.Exchange(kvwebhosttest::UpgradeRequest(port, own)), 101);
    // A second viewer is told why before its connection closes, and the first stays.
    kvwebhosttest::Connection second(port);
    // The handshake succeeds even though the place is taken, because the reason can only be sent
    // as a web socket message. The text frame (opcode 1) comes first and the close frame (opcode
    // 8) after it.
    ASSERT_EQ(second.Exchange(kvwebhosttest::UpgradeRequest(port, "")), 101);
    int opcode = 0;
    std::string payload;
    ASSERT_TRUE(second.ReadFrame(opcode, payload));
    EXPECT_EQ(opcode, 1);
    EXPECT_EQ(payload, "000000000090another viewer is connected to this host");
    ASSERT_TRUE(second.ReadFrame(opcode, payload));
    EXPECT_EQ(opcode, 8);
    ASSERT_GE(payload.size(), 2u);
    // A close frame starts with its code in two bytes, the high one first: 1013 is 3 * 256 + 245.
    // The reason follows from the third byte on.
    EXPECT_EQ(
        (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]),
        1013);  // try again later
    EXPECT_EQ(payload.substr(2), "another viewer is connected to this host");
    EXPECT_EQ(kvwebhosttest::HttpGet(port, "/"), 200);  // files are still served
    // The second viewer has been closed by now, and that must not free the place the first one
    // still holds.
    kvwebhosttest::Connection third(port);
    EXPECT_EQ(third.Exchange(kvwebhosttest::UpgradeRequest(port, own)), 101);
    ASSERT_TRUE(third.ReadFrame(opcode, payload));
    EXPECT_EQ(payload, "000000000090another viewer is connected to this host");
  }
  // Once the first viewer has gone, another may connect (the host notices the close).
  int status = 0;
  for (int attempt = 0; attempt < 50 && status != 101; ++attempt) {
    kvwebhosttest::Connection again(port);
    status = again.Exchange(
        kvwebhosttest::UpgradeRequest(port, "http://localhost:" + std::to_string(port)));
    if (status != 101) usleep(100000);
  }
  EXPECT_EQ(status, 101);
}

TEST_F(WebHostProgram, AWebSocketClientGetsTheRecordedFramesByteForByte) {
  KvWebHostRecorder recorder;
  Record(recorder, SampleFrames());
  // The recorder stands in for a viewer, so what the back end sends is stored in the form it would
  // have on the wire, behind the sample frames.
  kvwebhost::KvWebHostManager::Install()->SetSink(&recorder);
  SendFromBackEnd();
  // The manager still points at the local recorder, so it is removed before the recorder goes out
  // of scope.
  KvWebDataTransferManager::destroyInstance();
  // One text and one packet come from SendFromBackEnd, so the six samples become eight frames.
  ASSERT_EQ(recorder.Frames().size(), SampleFrames().size() + 2);
  ASSERT_TRUE(recorder.WriteFrameFile(m_replay + "/a.kvrec"));
  kvwebhosttest::HostProcess host({"--web", m_web, "--replay", m_replay});
  ASSERT_NE(host.Port(), 0);
  const std::string out = m_folder / "received.kvrec";
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", std::string(KV_WEBHOST_TESTS_DIR) + "/ws_replay_client.py",
       "ws://127.0.0.1:" + std::to_string(host.Port()) + "/", "a.kvrec",
       std::to_string(recorder.Frames().size()), out});
  if (status == 77) GTEST_SKIP() << "python3-websockets is not installed";
  ASSERT_EQ(status, 0);
  // Both files have the frame file format, so equal bytes mean equal kinds, lengths, payloads and
  // order.
  EXPECT_EQ(kvtest::ReadFile(out), kvtest::ReadFile(m_replay + "/a.kvrec"));
}

TEST_F(WebHostProgram, ListensOnThePortOfIniJsonAndRefusesOneThatIsNotAPort) {
  // The main job writes the port as a JSON number; a text of digits is taken as well.
  for (const bool asText : {false, true}) {
    const int port = kvwebhosttest::FreePort();
    ASSERT_NE(port, 0);
    const std::string value = asText ? "\"" + std::to_string(port) + "\"" : std::to_string(port);
    // The second key is one the port does not depend on: the host has to find its port beside
    // other settings.
    m_folder.Write("web/ini.json", "{\"port\": " + value + ", \"undo\": \"y\"}");
    kvwebhosttest::HostProcess host({"--web", m_web});
    EXPECT_EQ(host.Port(), port) << value;
  }
  // A port has to be plain digits from a range that ends at 65535. "8e3" is refused although its
  // value, 8000, would be a port, and a quoted number may hold neither a blank nor a sign.
  for (const char* value : {"-1", "65536", "1.5", "8e3", "\"80 \"", "\"abc\"", "\"-1\""}) {
    m_folder.Write("web/ini.json", std::string("{\"port\": ") + value + "}");
    // A host that took another port would serve on until killed.
    EXPECT_EQ(kvwebhosttest::RunProgram({KV_WEBHOST_PROGRAM, "--web", m_web}, 20), 1) << value;
  }
}

TEST(WebHostProgramOptions, RefusesBadOptionsAndAnAddressItCannotUse) {
  // Status 2 stands for a command line that is wrong in itself: no --web, an unknown option, an
  // option without its value, or a port out of range. Status 1 stands for a well-formed one whose
  // address cannot be used, as for a bad port in ini.json.
  const struct {
    std::vector<std::string> options;
    int status;
  } cases[] = {
      {{}, 2},
      {{"--replay", "/tmp"}, 2},
      {{"--web", "/tmp", "--port", "70000"}, 2},
      {{"--web", "/tmp", "--port"}, 2},
      {{"--web", "/tmp", "--bogus", "1"}, 2},
      {{"--web", "/tmp", "--address", "not-an-address"}, 1},
  };
  for (const auto& c : cases) {
    // The program's path goes in as the first argument, ahead of the options of the case.
    std::vector<std::string> argv{KV_WEBHOST_PROGRAM};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(kvwebhosttest::RunProgram(argv), c.status) << argv.size();
  }
}
