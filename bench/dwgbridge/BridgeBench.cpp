// The DWG bridge measured against its floors, in one run:
// - reading a 100,000-entity ezdxf drawing (lines, polylines, texts on 100 layers) with the
//   kit's codec and converting it into a QyDb database, against ezdxf.readfile of the file;
// - the database conversions of 10^6 lines each way, against copying the same fields between
//   two plain arrays (ns per entity);
// - the module's read and its saves to a file and to memory, against the codec and conversion
//   they run, called directly;
// - an application dictionary of 10^5 extension records of 20 items each both ways, against
//   copying the same items between two vectors (µs per record).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dictionaries/KvDictionaryConvert.h"
#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdStreamBuf.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kRecords = 100000;
constexpr int kItems = 20;
constexpr int kSaveVersion = 27;

ExHostAppServices& Services() {
  static ExHostAppServices services;
  return services;
}

void Start() {
  static const bool started = [] {
    Kv::InitArx(0, nullptr);
    return true;
  }();
  static_cast<void>(started);
}

// The ezdxf drawing, written once at the start of the run, with the seconds ezdxf.readfile
// takes for it.
struct Drawing {
  kvtest::TempFolder folder{"kvbridge-bench"};
  std::string path = folder.File("big.dxf");
  std::string bytes;
  double ezdxfSeconds = 0.0;
  Drawing() {
    FILE* pipe =
        popen(("/usr/bin/python3 " KV_BENCH_DRAWING_SCRIPT " '" + path + "'").c_str(), "r");
    char line[64] = {0};
    if (pipe && std::fgets(line, sizeof line, pipe)) ezdxfSeconds = std::atof(line);
    if (pipe) pclose(pipe);
    bytes = kvtest::ReadFile(path);
  }
};

const Drawing& TheDrawing() {
  static const Drawing drawing;
  return drawing;
}

std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

bool Convert(OdDbDatabase* kit, QyDbDatabase* drawing) {
  KvOptDatabase reader(kit, drawing);
  KvOptDatabase::VisitedDrawings visited;
  return reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags());
}

OdDbDatabasePtr ConvertBack(QyDbDatabase* drawing) {
  OdDbDatabasePtr kit = Services().createDatabase(true);
  KvOptDatabase writer(kit.get(), drawing);
  return writer.Qy2Od() ? kit : OdDbDatabasePtr();
}

#define NEED_DRAWING(state)                                                        \
  if (TheDrawing().bytes.empty()) {                                                \
    state.SkipWithError("the drawing could not be made (python3-ezdxf missing?)"); \
    return;                                                                        \
  }

// --- The ezdxf drawing: codec read and conversion against ezdxf.readfile ---

void BM_CodecReadAndOd2Qy(benchmark::State& state) {
  NEED_DRAWING(state)
  Start();
  const Drawing& d = TheDrawing();
  for (auto _ : state) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(d.bytes.size());
    stream->putBytes(d.bytes.data(), d.bytes.size());
    stream->seek(0);
    OdDbDatabasePtr kit = Services().readFile(stream.get());
    auto drawing = std::make_unique<QyDbDatabase>();
    if (!Convert(kit.get(), drawing.get())) state.SkipWithError("the conversion failed");
    benchmark::DoNotOptimize(drawing.get());
  }
  state.counters["ezdxf_readfile_s"] = d.ezdxfSeconds;
}

// --- The module's roads against the codec and conversion alone, from and to files ---

void BM_ModuleRead(benchmark::State& state) {
  NEED_DRAWING(state)
  Start();
  const std::wstring path = Wide(TheDrawing().path);
  for (auto _ : state) {
    auto drawing = std::make_unique<QyDbDatabase>();
    if (drawing->readDwgFile(path.c_str()) != Qycore::eOk) state.SkipWithError("the read failed");
    benchmark::DoNotOptimize(drawing.get());
  }
}

void BM_CodecFileReadAndOd2Qy(benchmark::State& state) {
  NEED_DRAWING(state)
  Start();
  const OdString path(TheDrawing().path.c_str());
  for (auto _ : state) {
    OdDbDatabasePtr kit = Services().readFile(path);
    auto drawing = std::make_unique<QyDbDatabase>();
    if (!Convert(kit.get(), drawing.get())) state.SkipWithError("the conversion failed");
    benchmark::DoNotOptimize(drawing.get());
  }
}

// The drawing read once through the module, for the saves.
QyDbDatabase* ReadDrawing() {
  static QyDbDatabase* drawing = [] {
    Start();
    auto* db = new QyDbDatabase();
    db->readDwgFile(Wide(TheDrawing().path).c_str());
    return db;
  }();
  return drawing;
}

void BM_ModuleSaveFile(benchmark::State& state) {
  NEED_DRAWING(state)
  QyDbDatabase* drawing = ReadDrawing();
  const std::wstring out = Wide(TheDrawing().folder.File("module.dxf"));
  for (auto _ : state) {
    if (drawing->saveAs(out.c_str(), nullptr, nullptr,
                        static_cast<QyDb::QyDbDwgVersion>(kSaveVersion), QyDb::kSaveDxf, nullptr,
                        nullptr, true) != Qycore::eOk) {
      state.SkipWithError("the save failed");
    }
  }
}

void BM_Qy2OdAndCodecFileWrite(benchmark::State& state) {
  NEED_DRAWING(state)
  QyDbDatabase* drawing = ReadDrawing();
  const OdString out(TheDrawing().folder.File("codec.dxf").c_str());
  for (auto _ : state) {
    OdDbDatabasePtr kit = ConvertBack(drawing);
    if (kit.isNull()) state.SkipWithError("the conversion failed");
    kit->writeFile(out, OdDb::kDxf, kSaveVersion);
  }
}

void BM_ModuleSaveMemory(benchmark::State& state) {
  NEED_DRAWING(state)
  QyDbDatabase* drawing = ReadDrawing();
  for (auto _ : state) {
    unsigned char* buffer = nullptr;
    int32_t length = 0;
    if (drawing->saveAs(nullptr, nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(kSaveVersion),
                        QyDb::kSaveDxf, &buffer, &length, true) != Qycore::eOk) {
      state.SkipWithError("the save failed");
    }
    benchmark::DoNotOptimize(buffer);
    std::free(buffer);
  }
}

void BM_Qy2OdAndCodecMemoryWrite(benchmark::State& state) {
  NEED_DRAWING(state)
  QyDbDatabase* drawing = ReadDrawing();
  for (auto _ : state) {
    OdDbDatabasePtr kit = ConvertBack(drawing);
    if (kit.isNull()) state.SkipWithError("the conversion failed");
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    kit->writeFile(stream.get(), OdDb::kDxf, kSaveVersion);
    // The module hands back a malloc'd copy of what it wrote.
    auto* buffer = static_cast<unsigned char*>(std::malloc(stream->data().size()));
    std::memcpy(buffer, stream->data().data(), stream->data().size());
    benchmark::DoNotOptimize(buffer);
    std::free(buffer);
  }
}

// --- 10^6 lines each way against a plain copy of their fields ---

OdDbDatabasePtr KitLines() {
  Start();
  OdDbDatabasePtr kit = Services().createDatabase(true);
  OdDbBlockTableRecordPtr model(kit->getModelSpaceId().safeOpenObject(true));
  for (int i = 0; i < kLines; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(i % 1000, i / 1000, 0));
    line->setEndPoint(OdGePoint3d(i % 1000 + 0.5, i / 1000 + 0.25, 0));
    line->setColorIndex(static_cast<int16_t>(1 + i % 7));
    model->appendOdDbEntity(line.get());
  }
  return kit;
}

const OdDbDatabasePtr& TheKitLines() {
  static const OdDbDatabasePtr kit = KitLines();
  return kit;
}

QyDbDatabase* TheQyLines() {
  static QyDbDatabase* drawing = [] {
    auto* db = new QyDbDatabase();
    Convert(TheKitLines().get(), db);
    return db;
  }();
  return drawing;
}

void PerEntity(benchmark::State& state, int count) {
  state.counters["ns_per_entity"] = benchmark::Counter(
      static_cast<double>(count) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LinesOd2Qy(benchmark::State& state) {
  const OdDbDatabasePtr& kit = TheKitLines();
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<QyDbDatabase>();
    state.ResumeTiming();
    if (!Convert(kit.get(), drawing.get())) state.SkipWithError("the conversion failed");
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  PerEntity(state, kLines);
}

void BM_LinesQy2Od(benchmark::State& state) {
  QyDbDatabase* drawing = TheQyLines();
  for (auto _ : state) {
    state.PauseTiming();
    OdDbDatabasePtr kit = Services().createDatabase(true);
    state.ResumeTiming();
    {
      KvOptDatabase writer(kit.get(), drawing);
      if (!writer.Qy2Od()) state.SkipWithError("the conversion failed");
    }
    state.PauseTiming();
    kit.reset();
    state.ResumeTiming();
  }
  PerEntity(state, kLines);
}

// What a line conversion carries: both points, the normal, the thickness, the layer and the
// colour.
struct PlainLine {
  double start[3];
  double end[3];
  double normal[3];
  double thickness;
  int64_t layer;
  int16_t color;
};

void BM_LinesPlainCopy(benchmark::State& state) {
  std::vector<PlainLine> from(kLines), to(kLines);
  for (int i = 0; i < kLines; ++i) {
    from[i] = PlainLine{{double(i % 1000), double(i / 1000), 0},
                        {i % 1000 + 0.5, i / 1000 + 0.25, 0},
                        {0, 0, 1},
                        0.0,
                        i % 100,
                        static_cast<int16_t>(1 + i % 7)};
  }
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      const PlainLine& a = from[i];
      PlainLine& b = to[i];
      for (int k = 0; k < 3; ++k) {
        b.start[k] = a.start[k];
        b.end[k] = a.end[k];
        b.normal[k] = a.normal[k];
      }
      b.thickness = a.thickness;
      b.layer = a.layer;
      b.color = a.color;
    }
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  PerEntity(state, kLines);
}

// --- An application dictionary of 10^5 records of 20 items each ---

// The items of record r: strings, points, reals, 16- and 32-bit integers in turn.
OdResBufPtr KitItems(int r) {
  OdResBufPtr head, last;
  for (int k = 0; k < kItems; ++k) {
    OdResBufPtr item;
    switch (k % 5) {
      case 0:
        item = OdResBuf::newRb(1, OdString(("item " + std::to_string(r)).c_str()));
        break;
      case 1:
        item = OdResBuf::newRb(10, OdGePoint3d(r, k, 0.5));
        break;
      case 2:
        item = OdResBuf::newRb(40, r * 0.25 + k);
        break;
      case 3:
        item = OdResBuf::newRb(70);
        item->setInt16(static_cast<int16_t>(k));
        break;
      default:
        item = OdResBuf::newRb(90);
        item->setInt32(r * kItems + k);
        break;
    }
    if (head.isNull()) {
      head = item;
    } else {
      last->setNext(item);
    }
    last = item;
  }
  return head;
}

struct KitDictionary {
  OdDbDatabasePtr kit;
  OdDbDictionaryPtr app;
  KitDictionary() {
    Start();
    kit = Services().createDatabase(true);
    OdDbDictionaryPtr named(kit->getNamedObjectsDictionaryId().safeOpenObject(true));
    app = OdDbDictionary::createObject();
    kit->addOdDbObject(app.get(), named->objectId());
    named->setAt(OdString("KV_BENCH_APP"), app.get());
    for (int r = 0; r < kRecords; ++r) {
      OdDbXrecordPtr record = OdDbXrecord::createObject();
      kit->addOdDbObject(record.get(), app->objectId());
      app->setAt(OdString(("R" + std::to_string(r)).c_str()), record.get());
      record->setFromRbChain(KitItems(r).get());
    }
  }
};

const KitDictionary& TheKitDictionary() {
  static const KitDictionary dictionary;
  return dictionary;
}

constexpr uint32_t kDictionaryReadFlags = KvDictionary::kReadRecords;

// A new QyDb dictionary under the named objects of the drawing, open for write.
QyDbDictionary* NewQyDictionary(QyDbDatabase* drawing) {
  QyDbObjectPointer<QyDbDictionary> named(drawing->namedObjectsDictionaryId(), QyDb::kForWrite);
  auto* dictionary = new QyDbDictionary();
  QyDbObjectId id;
  named->setAt(_T("KV_BENCH_APP"), dictionary, id);
  return dictionary;
}

void PerRecord(benchmark::State& state) {
  state.counters["us_per_record"] = benchmark::Counter(
      static_cast<double>(kRecords) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DictionaryOd2Qy(benchmark::State& state) {
  const KitDictionary& source = TheKitDictionary();
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<QyDbDatabase>();
    QyDbDictionary* target = NewQyDictionary(drawing.get());
    state.ResumeTiming();
    {
      KvOptDatabase converter(source.kit.get(), drawing.get());
      converter.setReadFlags(kDictionaryReadFlags);
      DictionaryOd2Qy(&converter, target, source.app.get());
    }
    target->close();
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  PerRecord(state);
}

// The dictionary converted once into a QyDb drawing, for the way back.
struct QyDictionary {
  std::unique_ptr<QyDbDatabase> drawing = std::make_unique<QyDbDatabase>();
  QyDbObjectId id;
  QyDictionary() {
    const KitDictionary& source = TheKitDictionary();
    QyDbDictionary* target = NewQyDictionary(drawing.get());
    KvOptDatabase converter(source.kit.get(), drawing.get());
    converter.setReadFlags(kDictionaryReadFlags);
    DictionaryOd2Qy(&converter, target, source.app.get());
    id = target->objectId();
    target->close();
  }
};

void BM_DictionaryQy2Od(benchmark::State& state) {
  static const QyDictionary source;
  for (auto _ : state) {
    state.PauseTiming();
    OdDbDatabasePtr kit = Services().createDatabase(true);
    OdDbDictionaryPtr target = OdDbDictionary::createObject();
    {
      OdDbDictionaryPtr named(kit->getNamedObjectsDictionaryId().safeOpenObject(true));
      kit->addOdDbObject(target.get(), named->objectId());
      named->setAt(OdString("KV_BENCH_APP"), target.get());
    }
    QyDbObjectPointer<QyDbDictionary> from(source.id, QyDb::kForRead);
    state.ResumeTiming();
    {
      KvOptDatabase converter(kit.get(), source.drawing.get());
      converter.setWriting();
      DictionaryQy2Od(&converter, from.object(), target.get());
    }
    state.PauseTiming();
    target.reset();
    kit.reset();
    state.ResumeTiming();
  }
  PerRecord(state);
}

// One item as a plain value: the group code and room for each kind of value.
struct PlainItem {
  int code;
  double value[3];
  int32_t integer;
  std::string text;
};

void BM_DictionaryVectorCopy(benchmark::State& state) {
  std::vector<std::vector<PlainItem>> from(kRecords);
  for (int r = 0; r < kRecords; ++r) {
    for (int k = 0; k < kItems; ++k) {
      PlainItem item{k % 5, {double(r), double(k), 0.5}, r * kItems + k, {}};
      if (k % 5 == 0) item.text = "item " + std::to_string(r);
      from[r].push_back(item);
    }
  }
  for (auto _ : state) {
    std::vector<std::vector<PlainItem>> to(kRecords);
    for (int r = 0; r < kRecords; ++r) {
      to[r].reserve(kItems);
      for (const PlainItem& item : from[r]) to[r].push_back(item);
    }
    benchmark::DoNotOptimize(to.data());
  }
  PerRecord(state);
}

BENCHMARK(BM_CodecReadAndOd2Qy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOd2Qy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesQy2Od)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesPlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecFileReadAndOd2Qy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleSaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qy2OdAndCodecFileWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleSaveMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qy2OdAndCodecMemoryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryOd2Qy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryQy2Od)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryVectorCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
