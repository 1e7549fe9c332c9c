// The formatter and the code-page conversions against the C library doing the same work.
#include "platform/win/CString.h"
#include "platform/win/CodePage.h"
#include "platform/win/Format.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>
#include <iconv.h>
#include <string>

namespace {

void BM_WinFormat(benchmark::State& state) {
  for (auto _ : state) {
    std::wstring s =
        WinFormat(L"%s=%d (%.3f) %I64d", L"layer", 42, 3.14159, static_cast<long long>(1) << 40);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_WinFormat);

void BM_Swprintf(benchmark::State& state) {
  wchar_t buf[128];
  for (auto _ : state) {
    int n = std::swprintf(buf, 128, L"%ls=%d (%.3f) %lld", L"layer", 42, 3.14159,
                          static_cast<long long>(1) << 40);
    std::wstring s(buf, static_cast<size_t>(n));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Swprintf);

std::string sampleGbk() {
  std::string s;
  for (int i = 0; i < 200; ++i) s += "\xC4\xE3\xBA\xC3 layer ";
  return s;
}

void BM_MultiByteToWide936(benchmark::State& state) {
  std::string in = sampleGbk();
  for (auto _ : state) {
    std::wstring w = WinMultiByteToWide(in, 936);
    benchmark::DoNotOptimize(w);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_MultiByteToWide936);

void BM_IconvDirect936(benchmark::State& state) {
  std::string in = sampleGbk();
  iconv_t h = iconv_open("WCHAR_T", "CP936");
  std::wstring out(in.size() + 1, L'\0');
  for (auto _ : state) {
    iconv(h, nullptr, nullptr, nullptr, nullptr);
    char* ip = in.data();
    size_t il = in.size();
    char* op = reinterpret_cast<char*>(out.data());
    size_t ol = out.size() * sizeof(wchar_t);
    iconv(h, &ip, &il, &op, &ol);
    benchmark::DoNotOptimize(out);
  }
  iconv_close(h);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_IconvDirect936);

void BM_WideToMultiByte936(benchmark::State& state) {
  std::wstring in = WinMultiByteToWide(sampleGbk(), 936);
  for (auto _ : state) {
    std::string s = WinWideToMultiByte(in, 936);
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size() * sizeof(wchar_t)));
}
BENCHMARK(BM_WideToMultiByte936);

void BM_IconvDirectTo936(benchmark::State& state) {
  std::wstring in = WinMultiByteToWide(sampleGbk(), 936);
  iconv_t h = iconv_open("CP936", "WCHAR_T");
  std::string out(in.size() * 2 + 16, '\0');
  for (auto _ : state) {
    iconv(h, nullptr, nullptr, nullptr, nullptr);
    char* ip = reinterpret_cast<char*>(in.data());
    size_t il = in.size() * sizeof(wchar_t);
    char* op = out.data();
    size_t ol = out.size();
    iconv(h, &ip, &il, &op, &ol);
    benchmark::DoNotOptimize(out);
  }
  iconv_close(h);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size() * sizeof(wchar_t)));
}
BENCHMARK(BM_IconvDirectTo936);

// A layer name: short texts are the common case, where the cost per call counts.
const char kShortName[] = "\xC4\xE3\xBA\xC3-layer";

void BM_ShortMultiByteToWide936(benchmark::State& state) {
  wchar_t out[32];
  for (auto _ : state) {
    int n = MultiByteToWideChar(936, 0, kShortName, -1, out, 32);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ShortMultiByteToWide936);

void BM_ShortIconvDirect936(benchmark::State& state) {
  iconv_t h = iconv_open("WCHAR_T", "CP936");
  wchar_t out[32];
  for (auto _ : state) {
    iconv(h, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(kShortName);
    size_t il = sizeof kShortName;
    char* op = reinterpret_cast<char*>(out);
    size_t ol = sizeof out;
    iconv(h, &ip, &il, &op, &ol);
    benchmark::DoNotOptimize(out);
  }
  iconv_close(h);
}
BENCHMARK(BM_ShortIconvDirect936);

void BM_ShortAsciiMultiByteToWide936(benchmark::State& state) {
  wchar_t out[32];
  for (auto _ : state) {
    int n = MultiByteToWideChar(936, 0, "DIM-layer-0", -1, out, 32);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ShortAsciiMultiByteToWide936);

void BM_CStringReplace(benchmark::State& state) {
  CStringW base;
  for (int i = 0; i < 500; ++i) base += L"a\\b\\";
  for (auto _ : state) {
    CStringW s(base);
    benchmark::DoNotOptimize(s.Replace(L"\\", L"/"));
  }
}
BENCHMARK(BM_CStringReplace);

void BM_StdWstringReplace(benchmark::State& state) {
  std::wstring base;
  for (int i = 0; i < 500; ++i) base += L"a\\b\\";
  for (auto _ : state) {
    std::wstring s(base), r;
    size_t pos = 0, hit;
    while ((hit = s.find(L"\\", pos)) != std::wstring::npos) {
      r.append(s, pos, hit - pos);
      r += L"/";
      pos = hit + 1;
    }
    r.append(s, pos, std::wstring::npos);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_StdWstringReplace);

}  // namespace

BENCHMARK_MAIN();
