// 1000 calls of the page's "kvPost_Return" reaching the client's receiver against 1000
// Runtime.evaluate round trips of the program, both on the one pipe of one headless Chromium,
// taken in turn in one case so that the load falls on both alike. The summary gives both mean
// times and their ratio (bridge / round trips); each run checks that every call arrived.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "cadshell/ICEFDataObserver.h"
#include "cadshell/KvCefClient.h"
#include "cadshell/browser/KvChromiumProcess.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr int kCalls = 1000;

// Each Add counts one whole batch as a run, so three runs totalling 0.6 s give a mean of 200 ms;
// with no runs the mean is 0 instead of a division by zero.
struct Timer {
  double seconds = 0.0;
  long runs = 0;
  void Add(std::chrono::steady_clock::time_point start) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  double MeanMs() const { return runs > 0 ? 1000.0 * seconds / static_cast<double>(runs) : 0.0; }
};

Timer g_bridge;
Timer g_evaluate;

// The count and its signal share one mutex, so deliveries and waits may come from different
// threads. The count is not reset between runs: a caller reads it first and waits for that reading
// plus its own calls.
class CountingObserver : public ICEFDataObserver {
 public:
  void OnCefData(const CString& name, const CString&) override {
    if (name != L"kvPost_Return") return;
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_count;
    m_changed.notify_all();
  }
  bool WaitFor(long count) {
    std::unique_lock<std::mutex> hold(m_lock);
    // The predicate is tested before sleeping, so calls that arrived earlier still count; a
    // shortfall after 60 seconds returns false.
    return m_changed.wait_for(hold, std::chrono::seconds(60), [&] { return m_count >= count; });
  }
  long Count() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_count;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  long m_count = 0;
};

// Members are destroyed in reverse order, so the client goes before the observer and the server it
// was given; the destructor detaches the observer before that.
struct Scene {
  kvtest::TempFolder folder{"kvbridgebench"};
  kvtest::LoopbackHttpServer server;
  CountingObserver observer;
  KvCefClient client;
  bool ready = false;
  Scene() {
    if (KvBrowser::KvChromiumProcess::FindOnPath().empty()) return;
    server.Serve("/", "<html><body>cloud</body></html>");
    client.SetProfile(folder / "profile");
    client.SetObserver(&observer);
    client.CreateBrowser(server.Url("/"), server.Url("/"), 400, 300);
    // The pauses alone add up to 20 seconds (400 times 50 ms). The page is asked only once a main
    // browser exists, and the string answer is compared with its quotes.
    for (int i = 0; i < 400 && !ready; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ready = client.HasMainBrowser() && Evaluate("typeof kvPost_Return") == "\"function\"";
    }
  }
  ~Scene() { client.SetObserver(nullptr); }
  std::string Evaluate(const std::string& script) {
    // The shared pointer lets a copyable callback hold the move-only promise and keeps it alive
    // until the answer comes.
    auto answer = std::make_shared<std::promise<std::string>>();
    auto result = answer->get_future();
    client.Evaluate(script, [answer](bool ok, std::string value) {
      answer->set_value(ok ? value : std::string());
    });
    return result.get();
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

bool Bridge(Scene& scene) {
  const long before = scene.observer.Count();
  const auto start = std::chrono::steady_clock::now();
  // One evaluation makes all the calls; the closing 0 gives the script a plain number as its
  // result.
  scene.Evaluate("for (var i = 0; i < " + std::to_string(kCalls) +
                 "; ++i) kvPost_Return('answer ' + i); 0");
  const bool all = scene.observer.WaitFor(before + kCalls);
  g_bridge.Add(start);
  return all;
}

bool RoundTrips(Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  bool all = true;
  // Evaluate stands left of &&, so a failed trip does not cut short the remaining ones.
  for (int i = 0; i < kCalls; ++i) all = scene.Evaluate("1") == "1" && all;
  g_evaluate.Add(start);
  return all;
}

void BM_InTurn(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) {
    state.SkipWithError("no chromium, or its page did not come");
    return;
  }
  for (auto _ : state) {
    bool ok = true;
    // The order alternates with the number of bridge runs, so neither side keeps the advantage of
    // going second. A failure in the first half skips the other.
    if (g_bridge.runs % 2 == 0) {
      ok = Bridge(scene) && RoundTrips(scene);
    } else {
      ok = RoundTrips(scene) && Bridge(scene);
    }
    if (!ok) state.SkipWithError("calls went missing");
  }
  state.counters["bridge_ms"] = g_bridge.MeanMs();
  state.counters["evaluate_ms"] = g_evaluate.MeanMs();
  state.counters["ratio"] = g_evaluate.MeanMs() > 0 ? g_bridge.MeanMs() / g_evaluate.MeanMs() : 0;
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("bridge %.1f ms, evaluate round trips %.1f ms, ratio %.2f\n", g_bridge.MeanMs(),
              g_evaluate.MeanMs(),
              g_evaluate.MeanMs() > 0 ? g_bridge.MeanMs() / g_evaluate.MeanMs() : 0.0);
  benchmark::Shutdown();
  return 0;
}
