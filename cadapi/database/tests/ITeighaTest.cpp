// The server's DWG module: loading and unloading stand-in modules from a private folder, holding
// an interface handed over by other code, and the forwarder with its reading flag.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbDatabase.h"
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
  Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const char* fileName, int, bool,
                                  const char*, Qycore::ReadContent,
                                  std::function<KvStringA(const KvStringA&)> mapText) override {
    ++reads;
    target = database;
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
  int reads = 0;
  QyDbDatabase* target = nullptr;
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

TEST_F(TeighaModule, TheDatabaseReadsAndSavesThroughTheModule) {
  QyDbDatabase database;
  FakeTeigha module;
  const struct {
    const char* file;
    bool bound;
    Qycore::ErrorStatus read;
  } reads[] = {
      // An empty path reads nothing and succeeds, module or not.
      {"", false, Qycore::eOk},     {nullptr, false, Qycore::eOk},
      {"", true, Qycore::eOk},      {"a.dwg", false, Qycore::eInvalidInput},
      {"a.dwg", true, Qycore::eOk}, {"bad.dwg", true, Qycore::eInvalidInput},
  };
  for (const auto& c : reads) {
    SCOPED_TRACE(testing::Message() << (c.file ? c.file : "null") << " bound " << c.bound);
    ITeigha::Init(c.bound ? &module : nullptr);
    module.reads = 0;
    database.imp()->SetModifyed(true);
    EXPECT_EQ(database.readDwgFile(c.file, 0x40, false, nullptr, 0x140), c.read);
    EXPECT_EQ(module.reads, c.bound && c.file != nullptr && *c.file != 0 ? 1 : 0);
    if (module.reads != 0) {
      EXPECT_EQ(module.target, &database);
      EXPECT_TRUE(module.readingSeen);
    }
    EXPECT_FALSE(database.imp()->IsModifyed());
    EXPECT_FALSE(ArxData::Get().callReadOpt);
  }

  const auto version = static_cast<QyDb::QyDbDwgVersion>(23);
  ITeigha::Uinit();
  database.imp()->SetModifyed(true);
  EXPECT_EQ(database.saveAs("a.dwg", nullptr, nullptr, version, QyDb::kSaveDwg),
            Qycore::eInvalidInput);
  EXPECT_TRUE(database.imp()->IsModifyed());
  ITeigha::Init(&module);
  unsigned char stale = 0;
  unsigned char* buffer = &stale;
  int32_t length = 9;
  EXPECT_EQ(database.saveAs("a.dwg", nullptr, nullptr, version, QyDb::kSaveDwg, &buffer, &length),
            Qycore::eOk);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(database.imp()->IsModifyed());
  // The module's failure comes back unchanged and leaves the drawing modified.
  database.imp()->SetModifyed(true);
  EXPECT_EQ(database.saveAs("a.dwg", nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(24),
                            QyDb::kSaveDwg),
            Qycore::eInvalidInput);
  EXPECT_TRUE(database.imp()->IsModifyed());

  // A DWF import: 0 or 291, the reading flag up during it.
  EXPECT_EQ(database.imp()->readDwfFile("a.dwf", false, nullptr), Qycore::eOk);
  EXPECT_TRUE(module.readingSeen);
  ITeigha::Uinit();
  EXPECT_EQ(database.imp()->readDwfFile("a.dwf", true, nullptr), Qycore::eNotApplicable);
}

}  // namespace
