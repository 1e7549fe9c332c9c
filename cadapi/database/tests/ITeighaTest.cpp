// The server's DWG module: loading and unloading stand-in modules from a private folder, holding
// an interface handed over by other code, and the forwarder with its reading flag.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "cadapi/database/ITeigha.h"
#include "cadapi/runtime/ArxData.h"

namespace {

const std::string kFolder = KV_TEST_TEIGHA_DIR;

int Counted(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : 0;
}

// Whether the library of the path is still in the process.
bool Resident(const std::string& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

class FakeTeigha : public ITeigha {
 public:
  Qycore::ErrorStatus readDwgFile(QyDbDatabase*, const char* fileName, int, bool, const char*,
                                  Qycore::ReadContent,
                                  std::function<KvStringA(const KvStringA&)> mapText) override {
    readingSeen = ArxData::Get().callReadOpt;
    mapped = mapText ? mapText("a") : KvStringA();
    if (throws) throw std::runtime_error("broken drawing");
    return std::string(fileName) == "bad.dwg" ? Qycore::eInvalidInput : Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const char*, const void*, const char*,
                             QyDb::QyDbDwgVersion version, QyDb::SaveType) override {
    readingSeen = ArxData::Get().callReadOpt;
    return version == 23 ? Qycore::eOk : Qycore::eInvalidInput;
  }
  bool ImportDWF(QyDbDatabase*, const char*, unsigned long*) override {
    readingSeen = ArxData::Get().callReadOpt;
    return true;
  }
  bool ExportPdf(QyDbDatabase*, const char*, const char*, const char*, const char*, const char*,
                 const char*, double width, double, bool) override {
    readingSeen = ArxData::Get().callReadOpt;
    return width > 0;
  }
  void initKvbin() override { ++kvbins; }

  bool throws = false;
  bool readingSeen = false;
  KvStringA mapped;
  int kvbins = 0;
};

class TeighaModule : public ::testing::Test {
 protected:
  void SetUp() override {
    ITeigha::UnLoadOdbd();
    for (const char* name :
         {"KV_TEST_TEIGHA_INIT", "KV_TEST_TEIGHA_UNINIT", "KV_TEST_TEIGHA_KVBIN"})
      ::unsetenv(name);
  }
  void TearDown() override { ITeigha::UnLoadOdbd(); }
};

TEST_F(TeighaModule, AModuleIsHeldOnlyWhenItsInitHandsOverAnInterface) {
  const struct {
    const char* file;
    bool loaded;
    int inits;  // "Init" calls of two loads in a row
  } cases[] = {
      {"dwgbridge6_test.so", true, 1},
      // Handing over nothing is a failed load: the library goes again, and so does a second try.
      {"dwgbridge6_nullinit.so", false, 2},
      {"dwgbridge6_noinit.so", false, 0},
      {"no_such_module.so", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    const std::string path = kFolder + "/" + c.file;
    EXPECT_EQ(ITeigha::LoadModuleFile(path.c_str()), c.loaded);
    EXPECT_EQ(ITeigha::LoadModuleFile(path.c_str()), c.loaded);
    EXPECT_EQ(Counted("KV_TEST_TEIGHA_INIT"), c.inits);
    EXPECT_EQ(ITeigha::Get() != nullptr, c.loaded);
    EXPECT_EQ(ITeigha::s_hTeighaLib != nullptr, c.loaded);
    EXPECT_EQ(Resident(path), c.loaded);
    // The load from the platform folder finds the library held and loads nothing more.
    if (c.loaded) {
      EXPECT_TRUE(ITeigha::AtuoLoadOdbd(nullptr));
      EXPECT_EQ(Counted("KV_TEST_TEIGHA_INIT"), c.inits);
    }
    ITeigha::UnLoadOdbd();
    EXPECT_EQ(ITeigha::Get(), nullptr);
    EXPECT_EQ(ITeigha::s_hTeighaLib, nullptr);
    EXPECT_FALSE(Resident(path));
    // "Uninit" is heard only from a library that was held.
    EXPECT_EQ(Counted("KV_TEST_TEIGHA_UNINIT"), c.loaded ? 1 : 0);
  }
}

TEST_F(TeighaModule, AHeldLibraryIsNotLoadedAgain) {
  const std::string path = kFolder + "/dwgbridge6_test.so";
  ASSERT_TRUE(ITeigha::LoadModuleFile(path.c_str()));
  ITeigha* held = ITeigha::Get();
  HINSTANCE library = ITeigha::s_hTeighaLib;
  EXPECT_TRUE(ITeigha::AtuoLoadOdbd(nullptr));
  EXPECT_EQ(ITeigha::Get(), held);
  EXPECT_EQ(ITeigha::s_hTeighaLib, library);
  EXPECT_EQ(Counted("KV_TEST_TEIGHA_INIT"), 1);
  // The module's own initKvbin runs through the global call.
  Kv::initKvbin();
  EXPECT_EQ(Counted("KV_TEST_TEIGHA_KVBIN"), 1);
}

TEST_F(TeighaModule, AnInterfaceOfOtherCodeIsHeldWithoutALibrary) {
  FakeTeigha first;
  FakeTeigha second;
  EXPECT_TRUE(ITeigha::AtuoLoadOdbd(&first));
  EXPECT_EQ(ITeigha::Get(), &first);
  // One held already stays.
  EXPECT_TRUE(ITeigha::AtuoLoadOdbd(&second));
  EXPECT_EQ(ITeigha::Get(), &first);
  EXPECT_EQ(ITeigha::s_hTeighaLib, nullptr);
  ITeigha::Init(&second);
  EXPECT_EQ(ITeigha::Get(), &second);
  // Without a library the unload only clears the interface.
  ITeigha::UnLoadOdbd();
  EXPECT_EQ(ITeigha::Get(), nullptr);
  EXPECT_EQ(Counted("KV_TEST_TEIGHA_UNINIT"), 0);
  ITeigha::Init(&first);
  ITeigha::Uinit();
  EXPECT_EQ(ITeigha::Get(), nullptr);
  Kv::initKvbin();  // nothing held: nothing runs
  EXPECT_EQ(first.kvbins + second.kvbins, 0);
}

TEST_F(TeighaModule, AForwarderKeepsTheInterfaceItWasMadeWith) {
  CTeighaOpt early;
  FakeTeigha module;
  ITeigha::Init(&module);
  EXPECT_FALSE(early.IsValid());
  EXPECT_EQ(early.readDwgFile(nullptr, "a.dwg", 0, false, "", 0x140, nullptr),
            Qycore::eInvalidInput);
  EXPECT_EQ(early.saveAs(nullptr, "a.dwg", nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23),
                         QyDb::kSaveDwg),
            Qycore::eInvalidInput);
  EXPECT_FALSE(early.ImportDWF(nullptr, "a.dwf", nullptr));
  EXPECT_FALSE(early.ExportPdf(nullptr, "a.pdf", "", "", "", "", "", 210, 297, false));
  early.initKvbin();
  EXPECT_EQ(module.kvbins, 0);
  EXPECT_FALSE(ArxData::Get().callReadOpt);

  CTeighaOpt late;
  CTeighaOpt copy = late;
  ITeigha::Uinit();
  EXPECT_TRUE(copy.IsValid());
  EXPECT_EQ(copy.readDwgFile(nullptr, "bad.dwg", 0, false, "", 0x140, nullptr),
            Qycore::eInvalidInput);
  copy.initKvbin();
  EXPECT_EQ(module.kvbins, 1);
}

TEST_F(TeighaModule, TheReadingFlagIsUpOnlyDuringReadsAndImports) {
  FakeTeigha module;
  ITeigha::Init(&module);
  CTeighaOpt opt;
  ASSERT_TRUE(opt.IsValid());
  EXPECT_EQ(opt.readDwgFile(nullptr, "a.dwg", 0, false, "", 0x10140,
                            [](const KvStringA& text) { return KvStringA(text + "b"); }),
            Qycore::eOk);
  EXPECT_TRUE(module.readingSeen);
  EXPECT_EQ(module.mapped, KvStringA("ab"));
  EXPECT_FALSE(ArxData::Get().callReadOpt);

  EXPECT_TRUE(opt.ImportDWF(nullptr, "a.dwf", nullptr));
  EXPECT_TRUE(module.readingSeen);
  EXPECT_FALSE(ArxData::Get().callReadOpt);

  EXPECT_EQ(opt.saveAs(nullptr, "a.dwg", nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23),
                       QyDb::kSaveDwg),
            Qycore::eOk);
  EXPECT_FALSE(module.readingSeen);
  EXPECT_TRUE(opt.ExportPdf(nullptr, "a.pdf", "", "", "", "", "", 210, 297, false));
  EXPECT_FALSE(module.readingSeen);

  // A read that ends by an exception lowers the flag too.
  module.throws = true;
  EXPECT_THROW(opt.readDwgFile(nullptr, "a.dwg", 0, false, "", 0x140, nullptr), std::runtime_error);
  EXPECT_TRUE(module.readingSeen);
  EXPECT_FALSE(ArxData::Get().callReadOpt);
}

}  // namespace
