// The TArch worker pool: the names and JSON texts of its files, the state files that end a job
// early, the packing of an extracted drawing, the extraction and the purge, and the workers on
// their threads with the pool's shut-down.
#include "dwgbridge/app/KvTzFileProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/FileApi.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"

namespace {

using Event = std::pair<int, int>;
using Events = std::vector<Event>;

CString Text(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }

// What a command prints.
std::string Output(const std::string& command) {
  std::string out;
  // Only standard output is read and the exit status is dropped. A command that cannot run gives
  // an empty text, which callers catch by checking the length of a digest.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The first word of a text.
std::string FirstWord(const std::string& text) { return text.substr(0, text.find_first_of(" \n")); }

// The kernel's host while a test runs: it lets TArch drawings go out unless told otherwise and
// keeps the events of the jobs, in the order they came.
class EventLog : public IKernel {
 public:
  // Takes the host's place in the kernel and remembers the one before, which the destructor puts
  // back. The log must therefore outlive every job that posts events.
  EventLog() : m_previous(std::exchange(KernelData::Instance().m_host, this)) {}
  ~EventLog() override { KernelData::Instance().m_host = m_previous; }
  void GetViewColor(unsigned char&, unsigned char&, unsigned char&) override {}
  bool AskWhetherToConvertTz() override { return convert; }
  // Workers call this from their own threads, hence the lock. The handler runs with the lock still
  // held, so it must not call Take or OnEvent, which would lock the same mutex again. A handler
  // that blocks also holds up the events of all other workers.
  int PostConvertTzEvent(HWND, int type, int detail) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_events.emplace_back(type, detail);
    if (m_onEvent) m_onEvent(Event(type, detail));
    return 1;
  }
  // Hands the events over and leaves the list empty, so each check sees just what came since the
  // last one.
  Events Take() {
    std::lock_guard<std::mutex> hold(m_lock);
    return std::exchange(m_events, {});
  }
  // Called for each event on the worker's thread, while the kernel holds its lock.
  void OnEvent(std::function<void(Event)> handler) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_onEvent = std::move(handler);
  }
  std::atomic<bool> convert{true};

 private:
  IKernel* m_previous;
  std::mutex m_lock;
  Events m_events;
  std::function<void(Event)> m_onEvent;
};

// Waits until the pool has no live worker; false after 20 s.
bool AllEnded(const KvTzFileProcessThreadPool& pool) {
  // 2000 rounds of 10 ms make the 20 s. The count is read once more at the end, so a worker that
  // ended during the last pause still counts as ended.
  for (int i = 0; i < 2000 && pool.LiveWorkers() != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pool.LiveWorkers() == 0;
}

// Each test gets its own TArch folder and a small drawing whose content digest names the job's
// files. Jobs run either on the test's thread through RunJob or on a pool's thread, and both post
// their events to m_log, which the tests compare as a whole sequence.
class TArchJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    odInitialize();
    // Both the text and whether the variable was set are kept, since an unset variable must be
    // unset again and not become an empty one. The text is copied at once because setenv may
    // invalidate the pointer.
    const char* previous = std::getenv("TMPDIR");
    m_previousTmp = previous != nullptr ? previous : "";
    m_hadTmp = previous != nullptr;
    // The TArch folder is the per-user temporary folder: each test has one of its own.
    ::setenv("TMPDIR", m_scratch.Path().c_str(), 1);
    // This must come after TMPDIR is set, because the folder is derived from it.
    m_folder = std::string(Kv::GetKvTzTmpFileDir().GetString());
    ASSERT_FALSE(m_folder.empty());
    // The name holds Chinese characters and a space, so the path's digest depends on its encoding
    // and the shell commands need their quotes.
    m_drawing = m_scratch.Write("图纸 1.dxf", "0\nEOF\n");
    // The digest comes from md5sum and not from the code under test. A failed command gives no 32
    // digits and stops the test in the next line.
    m_fileMd5 = FirstWord(Output("md5sum '" + m_drawing + "'"));
    ASSERT_EQ(m_fileMd5.size(), 32u);
  }
  void TearDown() override {
    if (m_hadTmp) {
      ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

  // The suffix picks the kind of file: File(".bin") is kvtz_, the 32 digits of the drawing's
  // digest and .bin in the TArch folder.
  std::string File(const std::string& suffix) const {
    return m_folder + "/kvtz_" + m_fileMd5 + suffix;
  }
  // Runs a job on this thread over the database (a new, empty drawing when none is given).
  int RunJob(OdDbDatabasePtr database = OdDbDatabasePtr()) {
    if (database.isNull()) database = KvDwgApp().createDatabase(true);
    // The job runs directly and not through the pool's Start, so the result of Run can be compared
    // and the events are complete on return. No window is given.
    KvTzFileProcessJob job(database, &m_pool, Text(m_drawing), nullptr);
    return job.Run();
  }
  std::vector<std::string> TemporaryNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
      const std::string name = entry.path().filename().string();
      // The size test keeps size() - 4 from wrapping round on a shorter name, and it leaves out a
      // file called just .tmp.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) names.push_back(name);
    }
    return names;
  }

  // Declared first and so destroyed last: the folder is still there while the pool and the log go.
  kvtest::TempFolder m_scratch{"KvTzFileProcess"};
  std::string m_previousTmp;
  bool m_hadTmp = false;
  std::string m_folder, m_drawing, m_fileMd5;
  KvTzFileProcessThreadPool m_pool;
  EventLog m_log;
};

TEST_F(TArchJobs, FilesAreKeyedByTheDigestsAndTheirJsonIsCompact) {
  EXPECT_EQ(RunJob(), 0);
  // The pair {6, 0} appears only when a job gets as far as the extraction. The last pair tells how
  // the job ended; here {1, 2} says that there was no TArch content.
  EXPECT_EQ(m_log.Take(), (Events{{0, 0}, {2, 0}, {6, 0}, {1, 2}}));
  // The path's digest is taken of its code page 936 form.
  const std::string pathMd5 =
      FirstWord(Output("/usr/bin/python3 -c 'import hashlib,sys; "
                       "print(hashlib.md5(sys.argv[1].encode(\"gbk\")).hexdigest())' '" +
                       m_drawing + "'"));
  ASSERT_EQ(pathMd5.size(), 32u);
  // There are two steps: the path's digest leads to the content's digest, and the state is filed
  // under the latter. The same content under another path therefore finds the same state.
  EXPECT_EQ(kvtest::ReadFile(m_folder + "/kvtzpath_" + pathMd5 + ".json"),
            "{\"filemd5\":\"" + m_fileMd5 + "\"}");
  EXPECT_EQ(kvtest::ReadFile(File(".json")), "{\"isHaveTzEntity\":false}");
  EXPECT_TRUE(TemporaryNames().empty());
  // The state file ends the next job for the same content at once.
  EXPECT_EQ(RunJob(), 2);
  // This time the job returns 2 instead of 0 and {6, 0} is missing, so the drawing itself was not
  // examined.
  EXPECT_EQ(m_log.Take(), (Events{{0, 0}, {2, 0}, {1, 2}}));
}

TEST_F(TArchJobs, StateResultAndPackageFilesEndAJobEarly) {
  // The tail holds the events after {0, 0} and {2, 0}, with which each of these jobs begins.
  struct Case {
    const char* name;
    const char* suffix;
    const char* content;
    Events tail;
    int result;
  };
  // Only a readable state with a real bool ends the job. With both keys present, the missing
  // content wins over the failed save. Corrupt, empty or wrongly typed states and an empty result
  // file count as absent, so the job runs through to {6, 0}, {1, 2} and returns 0, where a valid
  // state returns 2 or 3.
  const Case cases[] = {
      {"no content", ".json", "{\"isHaveTzEntity\":false}", {{1, 2}}, 2},
      {"save failed", ".json", "{\"saveFileFailed\":true}", {{1, 3}}, 3},
      {"both", ".json", "{\"saveFileFailed\":true,\"isHaveTzEntity\":false}", {{1, 2}}, 2},
      {"corrupt state", ".json", "{\"isHaveTzEntity\":", {{6, 0}, {1, 2}}, 0},
      {"empty state", ".json", "", {{6, 0}, {1, 2}}, 0},
      {"not a bool", ".json", "{\"isHaveTzEntity\":\"no\"}", {{6, 0}, {1, 2}}, 0},
      {"result", ".result", "done", {{9, 0}}, 0},
      {"empty result", ".result", "", {{6, 0}, {1, 2}}, 0},
      {"package", ".7z", "packed", {{3, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one digest, and a job that runs through writes its own state file. Without
    // this clearing, the row before would end the next job early.
    for (const char* suffix : {".json", ".result", ".7z", ".bin"})
      std::filesystem::remove(File(suffix));
    kvtest::WriteFile(File(c.suffix), c.content);
    // A drawing ended early is not touched: its block stays.
    OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
    // Nothing refers to this block, so an extraction or a purge would have reason to erase it. Its
    // survival shows that neither took place.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString("KEEP"));
    OdDbSymbolTablePtr(database->getBlockTableId().safeOpenObject(true))->add(block.get());
    EXPECT_EQ(RunJob(database), c.result);
    Events expected{{0, 0}, {2, 0}};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(m_log.Take(), expected);
    // One event in the tail means that the job ended early. The other rows went through the
    // extraction, so nothing is claimed about their block.
    if (c.tail.size() == 1) {
      EXPECT_FALSE(block->isErased());
    }
  }
}

TEST_F(TArchJobs, APlacedExtractedDrawingIsPackedAsLzma) {
  std::string drawing;
  // The lines repeat after seven, so the text packs well and the size comparison below is sure to
  // mean something.
  for (int i = 0; i < 2000; ++i) drawing += "TArch content " + std::to_string(i % 7) + "\n";
  // An extracted drawing that is already in place lets the job go straight to packing: no {6, 0}
  // follows, and the empty database is not examined.
  kvtest::WriteFile(File(".bin"), drawing);
  EXPECT_EQ(RunJob(), 0);
  EXPECT_EQ(m_log.Take(), (Events{{0, 0}, {2, 0}, {3, 0}}));
  ASSERT_TRUE(std::filesystem::exists(File(".7z")));
  EXPECT_LT(std::filesystem::file_size(File(".7z")), drawing.size());
  // Despite the .7z suffix the package is a bare LZMA stream, which xz unpacks in its lzma format.
  // A 7z archive would not pass here.
  EXPECT_EQ(Output("xz --format=lzma -dc < '" + File(".7z") + "'"), drawing);
  EXPECT_TRUE(TemporaryNames().empty());
  // The second reading of the same content finds the package.
  EXPECT_EQ(RunJob(), 0);
  EXPECT_EQ(m_log.Take(), (Events{{0, 0}, {2, 0}, {3, 0}}));
}

TEST_F(TArchJobs, AJobOfAStoppingPoolEndsBeforeItsFirstEvent) {
  // After the shut-down a job run by hand returns -1 without any event, and Start refuses a new
  // job with false.
  m_pool.Shutdown();
  EXPECT_EQ(RunJob(), -1);
  EXPECT_TRUE(m_log.Take().empty());
  EXPECT_FALSE(m_pool.Start(std::make_unique<KvTzFileProcessJob>(
      KvDwgApp().createDatabase(true), &m_pool, Text(m_drawing), nullptr)));
}

TEST_F(TArchJobs, TheKitCannotWriteTheExtractedDrawingAndLeavesNoFileBehind) {
  OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
  CString message;
  EXPECT_FALSE(KvTzFileProcessThreadPool::Write(Text(File(".bin")), database.get(), message));
  // A refusal of the kit is no placing failure: no message.
  EXPECT_TRUE(message.IsEmpty());
  // Neither the target nor a temporary file may remain: a .bin left here would be packed by the
  // next job as a finished drawing.
  EXPECT_FALSE(std::filesystem::exists(File(".bin")));
  EXPECT_TRUE(TemporaryNames().empty());
}

// The read road hands a drawing over only when everything a job needs is there.
TEST_F(TArchJobs, TheReadRoadKeepsADrawingThatLacksAnythingAJobNeeds) {
  // The address of a local variable serves as a window handle that is not null.
  int window = 0;
  // The switch must be on, or each row would be refused for that reason alone. It is global, so it
  // is turned off again after the loop.
  Kv::setReadyProcessTz(true);
  struct Case {
    const char* name;
    uint32_t flags;
    std::string path;
    HWND window;
  };
  // Each row lacks one thing and has the rest. 0xFFF1FFFF clears bits 17 to 19 and leaves all
  // others set. The last row passes every check on the arguments, and its empty drawing is the
  // reason for the refusal.
  const Case cases[] = {
      {"no job asked for", 0xFFF1FFFFu, m_drawing, &window},
      {"no path", 0xFFFFFFFFu, "", &window},
      {"no window", 0xFFFFFFFFu, m_drawing, nullptr},
      {"no TArch content", 0xFFFFFFFFu, m_drawing, &window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
    EXPECT_FALSE(KvHandOverTzDrawing(database, c.flags, Text(c.path), c.window));
    // A refusal leaves the drawing with the caller, who goes on using it.
    EXPECT_FALSE(database.isNull());
  }
  Kv::setReadyProcessTz(false);
  // No pool was made either: a refused drawing must not bring one into being.
  EXPECT_EQ(KvDwgApp().m_pTzFileProcess, nullptr);
  EXPECT_TRUE(m_log.Take().empty());
}

// ---- the extraction ----

OdDbObjectId AddBlock(OdDbDatabase* database, const char* name) {
  // The record is added under its name and its id returned, so that a test can refer to the block
  // and later ask whether it was erased.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(name));
  return OdDbSymbolTablePtr(database->getBlockTableId().safeOpenObject(true))->add(block.get());
}

OdDbObjectId Append(const OdDbObjectId& block, const OdDbEntityPtr& entity) {
  return OdDbBlockTableRecordPtr(block.safeOpenObject(true))->appendOdDbEntity(entity.get());
}

OdDbObjectId AppendReference(const OdDbObjectId& block, const OdDbObjectId& referenced) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  // The reference gets its target before it joins a block.
  reference->setBlockTableRecord(referenced);
  return Append(block, reference);
}

TEST(TArchPurge, WhatNothingUsesGoesAndWhatEveryDrawingHasStays) {
  odInitialize();
  OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
  OdDbSymbolTablePtr layers = database->getLayerTableId().safeOpenObject(true);
  OdDbObjectId layerIds[2];
  const char* names[] = {"USED", "UNUSED"};
  for (int i = 0; i < 2; ++i) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(names[i]));
    layerIds[i] = layers->add(layer.get());
  }
  const OdDbObjectId model = database->getModelSpaceId();
  OdDbLinePtr line = OdDbLine::createObject();
  // The line is what makes USED a used layer. No object is put on UNUSED.
  line->setLayer(layerIds[0]);
  Append(model, line);
  const OdDbObjectId referenced = AddBlock(database.get(), "R");
  const OdDbObjectId loose = AddBlock(database.get(), "B");
  // Of the two blocks only R is referred to from the model space, so B is the one to go.
  AppendReference(model, referenced);
  PurgeTzDatabase(database.get());
  EXPECT_FALSE(layerIds[0].isErased());
  EXPECT_TRUE(layerIds[1].isErased());
  EXPECT_FALSE(referenced.isErased());
  EXPECT_TRUE(loose.isErased());
  // Layer zero, the standard text style, the continuous linetype and the model space stay whether
  // or not anything refers to them.
  EXPECT_FALSE(database->getLayerZeroId().isErased());
  EXPECT_FALSE(database->getTextStyleStandardId().isErased());
  EXPECT_FALSE(database->getLinetypeContinuousId().isErased());
  EXPECT_FALSE(model.isErased());
}

OdDbObjectId AppendLine(const OdDbObjectId& block) {
  return Append(block, OdDbLine::createObject());
}

// A proxy stands for an object whose class the kit does not have and keeps the original class
// name. That name is how TArch content is recognised: it must begin with TCH_ and go on after it.
OdDbEntityPtr Proxy(const char* className) {
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  proxy->setOriginalClassName(OdString(className));
  return proxy;
}

TEST(TArchExtraction, OnlyTArchContentAndTheReferencesToItStay) {
  odInitialize();
  OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
  OdDbDatabase* db = database.get();
  const OdDbObjectId model = db->getModelSpaceId();
  const OdDbObjectId wall = AddBlock(db, "TWALL");
  const OdDbObjectId wallProxy = Append(wall, Proxy("TCH_WALL"));
  // An ordinary line inside a block that stays. It is erased all the same, because blocks are
  // thinned out and not kept whole.
  const OdDbObjectId wallLine = AppendLine(wall);
  // A block that holds TArch content only through another block, one level down.
  const OdDbObjectId room = AddBlock(db, "ROOM");
  AppendReference(room, wall);
  const OdDbObjectId plain = AddBlock(db, "PLAIN");
  AppendLine(plain);
  // A block that contains itself: the walk must end.
  const OdDbObjectId self = AddBlock(db, "SELF");
  AppendReference(self, self);
  // SELF leads only to itself and to PLAIN, so following its references never reaches TArch
  // content and it goes as well.
  AppendReference(self, plain);
  const OdDbObjectId toRoom = AppendReference(model, room);
  const OdDbObjectId toPlain = AppendReference(model, plain);
  const OdDbObjectId toSelf = AppendReference(model, self);
  const OdDbObjectId modelLine = AppendLine(model);
  const OdDbObjectId modelProxy = Append(model, Proxy("TCH_DOOR"));
  // The bare prefix with nothing behind it is not a TArch class, so this proxy is erased.
  const OdDbObjectId shortName = Append(model, Proxy("TCH_"));
  const OdDbObjectId paperLine = AppendLine(db->getPaperSpaceId());

  KvTzFileDeleteExceptTzEntity extraction(db);
  ASSERT_TRUE(extraction.Do());
  EXPECT_TRUE(extraction.ModelSpaceHasTzEntity());
  // ROOM counts through its reference to TWALL, one level down. The model space counts through its
  // own proxy and through ROOM.
  EXPECT_EQ(extraction.tzBlocks(), (std::set<OdDbObjectId>{model, wall, room}));
  // What stays is the content, the blocks that hold it and the reference that makes it visible in
  // the model space.
  for (const OdDbObjectId& id : {wall, room, wallProxy, toRoom, modelProxy}) {
    EXPECT_FALSE(id.isErased());
  }
  for (const OdDbObjectId& id :
       {plain, self, wallLine, toPlain, toSelf, modelLine, shortName, paperLine}) {
    // The line in the paper space is erased too, so the extraction is not limited to the model
    // space.
    EXPECT_TRUE(id.isErased());
  }
}

TEST_F(TArchJobs, TheReadRoadHandsADrawingWithTArchContentToAWorker) {
  OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
  // One TArch object in the model space is what the hand-over looks for.
  Append(database->getModelSpaceId(), Proxy("TCH_WALL"));
  int window = 0;
  OdDbDatabasePtr kept = database;
  EXPECT_FALSE(KvHandOverTzDrawing(kept, 0xFFFFFFFFu, Text(m_drawing), &window));  // not ready
  Kv::setReadyProcessTz(true);
  // Everything else is in place now, so the refusal can come only from the host's answer.
  m_log.convert = false;  // the host keeps it
  EXPECT_FALSE(KvHandOverTzDrawing(kept, 0xFFFFFFFFu, Text(m_drawing), &window));
  m_log.convert = true;
  // Drops the second pointer, so after the hand-over this test no longer holds a drawing that
  // another thread is working on.
  kept = OdDbDatabasePtr();
  ASSERT_TRUE(KvHandOverTzDrawing(database, 0xFFFFFFFFu, Text(m_drawing), &window));
  Kv::setReadyProcessTz(false);
  // On success the caller's pointer is emptied: the drawing now belongs to the job.
  EXPECT_TRUE(database.isNull());
  // The worker must have ended by itself before the pool is closed, since a shut-down would cut
  // the job short and change the events.
  ASSERT_TRUE(AllEnded(*KvDwgApp().m_pTzFileProcess->pool()));
  KvEndTzFileProcess();
  // {7, 0} and {8, 0} come only when content was found. The kit then refuses to write the drawing,
  // which gives {1, 3} and the failed state on disk.
  EXPECT_EQ(m_log.Take(), (Events{{0, 0}, {2, 0}, {6, 0}, {7, 0}, {8, 0}, {1, 3}}));
  EXPECT_EQ(kvtest::ReadFile(File(".json")), "{\"saveFileFailed\":true}");
}

TEST_F(TArchJobs, TArchContentOutsideTheModelSpaceIsNoContent) {
  const char* classes[] = {"TCH_", "TCH_WALL"};
  for (const char* className : classes) {
    SCOPED_TRACE(className);
    // The drawing file is the same in both rounds, so the first round's state file would end the
    // second job at once.
    std::filesystem::remove(File(".json"));
    OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
    // This block holds a real TArch object but no reference leads to it, so in the first round the
    // drawing counts as having none.
    const OdDbObjectId unused = AddBlock(database.get(), "UNUSED");
    Append(unused, Proxy("TCH_WALL"));
    Append(database->getModelSpaceId(), Proxy(className));
    // "TCH_" has four characters and does not count; "TCH_WALL" has eight and does.
    const bool counts = std::string(className).size() > 4;
    // The kit cannot write DWG: a drawing with TArch content ends with a failed save.
    EXPECT_EQ(RunJob(database), counts ? 3 : 0);
    EXPECT_EQ(m_log.Take(), counts ? (Events{{0, 0}, {2, 0}, {6, 0}, {7, 0}, {8, 0}, {1, 3}})
                                   : (Events{{0, 0}, {2, 0}, {6, 0}, {1, 2}}));
    EXPECT_EQ(kvtest::ReadFile(File(".json")),
              counts ? "{\"saveFileFailed\":true}" : "{\"isHaveTzEntity\":false}");
    // A failed save must not leave a .bin, which the next job would take for a finished
    // extraction.
    EXPECT_FALSE(std::filesystem::exists(File(".bin")));
    EXPECT_TRUE(TemporaryNames().empty());
  }
}

// ---- the workers on their threads ----

TEST_F(TArchJobs, WorkersOfManyDrawingsRunAtOnce) {
  std::vector<std::string> drawings;
  for (int i = 0; i < 6; ++i) {
    // Each file holds its own number, so the six digests differ and no job ends early on another's
    // files.
    drawings.push_back(m_scratch.Write("d" + std::to_string(i) + ".dxf", std::to_string(i)));
    // Drawings 0, 2 and 4 get an extracted file and will be packed. The other three run through
    // the extraction and find no content.
    if (i % 2 == 0) {
      const std::string md5 = FirstWord(Output("md5sum '" + drawings.back() + "'"));
      kvtest::WriteFile(m_folder + "/kvtz_" + md5 + ".bin", "drawing " + std::to_string(i));
    }
  }
  int window = 0;
  for (const std::string& drawing : drawings) {
    ASSERT_TRUE(KvStartTzFileJob(KvDwgApp().createDatabase(true), Text(drawing), &window));
  }
  // The pool belongs to the application object and is gone after KvEndTzFileProcess, so the exit
  // codes are read before that call.
  KvTzFileProcessThreadPool* pool = KvDwgApp().m_pTzFileProcess->pool();
  ASSERT_TRUE(AllEnded(*pool));
  std::vector<int> codes = pool->ExitCodes();
  // The workers end in no fixed order, so the codes are sorted before the comparison.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0, 0, 0}));
  KvEndTzFileProcess();
  EXPECT_EQ(KvDwgApp().m_pTzFileProcess, nullptr);
  const Events events = m_log.Take();
  // The events of the workers are mixed, so they are counted by kind: three packages and three
  // drawings without content.
  EXPECT_EQ(std::count(events.begin(), events.end(), Event(3, 0)), 3);
  EXPECT_EQ(std::count(events.begin(), events.end(), Event(1, 2)), 3);
  // Steps of two visit the drawings that were given a .bin. Each package must hold its own
  // drawing's text, which would fail if workers mixed up their files.
  for (int i = 0; i < 6; i += 2) {
    const std::string md5 = FirstWord(Output("md5sum '" + drawings[i] + "'"));
    EXPECT_EQ(Output("xz --format=lzma -dc < '" + m_folder + "/kvtz_" + md5 + ".7z'"),
              "drawing " + std::to_string(i));
  }
  EXPECT_TRUE(TemporaryNames().empty());
}

TEST_F(TArchJobs, ABusyWorkerStopsAtItsNextCheckWhenThePoolShutsDown) {
  std::mutex lock;
  std::condition_variable changed;
  bool waiting = false;
  KvTzFileProcessThreadPool* pool = &m_pool;
  // Holds the worker at {2, 0} until the pool is stopping, so that the shut-down is sure to meet a
  // job under way. The log's lock is held all that time, so the test must not call Take before the
  // shut-down.
  m_log.OnEvent([&](Event event) {
    if (event != Event(2, 0)) return;
    {
      // The flag is set under the lock that the waiting test uses, so the wake-up cannot fall
      // between its check and its wait.
      std::lock_guard<std::mutex> hold(lock);
      waiting = true;
    }
    changed.notify_all();
    while (!pool->IsStopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  ASSERT_TRUE(m_pool.Start(std::make_unique<KvTzFileProcessJob>(
      KvDwgApp().createDatabase(true), &m_pool, Text(m_drawing), nullptr)));
  {
    std::unique_lock<std::mutex> hold(lock);
    // The predicate covers a worker that got there before the wait began, as well as a wake-up
    // without cause. After 20 s the test fails instead of hanging.
    ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(20), [&] { return waiting; }));
  }
  m_pool.Shutdown();
  // Shutdown returns only after this worker has ended, so the count is already 0 and needs no
  // waiting.
  EXPECT_EQ(m_pool.LiveWorkers(), 0u);
  EXPECT_EQ(m_pool.ExitCodes(), std::vector<int>{-1});
  // The handler refers to local variables of this test, while the log lives on in the fixture, so
  // it is taken out before they go.
  m_log.OnEvent(nullptr);
  // {1, 4} marks a job that was stopped after it had begun. A job that finds the pool stopping
  // before its start posts nothing.
  EXPECT_EQ(m_log.Take(), (Events{{0, 0}, {2, 0}, {1, 4}}));
  // A stopped job records no state, so a later reading of the same drawing starts afresh.
  EXPECT_FALSE(std::filesystem::exists(File(".json")));
}

TEST_F(TArchJobs, AWorkerThatWillNotStopEndsTheProcessWithAFailure) {
  // This style runs the test program anew for the child process instead of only forking it, which
  // suits a body that starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string drawing = m_drawing;
  EXPECT_EXIT(
      {
        KvTzFileProcessThreadPool* pool = new KvTzFileProcessThreadPool;
        static std::atomic<bool> busy{false};
        m_log.OnEvent([](Event) {
          // The flag tells the main thread that the worker is inside the handler. It is static, so
          // the lambda can use it without a capture.
          busy = true;
          // Unlike the handler in the test above, this one never looks at IsStopping. Shutdown has
          // to give up within these 30 s and end the process with code 70 and the message;
          // otherwise the child would leave with 0 and the test would fail.
          std::this_thread::sleep_for(std::chrono::seconds(30));
        });
        pool->Start(std::make_unique<KvTzFileProcessJob>(KvDwgApp().createDatabase(true), pool,
                                                         Text(drawing), nullptr));
        while (!busy) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pool->Shutdown();
        std::_Exit(0);  // not reached: the worker never stops
      },
      ::testing::ExitedWithCode(70), "a TArch worker did not stop");
}

}  // namespace
