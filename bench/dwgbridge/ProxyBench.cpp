// Proxy graphics decoded and converted, against ezdxf on the same bytes, in one run: 10^4 kit
// proxy entities of 50 primitives each (circles, arcs, polylines, polygons and texts) read by
// the proxy creator into a QyDb database, their graphics becoming CAD API entities, against
// ezdxf's ProxyGraphic(...).virtual_entities() over the same streams (counter ezdxf_s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr int kProxies = 10000;

// The streams, written once at the start of the run by the script, with ezdxf's time.
struct Streams {
  kvtest::TempFolder folder{"kvbridge-proxybench"};
  std::vector<std::vector<uint8_t>> streams;
  double ezdxfSeconds = 0.0;
  long ezdxfEntities = 0;
  Streams() {
    const std::string path = folder.File("proxies.bin");
    FILE* pipe = popen(
        ("/usr/bin/python3 " KV_BENCH_PROXY_SCRIPT " '" + path + "' " + std::to_string(kProxies))
            .c_str(),
        "r");
    char line[96] = {0};
    if (pipe && std::fgets(line, sizeof line, pipe))
      std::sscanf(line, "%lf %ld", &ezdxfSeconds, &ezdxfEntities);
    if (pipe) pclose(pipe);
    const std::string bytes = kvtest::ReadFile(path);
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
      uint32_t size = 0;
      std::memcpy(&size, bytes.data() + at, 4);
      at += 4;
      if (size > bytes.size() - at) break;
      streams.emplace_back(bytes.begin() + at, bytes.begin() + at + size);
      at += size;
    }
  }
};

const Streams& TheStreams() {
  static const Streams streams;
  return streams;
}

void BM_ProxyGraphicsOd2Qy(benchmark::State& state) {
  const Streams& s = TheStreams();
  if (s.streams.size() != static_cast<std::size_t>(kProxies)) {
    state.SkipWithError("the streams could not be made (python3-ezdxf missing?)");
    return;
  }
  static const bool started = [] {
    Kv::InitArx(0, nullptr);
    return true;
  }();
  static_cast<void>(started);
  static ExHostAppServices services;
  OdDbDatabasePtr kit = services.createDatabase(true);
  std::vector<OdDbProxyEntityPtr> proxies;
  for (const std::vector<uint8_t>& graphics : s.streams) {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
    proxy->setDatabaseDefaults(kit.get());
    proxy->setGraphicsData(graphics);
    proxies.push_back(proxy);
  }
  long made = 0;
  for (auto _ : state) {
    made = 0;
    state.PauseTiming();
    auto drawing = std::make_unique<QyDbDatabase>();
    state.ResumeTiming();
    KvOptDatabase converter(kit.get(), drawing.get());
    ProtocolExtension handle;
    CEntityCreators::create(handle, &converter);
    QyDbObjectPointer<QyDbBlockTableRecord> space(drawing->modelSpace(), QyDb::kForWrite);
    for (const OdDbProxyEntityPtr& proxy : proxies) {
      EntityCreator* creator = CEntityCreators::creatorFor(proxy.get());
      QyDbEntity* entity = creator->GetKvEntity(proxy.get(), space.object());
      if (entity == nullptr) continue;
      ++made;
      entity->close();
    }
    space.close();
    CEntityCreators::destroy(handle);
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  state.counters["ezdxf_s"] = s.ezdxfSeconds;
  state.counters["ezdxf_entities"] = static_cast<double>(s.ezdxfEntities);
  state.counters["proxies"] = static_cast<double>(made);
}

}  // namespace

BENCHMARK(BM_ProxyGraphicsOd2Qy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
