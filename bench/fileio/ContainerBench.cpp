// Saving and reading a container file of 10^6 lines, 10^5 texts and 10^4 block references
// built in code, in the three modes (plain, fast LZMA, LZMA level 6), against the floors of
// the same work done by outside tools on the plain file in the same run: `xz --format=lzma -0`
// and `-6` for the compression a save adds, `xz --format=lzma -d` for what a read adds, and
// `cat` for moving the plain bytes. The goal: a compressed save costs at most 1.3 times the
// plain save plus xz's compression of it, a read at most 1.3 times the plain read plus xz's
// decompression.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileRead.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kTexts = 100000;
constexpr int kReferences = 10000;

std::string Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

std::string File(const char* name) { return Folder() + "/" + name; }

QyDbDatabase* Drawing() {
  static QyDbDatabase* database = [] {
    Kv::InitArx(0, nullptr);
    auto* db = new QyDbDatabase(true, true);
    QyDbBlockTableRecord* model = nullptr;
    QyDbObjectId modelId = db->imp()->modelSpace();
    QyDbObjectId blockId;
    {
      QyDbSymbolTable* table = nullptr;
      db->getBlockTable(table, QyDb::kForWrite);
      auto* block = new QyDbBlockTableRecord();
      block->setName("PART");
      table->add(blockId, block);
      for (int i = 0; i < 4; ++i) {
        QyDbObjectId id;
        auto* line = new QyDbLine(QyGePoint3d(0, i, 0), QyGePoint3d(1, i, 0));
        block->appendAcDbEntity(id, line);
        line->close();
      }
      block->close();
      table->close();
    }
    QyDbObject* object = nullptr;
    Kv::qydbOpenQyDbObject(object, modelId, QyDb::kForWrite);
    model = static_cast<QyDbBlockTableRecord*>(object);
    QyDbObjectId id;
    for (int i = 0; i < kLines; ++i) {
      auto* line = new QyDbLine(QyGePoint3d(i % 1000, i / 1000, 0),
                                QyGePoint3d(i % 1000 + 0.5, i / 1000 + 0.25, 0));
      model->appendAcDbEntity(id, line);
      line->close();
    }
    for (int i = 0; i < kTexts; ++i) {
      auto* text = new QyDbText(QyGePoint3d(i % 300, i / 300, 0), "room 101");
      model->appendAcDbEntity(id, text);
      text->close();
    }
    for (int i = 0; i < kReferences; ++i) {
      auto* reference = new QyDbBlockReference(QyGePoint3d(i % 100, i / 100, 0), blockId);
      model->appendAcDbEntity(id, reference);
      reference->close();
    }
    model->close();
    return db;
  }();
  return database;
}

const char* kNames[] = {"plain.kvb", "fast.kvb", "strong.kvb"};

void Save(int mode) {
  if (KvFileOpt::saveAs(Drawing(), File(kNames[mode]).c_str(), "", mode, false, 0, nullptr, false,
                        nullptr) != Qycore::eOk)
    std::abort();
}

void BM_Save(benchmark::State& state) {
  const int mode = int(state.range(0));
  for (auto _ : state) Save(mode);
  state.counters["bytes"] = double(std::filesystem::file_size(File(kNames[mode])));
}

void BM_Read(benchmark::State& state) {
  const int mode = int(state.range(0));
  Save(mode);
  for (auto _ : state) {
    auto db = std::make_unique<QyDbDatabase>(false, true);
    if (KvFileOpt::readFile(File(kNames[mode]).c_str(), db.get(), nullptr) != Qycore::eOk)
      state.SkipWithError("the file did not read");
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::abort();
}

// The outside tools on the plain save: compression at level 0 and 6, decompression, cat.
void BM_Tool(benchmark::State& state) {
  Save(0);
  const std::string plain = File(kNames[0]);
  Run("xz --format=lzma -0 -T1 -kc '" + plain + "' > '" + plain + ".lzma'");
  const char* commands[] = {"xz --format=lzma -0 -T1 -kc '%s' > /dev/null",
                            "xz --format=lzma -6 -T1 -kc '%s' > /dev/null",
                            "xz --format=lzma -dc '%s.lzma' > /dev/null", "cat '%s' > /dev/null"};
  char command[4096];
  std::snprintf(command, sizeof command, commands[state.range(0)], plain.c_str());
  for (auto _ : state) Run(command);
  state.SetLabel(commands[state.range(0)]);
}

}  // namespace

BENCHMARK(BM_Save)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Read)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Tool)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
