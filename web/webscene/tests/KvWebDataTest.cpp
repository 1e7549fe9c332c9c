// The viewer's settings and path helpers, and the reader manager's choice of reader, without a
// started drawing system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/Debug.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/KvWebFileReader.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder tree under the system's temporary folder, removed at the end.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (fs::temp_directory_path() / "kvwebdata-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs the writable buffer of a string
    // that is not const. canonical() then resolves links in the temporary folder's own path; the
    // expected strings below are built from root_ and would differ from a resolved answer without
    // it.
    root_ = mkdtemp(pattern.data()) != nullptr ? fs::canonical(pattern) : fs::path();
  }
  ~TempTree() {
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the test program.
    std::error_code error;
    fs::remove_all(root_, error);
  }
  // A copy would name the same folder, and whichever object went first would remove it under the
  // other.
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Joins names and creates nothing, so a test can also use it for a path that must be missing or
  // for a link still to be made.
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  // Creates the missing parent folders and replaces the text of a file already there. The
  // temporary stream closes at the end of its statement, so the text is written out before the
  // path is returned.
  std::string File(const std::string& relative, const std::string& text = "x") const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path.string();
  }
  // An existing folder is no error here, which lets the port test ask for the same folder again in
  // each round of its loop.
  std::string Folder(const std::string& relative) const {
    fs::create_directories(root_ / relative);
    return Path(relative);
  }

 private:
  fs::path root_;
};

// Runs a table of names through getFileFullPath on one KvWebData that has a server folder and
// three search paths. An expected empty string means the name is refused; a name that is allowed
// but not found still gets a path below the server folder.
TEST(KvWebDataTest, NamesResolveOnlyInsideTheServerAndSearchFolders) {
  TempTree tree;
  const std::string server = tree.Folder("server");
  const std::string absolute = tree.Folder("abs");
  // The name first.dwg exists here and in server/sub, so the path returned for it tells which
  // search path was asked first.
  tree.File("abs/first.dwg");
  const std::string inSub = tree.File("server/sub/plan.dwg");
  tree.File("server/sub/first.dwg");
  // On this file system "C:" is an ordinary folder name. The file can therefore be found only if
  // the search path "C:" is joined to the server path and not taken as a drive.
  const std::string twoChars = tree.File("server/C:/two.dwg");
  const std::string secret = tree.File("outside/secret.dwg");
  // Two kinds of link lead to the same file outside: one in place of a file, one in place of a
  // folder on the way. The table asks for the file through both.
  fs::create_symlink(secret, tree.Path("server/link.dwg"));
  fs::create_directory_symlink(tree.Path("outside"), tree.Path("server/away"));

  KvWebData data;
  data.setServerPath(server);
  data.addFileSearchPath("sub");
  data.addFileSearchPath(absolute);
  data.addFileSearchPath("C:");
  // The second "sub" must not be stored again: four calls leave three search paths.
  data.addFileSearchPath("sub");
  EXPECT_EQ(data.searchPaths().size(), 3u);

  struct Case {
    std::string name;
    std::string expected;
  };
  // The last row gives its length because a plain literal would end at the zero byte: 8 characters
  // of "plan.dwg", the zero byte and 4 of ".kvs" make 13. The whole name is refused, not shortened
  // to the part before the zero byte, which does exist.
  const std::vector<Case> cases = {
      // The absolute search path sorts first ("/" before letters), so it wins.
      {"first.dwg", tree.Path("abs/first.dwg")},
      {"plan.dwg", inSub},
      {"sub\\plan.dwg", inSub},
      // A search path of two characters lies below the server path.
      {"two.dwg", twoChars},
      // Not found anywhere: below the server path, whether it exists or not.
      {"none.dwg", server + "/none.dwg"},
      {"plan#.dwg", server + "/plan#.dwg"},
      {inSub, inSub},
      {server + "/sub/../sub/plan.dwg", ""},
      {"../outside/secret.dwg", ""},
      {"sub/../../outside/secret.dwg", ""},
      {"sub\\..\\..\\outside\\secret.dwg", ""},
      {"..", ""},
      {secret, ""},
      {"/etc/passwd", ""},
      {"//etc/passwd", ""},
      {"C:/d/plan.DWG", ""},
      // Links that lead out of a folder are followed and refused.
      {"link.dwg", ""},
      {"away/secret.dwg", ""},
      {tree.Path("server/away/secret.dwg"), ""},
      // The layout tail is the caller's to strip and check.
      {"plan#Layout1#.dwg", ""},
      {"plan#../../x#.dwg", ""},
      {"", ""},
      {std::string("plan.dwg\0.kvs", 13), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(data.getFileFullPath(c.name), c.expected) << c.name;

  // Without a server path there is nothing to fall back on, and relative search paths have
  // nothing to lie below.
  KvWebData bare;
  bare.addFileSearchPath(absolute);
  bare.addFileSearchPath("sub");
  EXPECT_EQ(bare.getFileFullPath("first.dwg"), tree.Path("abs/first.dwg"));
  // The file is there in server/sub, but the relative search path "sub" cannot reach it without a
  // server path, so the answer is empty and not a path relative to the working folder.
  EXPECT_EQ(bare.getFileFullPath("plan.dwg"), "");
  EXPECT_EQ(bare.getFileFullPath("none.dwg"), "");
}

// isServedPath judges where a path really leads, not whether a file is there: missing.dwg.kvs in
// the server folder is served, while the same kind of name below the link "away" is not.
TEST(KvWebDataTest, AServedPathIsOneWhoseRealLocationLiesInAServedFolder) {
  TempTree tree;
  const std::string server = tree.Folder("server");
  const std::string absolute = tree.Folder("abs");
  tree.File("server/plan.dwg.kvb");
  tree.File("abs/other.dwg.kvb");
  const std::string secret = tree.File("outside/secret.dwg.kvb");
  fs::create_symlink(secret, tree.Path("server/link.dwg.kvb"));
  // These two links stay within what is served, one inside the server folder and one into the
  // search folder. They show that a link is judged by its target and is not refused for being a
  // link.
  fs::create_symlink(tree.Path("server/plan.dwg.kvb"), tree.Path("server/in.dwg.kvb"));
  fs::create_symlink(tree.Path("abs/other.dwg.kvb"), tree.Path("server/abs.dwg.kvb"));
  fs::create_directory_symlink(tree.Path("outside"), tree.Path("server/away"));
  KvWebData data;
  // The server path is given with a trailing "/" here and without one in the test above; both
  // forms have to work.
  data.setServerPath(server + "/");
  data.addFileSearchPath(absolute);

  const struct {
    std::string path;
    bool served;
  } cases[] = {
      {server + "/plan.dwg.kvb", true},
      {server + "/in.dwg.kvb", true},
      {server + "/abs.dwg.kvb", true},  // into a search path
      {server + "/missing.dwg.kvs", true},
      {server + "\\plan.dwg.kvb", true},
      {server + "/link.dwg.kvb", false},
      {server + "/away/secret.dwg.kvb", false},
      {server + "/away/missing.dwg.kvs", false},
      {server + "/../outside/secret.dwg.kvb", false},
      {secret, false},
      {"", false},
      {std::string("x\0", 2), false},
  };
  for (const auto& c : cases) EXPECT_EQ(data.isServedPath(c.path), c.served) << c.path;
  KvWebData bare;
  // With neither a server path nor a search path there is no served folder, so even an existing
  // file is not served.
  EXPECT_FALSE(bare.isServedPath(server + "/plan.dwg.kvb"));
}

TEST(KvWebDataTest, PortComesFromTheSettingsFileBesideTheServerPath) {
  TempTree tree;
  // The accepted range is 0 to 65535: 65535 is a port, 65536 gives kBadPort. Leading zeros are
  // allowed ("065535" is 65535), a leading blank is not, and 8e3 is refused although it equals
  // 8000. A value that is neither number nor text, such as true, counts as no setting and gives
  // kNoPort.
  struct Case {
    std::string file;
    int port;
  };
  // A number and a text of digits both give the port; anything else is no port at all, where a
  // plain conversion of the text would hand the host -12, 0 or a port cut to 16 bits.
  const Case cases[] = {
      {R"({"port":"8080"})", 8080},
      {R"({"port":8080})", 8080},
      {R"({"port":0})", 0},
      {R"({"port":"0"})", 0},
      {R"({"port":65535})", 65535},
      {R"({"port":"065535"})", 65535},
      {R"({"port":"99999999999999999999"})", KvWebData::kBadPort},
      {R"({"port":65536})", KvWebData::kBadPort},
      {R"({"port":"70000"})", KvWebData::kBadPort},
      {R"({"port":-1})", KvWebData::kBadPort},
      {R"({"port":"-1"})", KvWebData::kBadPort},
      {R"({"port":1.5})", KvWebData::kBadPort},
      {R"({"port":"1.5"})", KvWebData::kBadPort},
      {R"({"port":8e3})", KvWebData::kBadPort},
      {R"({"port":" -12x"})", KvWebData::kBadPort},
      {R"({"port":"abc"})", KvWebData::kBadPort},
      {R"({"port":""})", KvWebData::kBadPort},
      {R"({"port":" 80"})", KvWebData::kBadPort},
      {R"({"port":true})", KvWebData::kNoPort},
      {R"({"other":"1"})", KvWebData::kNoPort},
      {"", KvWebData::kNoPort},
  };
  // A new KvWebData per row is needed because readIni leaves an earlier port standing when it
  // cannot read the file, as the end of this test shows. A shared object could pass a row with the
  // port of the row before.
  for (const Case& c : cases) {
    KvWebData data;
    data.setServerPath(tree.Folder("s") + "/");
    if (!c.file.empty()) tree.File("s/ini.json", c.file);
    data.readIni();
    EXPECT_EQ(data.getServerPort(), c.port) << c.file;
    // The last row writes no file and must find none; without the removal it would read the file
    // left by the row before it. Removing a file that is not there is no error.
    fs::remove(tree.Path("s/ini.json"));
  }
  // The file in the folder, not one beside it, whether or not the path ends in "/".
  tree.File("uini.json", R"({"port":"1"})");
  // Joining the path "u" and the file name without a separator would give "uini.json" and port 1,
  // so port 2 proves that the separator is put in.
  tree.File("u/ini.json", R"({"port":"2"})");
  KvWebData plain;
  plain.setServerPath(tree.Path("u"));
  plain.readIni();
  EXPECT_EQ(plain.getServerPort(), 2);

  // A file that cannot be read leaves what an earlier read gave.
  KvWebData data;
  data.setServerPath(tree.Folder("t") + "/");
  tree.File("t/ini.json", R"({"port":"81"})");
  data.readIni();
  fs::remove(tree.Path("t/ini.json"));
  data.readIni();
  EXPECT_EQ(data.getServerPort(), 81);
  KvWebData copy = data;
  EXPECT_EQ(copy.getServerPort(), 81);
  EXPECT_EQ(copy.serverPath(), data.serverPath());
}

// One table drives the four path helpers, so a row also shows how their answers go together, for
// example that "//host/x" is absolute but no network path.
TEST(RqPathTest, NamesExtensionsAndKindsOfPaths) {
  struct Case {
    std::string path;
    std::string name;
    std::string extension;
    bool absolute;
    bool network;
  };
  // The split is made at the last dot of the whole path, not of its last part: "d.v2/plan" gives
  // the name "d" and the extension "v2/plan". A drive needs a letter, a colon and a slash to be
  // absolute, so "C:" and "1:/x" are not. Two backslashes in a row make a network path even in the
  // middle, as in the row starting with "a".
  const std::vector<Case> cases = {
      {"d/plan.dwg", "d/plan", "dwg", false, false},
      {"d.v2/plan", "d", "v2/plan", false, false},
      {"plan", "plan", "", false, false},
      {"a.b.c", "a.b", "c", false, false},
      {"/srv/x.dwg", "/srv/x", "dwg", true, false},
      {"//host/x", "//host/x", "", true, false},
      {"C:/d/p.DWG", "C:/d/p", "DWG", true, false},
      {"C:", "C:", "", false, false},
      {"1:/x", "1:/x", "", false, false},
      {"\\\\host\\x", "\\\\host\\x", "", false, true},
      {"a\\\\b", "a\\\\b", "", false, true},
      {"", "", "", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rq::GetFileName(c.path), c.name) << c.path;
    // GetFileExtName is called once with a KvStringA and once with a plain C string, and both must
    // give the same extension.
    EXPECT_EQ(Rq::GetFileExtName(KvStringA(c.path)), c.extension) << c.path;
    EXPECT_EQ(Rq::GetFileExtName(c.path.c_str()), c.extension) << c.path;
    EXPECT_EQ(Rq::isAbsolutePath(c.path.c_str()), c.absolute) << c.path;
    EXPECT_EQ(Rq::isLocalNetworkPath(c.path.c_str()), c.network) << c.path;
  }
  // The cast gives the null pointer the type of the C string form, which answers an empty
  // extension for it.
  EXPECT_EQ(Rq::GetFileExtName(static_cast<const char*>(nullptr)), "");

  for (const char* name : {"Layout1", "Plan 2", "a.b"}) {
    EXPECT_TRUE(Rq::IsSafeLayoutName(name)) << name;
  }
  // Besides names that could leave a folder, "#" is refused: it marks the layout tail in names
  // such as "plan#Layout1#.dwg", so a layout name holding one would make the tail ambiguous.
  for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "a#b"}) {
    EXPECT_FALSE(Rq::IsSafeLayoutName(name)) << name;
  }
}

TEST(RqPathTest, FolderListingsAndTheLibraryFolder) {
  TempTree tree;
  tree.File("f/b.frd");
  tree.File("f/a.txt");
  // A folder whose name looks like a reader module; it must be missing from the listing and must
  // not count as an existing file.
  tree.Folder("f/dir.frd");
  // The list is expected in name order, although b.frd was written first.
  std::list<KvStringA> expected = {"a.txt", "b.frd"};
  EXPECT_EQ(Rq::FindFolderFiles(tree.Path("f")), expected);
  EXPECT_EQ(Rq::FindFolderFiles(tree.Path("f") + "/"), expected);
  EXPECT_TRUE(Rq::FindFolderFiles(tree.Path("missing")).empty());
  EXPECT_TRUE(Rq::FindFolderFiles("").empty());

  EXPECT_TRUE(Rq::isFileExist(tree.Path("f/a.txt").c_str()));
  EXPECT_FALSE(Rq::isFileExist(tree.Path("f/dir.frd").c_str()));
  EXPECT_FALSE(Rq::isFileExist(""));
  EXPECT_FALSE(Rq::isFileExist(nullptr));

  // The folder of the library itself, not of the test program.
  const KvStringA bin = Rq::GetBinFolderPath();
  // This has to stop the test on failure, since back() on an empty string is undefined.
  ASSERT_FALSE(bin.empty());
  EXPECT_EQ(bin.back(), '/');
  EXPECT_TRUE(Rq::isFileExist((bin + "libwebscene.so").c_str())) << bin;
}

// A reader that counts what is asked of it.
struct Calls {
  // The counts live outside the reader because the manager deletes its readers, and the checks run
  // after that.
  std::vector<std::string> opened;
  int closed = 0;
  int destroyed = 0;
};

class CountingReader : public KvWebFileReaderBase {
 public:
  // Keeps a reference to the counts, so a Calls object must outlive the manager that owns the
  // reader; the destructor still writes to it.
  CountingReader(Calls& calls, std::vector<std::string> extensions, Qycore::ErrorStatus answer)
      : calls_(calls), answer_(answer) {
    m_extensions.insert(extensions.begin(), extensions.end());
  }
  ~CountingReader() override { ++calls_.destroyed; }

 protected:
  Qycore::ErrorStatus OnOpen(const KvStringA& path) override {
    calls_.opened.push_back(path);
    return answer_;
  }
  void OnClose() override { ++calls_.closed; }

 private:
  Calls& calls_;
  Qycore::ErrorStatus answer_;
};

// The manager lives in an inner block. Its end destroys the readers, and the counts declared
// outside the block can then be checked, destruction included.
TEST(KvWebFileReaderManagerTest, TheFirstReaderOfAnExtensionReadsAndIsClosedAfterSuccess) {
  Calls first, second, failing, blank;
  {
    KvWebFileReaderManager manager;
    EXPECT_FALSE(manager.IsSupport("dxf"));
    EXPECT_EQ(manager.ReadFile("a.dxf"), Qycore::eInvalidInput);
    EXPECT_EQ(manager.AddFileReader(new CountingReader(first, {"dxf", "stl"}, Qycore::eOk)),
              Qycore::eOk);
    manager.AddFileReader(new CountingReader(second, {"dxf"}, Qycore::eOk));
    manager.AddFileReader(new CountingReader(failing, {"bad"}, Qycore::eInvalidInput));
    // A reader registered for the empty extension is the one asked for a file name without a dot.
    manager.AddFileReader(new CountingReader(blank, {""}, Qycore::eOk));
    // A null reader is answered with eOk, and the lookups that follow still have to work.
    EXPECT_EQ(manager.AddFileReader(nullptr), Qycore::eOk);

    // Extensions match in either case, yet the reader is handed the path as the caller wrote it:
    // "d/a.DXF" arrives unchanged.
    EXPECT_TRUE(manager.IsSupport("DXF"));
    EXPECT_TRUE(manager.IsSupport("stl"));
    EXPECT_FALSE(manager.IsSupport("dwg"));
    EXPECT_EQ(manager.ReadFile("d/a.DXF"), Qycore::eOk);
    EXPECT_EQ(manager.ReadFile("b.dxf"), Qycore::eOk);
    // The reader's own error becomes the answer of ReadFile. As the open failed, its OnClose is
    // not called, which the count of 0 confirms below.
    EXPECT_EQ(manager.ReadFile("c.bad"), Qycore::eInvalidInput);
    EXPECT_EQ(manager.ReadFile("noextension"), Qycore::eOk);
    EXPECT_EQ(manager.ReadFile("e.dwg"), Qycore::eInvalidInput);
  }
  EXPECT_EQ(first.opened, (std::vector<std::string>{"d/a.DXF", "b.dxf"}));
  EXPECT_EQ(first.closed, 2);
  EXPECT_TRUE(second.opened.empty());
  EXPECT_EQ(failing.opened.size(), 1u);
  EXPECT_EQ(failing.closed, 0);
  EXPECT_EQ(blank.opened, (std::vector<std::string>{"noextension"}));
  // The manager owned every reader.
  for (const Calls* calls : {&first, &second, &failing, &blank}) EXPECT_EQ(calls->destroyed, 1);
}

// Each row sets the access bits of the enclosing folder, the reader folder and the module file,
// then looks in the debug output for the line that tells how far the loader got.
TEST(KvWebFileReaderManagerTest, ReadersAreLoadedOnlyFromAFolderNoOneElseWrites) {
  TempTree tree;
  const std::string parent = tree.Folder("p");
  const std::string folder = tree.Folder("p/FileReader");
  tree.File("p/FileReader/reader.frd", "not a library");
  // The extension is compared with its case, so plan.FRD must not be mentioned at all, neither as
  // refused nor as tried. The same goes for the folder dir.frd.
  tree.File("p/FileReader/plan.FRD", "not a library");
  tree.Folder("p/FileReader/dir.frd");
  struct Case {
    fs::perms parentMode;
    fs::perms folderMode;
    fs::perms fileMode;
    std::string line;
  };
  // Each mode in the table keeps full rights for the owner. The test can therefore still enter the
  // folders and change them, and a row differs from the accepted one just in the bits it adds.
  const fs::perms owner = fs::perms::owner_all;
  const fs::perms all = fs::perms::all;
  const std::string folderRefused = "reader folder " + folder + "/ refused";
  const std::string fileRefused = "reader " + folder + "/reader.frd refused";
  // A trusted place lets the loader try; without a started system it cannot load.
  const std::string tried = "reader " + folder + "/reader.frd failed to load";
  const std::vector<Case> cases = {
      {owner, owner | fs::perms::others_write, owner, folderRefused},
      {owner, owner | fs::perms::group_write, owner, folderRefused},
      {owner, owner, owner | fs::perms::others_write, fileRefused},
      {owner, owner, owner | fs::perms::group_write, fileRefused},
      // Others could put another folder in its place.
      {all, owner, owner, folderRefused},
      // ... unless the enclosing folder is sticky, as the temporary folder is.
      {all | fs::perms::sticky_bit, owner, owner, tried},
      {owner, owner, owner, tried},
  };
  for (const Case& c : cases) {
    fs::permissions(parent, c.parentMode);
    fs::permissions(folder, c.folderMode);
    fs::permissions(tree.Path("p/FileReader/reader.frd"), c.fileMode);
    WinDebugCapture capture;
    KvWebFileReaderManager manager;
    // The folder is passed without a trailing "/", while the expected lines contain one, so the
    // manager has to add it.
    manager.LoadFileReaderFolder(folder);
    EXPECT_TRUE(capture.Contains(c.line)) << c.line << "\n" << capture.Text();
    EXPECT_FALSE(capture.Contains("plan.FRD")) << capture.Text();
    EXPECT_FALSE(capture.Contains("dir.frd")) << capture.Text();
  }
  // Puts both folders back to owner access, so that the link check at the end is decided by the
  // link and not by the folders.
  fs::permissions(parent, owner);
  fs::permissions(folder, owner);
  // A folder named relative to wherever the process happens to be is not used.
  for (const char* relative : {"", "FileReader/", "./FileReader"}) {
    WinDebugCapture capture;
    KvWebFileReaderManager manager;
    manager.LoadFileReaderFolder(relative);
    EXPECT_TRUE(capture.Contains("refused: not a full path")) << relative;
  }
  // A link in place of a module file is not followed.
  fs::remove(tree.Path("p/FileReader/reader.frd"));
  // The link's target exists and is an ordinary file, so a refusal can come from the link itself
  // and not from a missing file.
  fs::create_symlink(tree.File("elsewhere.frd"), tree.Path("p/FileReader/reader.frd"));
  WinDebugCapture capture;
  KvWebFileReaderManager manager;
  manager.LoadFileReaderFolder(folder);
  EXPECT_TRUE(capture.Contains("reader " + folder + "/reader.frd refused")) << capture.Text();
}

}  // namespace
