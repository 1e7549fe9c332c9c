// The server's start-up and shut-down, in a process that starts nothing before them: the classes
// and tables start-up fills, a second start that changes nothing, the commands whose changes the
// viewer is sent, and the shut-down of the module side.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "platform/win/Debug.h"
#include "cadapi/global/KvServerStart.h"

namespace {

// Every case calls this first, so each can run alone or after the others. Calling it again is
// harmless: what the first start built is kept, and services taken out by a shut-down are put
// back.
void Start() { Kv::DoInternal3(nullptr, nullptr, 0); }

// Each class is looked up by its number and then asked for that number back, so a class filed
// under the wrong number fails by name. The rows mix drawable entities with plain runtime classes,
// whose DXF name is empty rather than null.
TEST(KvServerStart, RegistersTheClassesByNumberAndFillsTheTables) {
  Start();
  const struct {
    short number;
    const char* name;
    const char* dxfName;
    const char* appName;  // null: none
    bool dynamicRegen;
  } classes[] = {
      {33, "QyDbLine", "LINE", "直线", true},
      {41, "QyDbAttribute", "ATTDEF", "属性文字", true},
      {42, "QyDbAttributeDefinition", "ATTDEF", "属性定义文字", true},
      {46, "QyDbBlockReference", "INSERT", "图块", false},
      {54, "QyDb3PointAngularDimension", "DIMENSION", nullptr, false},
      {20, "QyDbDwgFilerImplement", "", nullptr, false},
      {73, "QyRxDynamicLinkerImp", "", nullptr, false},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(c.name);
    const QyRxClass* cls = Kv::ClassDictionaryAt(c.number);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(CString(cls->name()), CString(c.name));
    EXPECT_EQ(cls->GetFileId(), c.number);
    EXPECT_EQ(CString(cls->DXF0()), CString(c.dxfName));
    // A null `appName` in a row skips this check. For the other rows the pointer is tested first,
    // because a CString made from null would compare as an empty text and hide the cause.
    if (c.appName != nullptr) {
      ASSERT_NE(cls->App(), nullptr);
      EXPECT_EQ(CString(cls->App()), CString(c.appName));
    }
    EXPECT_EQ(cls->isDynamicRegen(), c.dynamicRegen);
    EXPECT_TRUE(cls->IsSystemEntity());
    EXPECT_EQ(cls->FileVar(), 500);
    EXPECT_EQ(cls->Var(), 201);
    EXPECT_EQ(cls->ProxyFlags(), 3071);
  }
  // The image mark has no number of its own: -2 finds nothing.
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(_T("QyDbKvImageMark")))->GetFileId(), -2);
  // The cast selects the lookup by number; the line above it uses the lookup by name.
  EXPECT_EQ(Kv::ClassDictionaryAt(static_cast<short>(-2)), nullptr);
  EXPECT_TRUE(Kv::ClassDictionaryAt(CString(_T("QyDbLayoutBackground")))->isBackgroundEntity());

  // Index 10 repeats the red of index 1: the lower index wins.
  const uint32_t red = KvColorTable::Entry(10);
  EXPECT_EQ(red, KvColorTable::Entry(1));
  // Swaps the lowest and third bytes, keeps the second and drops the top one, to turn a table
  // entry into the byte order the lookup takes: 0x123456 gives 0x12 | 0x3400 | 0x560000 =
  // 0x563412.
  const uint32_t key = ((red >> 16) & 0xFF) | (red & 0xFF00) | ((red & 0xFF) << 16);
  EXPECT_EQ(Kv::qyedRGB2Index(key, false), 1);
  const ArxData& data = ArxData::Get();
  // Must stop the case on failure, since `at(256)` below throws when the key is absent.
  ASSERT_EQ(data.colorNames.count(256), 1u);
  EXPECT_EQ(CStringW(data.colorNames.at(256)), CStringW(L"随层"));
  EXPECT_EQ(data.colorNames.count(8), 0u);
  EXPECT_EQ(data.anonymousNames.count(CString(_T("KvDrawLinetypeShp"))), 1u);

  QyRxObject* linker = Kv::qyrxSysRegistry()->at(_T("DynamicLinker"));
  ASSERT_NE(linker, nullptr);
  // Compares the exact class, so an object of a derived class would fail here too.
  EXPECT_EQ(linker->isA(), QyRxDynamicLinkerImp::desc());
  EXPECT_EQ(Kv::qyedDynamicLinker(), linker);
}

TEST(KvServerStart, ASecondStartChangesNothing) {
  Start();
  // A reference to the live record, so the comparisons after the second start read current values,
  // while the pointers below are copies taken before it. Equal addresses show that nothing was
  // built anew.
  const ArxData& data = ArxData::Get();
  const ArxClassHierarchy* classes = data.classHierarchy;
  const QyRxDictionary* registry = data.sysRegistry;
  const QyRxClass* line = Kv::ClassDictionaryAt(static_cast<short>(33));
  const QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  const QyEdCommandStack* commands = Kv::qyedRegCmds();
  Start();
  EXPECT_EQ(data.classHierarchy, classes);
  EXPECT_EQ(data.sysRegistry, registry);
  EXPECT_EQ(Kv::ClassDictionaryAt(static_cast<short>(33)), line);
  EXPECT_EQ(Kv::qyedDynamicLinker(), linker);
  EXPECT_EQ(Kv::qyedRegCmds(), commands);
}

// A collector that counts its sendings and what it held when sending.
class CountingManager : public RqDisplayManager {
 public:
  // Takes its snapshot at the moment of sending, which shows the order: the span has ended by
  // then, but the collected ids are still there. The counters are static so that they outlive the
  // instance, and `recordingWhenSent` begins as true so that only a real sending can make it
  // false.
  void upDisplay() override {
    ++sent;
    modifiedWhenSent = modified().size();
    recordingWhenSent = isRecording();
  }
  static inline int sent = 0;
  static inline size_t modifiedWhenSent = 0;
  static inline bool recordingWhenSent = true;
};

bool g_recordingInside = false;
QyDbObjectId g_changed;

// Commands are plain functions without arguments, so the id to report and the recording state seen
// inside pass through the two globals.
void ChangingCommand() {
  RqDisplayManager* manager = RqDisplayManager::getInstance();
  g_recordingInside = manager->isRecording();
  manager->addModify(g_changed);
}

void FailingCommand() {
  ChangingCommand();
  throw std::logic_error("assertWriteEnabled assert error");
}

TEST(KvServerStart, OnlyCommandsWithFlag4RunInsideATrackedSpan) {
  Start();
  // The present collector has to go before `init` so that the next `getInstance` takes its object
  // from the counting factory.
  RqDisplayManager::destroyInstance();
  RqDisplayManager::init(true, [] { return new CountingManager(); });
  QyDbDatabase database;
  g_changed = database.blockTableId();
  ASSERT_FALSE(g_changed.isNull());
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  // Flags 0x4 | 0x1 = 5 contain bit 4, so this command is tracked; the next one has 0x1 alone and
  // is not.
  ASSERT_EQ(
      stack->addCommand("KvStartTests", "KvTracked", "KvTracked", 0x4 | 0x1, &ChangingCommand),
      Qycore::eOk);
  ASSERT_EQ(stack->addCommand("KvStartTests", "KvUntracked", "KvUntracked", 0x1, &ChangingCommand),
            Qycore::eOk);
  QyApDocManagerImp& manager = QyApDocManagerImp::Get();
  RqDisplayManager* collector = RqDisplayManager::getInstance();

  // The lower-case spelling also shows that commands are found whatever their case.
  EXPECT_EQ(manager.sendStringToExecute(nullptr, _T("kvtracked")), Qycore::eOk);
  EXPECT_TRUE(g_recordingInside);
  EXPECT_EQ(CountingManager::sent, 1);
  EXPECT_EQ(CountingManager::modifiedWhenSent, 1u);
  EXPECT_FALSE(CountingManager::recordingWhenSent);
  EXPECT_FALSE(collector->isRecording());
  // The sets keep the last tracked command's ids until the next one starts.
  EXPECT_EQ(collector->modified().count(g_changed), 1u);

  EXPECT_EQ(manager.sendStringToExecute(nullptr, _T("KvUntracked")), Qycore::eOk);
  EXPECT_FALSE(g_recordingInside);
  EXPECT_EQ(CountingManager::sent, 1);
  EXPECT_EQ(collector->modified().size(), 1u);

  // The next tracked command starts from empty sets.
  collector->addDelete(QyDbObjectId());
  // A different id from the first run's: had the sets not been emptied, `modified` would hold two
  // ids instead of one.
  g_changed = database.layerTableId();
  EXPECT_EQ(manager.sendStringToExecute(nullptr, _T("KvTracked")), Qycore::eOk);
  EXPECT_EQ(CountingManager::sent, 2);
  EXPECT_EQ(collector->modified().size(), 1u);
  EXPECT_EQ(collector->modified().count(g_changed), 1u);

  // A tracked command that throws still ends its span and sends what it changed.
  ASSERT_EQ(stack->addCommand("KvStartTests", "KvFailing", "KvFailing", 0x4, &FailingCommand),
            Qycore::eOk);
  // The exception reaches the caller unchanged, yet the span is closed on the way out. Otherwise
  // the collector would go on recording after the failure.
  EXPECT_THROW(manager.sendStringToExecute(nullptr, _T("KvFailing")), std::logic_error);
  EXPECT_TRUE(g_recordingInside);
  EXPECT_FALSE(collector->isRecording());
  EXPECT_EQ(CountingManager::sent, 3);
  EXPECT_EQ(CountingManager::modifiedWhenSent, 1u);

  // The command stack and the collector belong to the whole process, so both are cleared for later
  // cases. The collector goes while `database`, whose ids it holds, still exists.
  stack->removeGroup(_T("KvStartTests"));
  RqDisplayManager::destroyInstance();
  RqDisplayManager::init(false, nullptr);
}

// The count is static because it is read after the object itself is gone.
class CountedCallback : public IKvArx {
 public:
  ~CountedCallback() override { ++deleted; }
  static inline int deleted = 0;
};

TEST(KvServerStart, ShutDownForgetsTheModulesWithoutTellingThemAndDeletesTheCallback) {
  Start();
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  ASSERT_NE(linker, nullptr);
  // The plugin reports the messages it receives as debugger output, so the capture has to be in
  // place before the module loads.
  WinDebugCapture capture;
  const CString plugin = CString(KV_TEST_PLUGIN_DIR) + _T("/KvStartTestPlugin");
  ASSERT_TRUE(linker->loadModule(plugin.GetString()));
  EXPECT_TRUE(capture.Contains("KvStartTestPlugin message 1"));
  // The record owns this object from here on: the shut-down deletes it, so it must come from `new`
  // and the case must not delete it.
  ArxData::Get().arxCallback = new CountedCallback();

  Kv::UnInitArx();
  EXPECT_FALSE(linker->isModuleLoaded(_T("KvStartTestPlugin")));
  EXPECT_FALSE(capture.Contains("KvStartTestPlugin message 2"));
  EXPECT_EQ(CountedCallback::deleted, 1);
  EXPECT_EQ(ArxData::Get().arxCallback, nullptr);
  // Classes and registry stay; a second shut-down finds nothing to do.
  EXPECT_EQ(Kv::qyedDynamicLinker(), linker);
  EXPECT_NE(Kv::ClassDictionaryAt(static_cast<short>(33)), nullptr);
  // The callback pointer is null by now, so the count staying at 1 shows that no second deletion
  // takes place.
  Kv::UnInitArx();
  EXPECT_EQ(CountedCallback::deleted, 1);
}

// The shut-down takes the API's services out, so that the lower folders answer as before a
// start; the next start puts them back, though it starts nothing else again.
TEST(KvServerStart, ShutDownTakesTheServicesOutAndTheNextStartPutsThemBack) {
  Start();
  // Kept for its address, to tell the started service from the one that answers after the
  // shut-down.
  KvCurveShapeService* const started = &KvServices::CurveShape();
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  KvCurveShape shape;
  EXPECT_EQ(started->ShapeOf(&line, shape), KvCurveShape::kLine);
  Kv::UnInitArx();
  // An accessor still returns a usable service after the shut-down, but a different one, which
  // answers `kNone` for the same line.
  EXPECT_NE(&KvServices::CurveShape(), started);
  EXPECT_EQ(KvServices::CurveShape().ShapeOf(&line, shape), KvCurveShape::kNone);
  Start();
  // The same object returns, so the shut-down only unhooks the service and does not destroy it.
  EXPECT_EQ(&KvServices::CurveShape(), started);
}

}  // namespace
