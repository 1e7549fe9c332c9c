// A version-40 symbol of 2,900 bytes at level L: our encoder against libqrencode on the same
// bytes in 8-bit mode. Goal: within twice libqrencode's time.
#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <memory>
#include <string>

#include "cadapi/qrencoder/KvQrEncoder.h"

namespace {

std::string Payload() {
  std::string text;
  for (int i = 0; i < 2900; ++i) text += static_cast<char>('a' + (i * 7) % 26);
  return text;
}

void BM_KvQrEncoder(benchmark::State& state) {
  const std::string text = Payload();
  auto encoder = std::make_unique<KvQrEncoder>();
  for (auto _ : state) {
    const int made = encoder->EncodeText(text.data(), static_cast<int>(text.size()));
    benchmark::DoNotOptimize(made);
    if (made == 0 || encoder->Version() != 40) state.SkipWithError("no version-40 symbol");
  }
}
BENCHMARK(BM_KvQrEncoder)->Unit(benchmark::kMillisecond);

void BM_LibQrencode(benchmark::State& state) {
  const std::string text = Payload();
  for (auto _ : state) {
    QRcode* code =
        QRcode_encodeData(static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_L);
    if (code == nullptr || code->version != 40) state.SkipWithError("no version-40 symbol");
    benchmark::DoNotOptimize(code);
    QRcode_free(code);
  }
}
BENCHMARK(BM_LibQrencode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
