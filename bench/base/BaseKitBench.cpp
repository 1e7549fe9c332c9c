// The base library against the plain work it wraps, in the same run:
//  - the pool allocator against malloc/free for 40 to 200 byte blocks: the allocator hands
//    every request to malloc, so this only shows that the wrapper adds nothing; there is no
//    speed to win and no goal to meet;
//  - the LZMA file encoder (fast mode) against liblzma's encoder of the same stand-alone format
//    at the same settings (dictionary, lc/lp/pb, fast mode, nice length, hash-chain match finder
//    and depth, one thread), file to file, on a 200 MB mixed file;
//  - code page 936 to UTF-8 and back on 10 MB of text against iconv.
#include <benchmark/benchmark.h>

#include <iconv.h>
#include <lzma.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/core/Kv7ZEncode.h"
#include "base/core/KvChineseCode.h"
#include "base/core/MemPoolAlloc.h"
#include "platform/testing/TempFolder.h"

namespace {

// ---- allocation -----------------------------------------------------------------------------

constexpr int kBlocks = 4096;

std::vector<size_t> BlockSizes() {
  std::mt19937 gen(1);
  std::vector<size_t> sizes(kBlocks);
  for (size_t& s : sizes) s = 40 + gen() % 161;  // 40 to 200 bytes
  return sizes;
}

// Expected to match BM_MallocFree: both are malloc.
void BM_MemPoolAlloc(benchmark::State& state) {
  const std::vector<size_t> sizes = BlockSizes();
  std::vector<void*> blocks(kBlocks);
  for (auto _ : state) {
    for (int i = 0; i < kBlocks; ++i) blocks[i] = MemPoolAlloc::allocate(sizes[i]);
    benchmark::DoNotOptimize(blocks.data());
    for (int i = 0; i < kBlocks; ++i) MemPoolAlloc::deallocate(blocks[i], sizes[i]);
  }
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_MemPoolAlloc);

void BM_MallocFree(benchmark::State& state) {
  const std::vector<size_t> sizes = BlockSizes();
  std::vector<void*> blocks(kBlocks);
  for (auto _ : state) {
    for (int i = 0; i < kBlocks; ++i) blocks[i] = std::malloc(sizes[i]);
    benchmark::DoNotOptimize(blocks.data());
    for (int i = 0; i < kBlocks; ++i) std::free(blocks[i]);
  }
  state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_MallocFree);

// ---- LZMA encoding --------------------------------------------------------------------------

// A private folder holding the 200 MB input, removed at exit.
kvtest::TempFolder& Folder() {
  static kvtest::TempFolder folder("kvbench");
  return folder;
}

// Drawing-like text rows, runs and random stretches.
const std::string& MixedFile() {
  static const std::string path = [] {
    const std::string p = Folder().Path() + "/mixed.bin";
    std::mt19937 gen(11);
    std::ofstream out(p, std::ios::binary);
    std::string chunk;
    size_t written = 0;
    int row = 0;
    while (written < (200u << 20)) {
      chunk.clear();
      while (chunk.size() < (1u << 20)) {
        const unsigned kind = gen() % 16;
        if (kind == 0) {
          for (int i = 0; i < 256; ++i) chunk += static_cast<char>(gen() & 0xFF);
        } else if (kind == 1) {
          chunk.append(512, static_cast<char>('a' + gen() % 26));
        } else {
          chunk += "LINE," + std::to_string(row++) + ",layer" + std::to_string(gen() % 40) + "," +
                   std::to_string(gen() % 100000) + ".25,\xB2\xE3\xC3\xFB\r\n";
        }
      }
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      written += chunk.size();
    }
    return p;
  }();
  return path;
}

double FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : 0.0;
}

void BM_Kv7ZEncodeFast(benchmark::State& state) {
  const std::string in = MixedFile();
  const std::string out = Folder().Path() + "/kv.lzma";
  const std::wstring win(in.begin(), in.end()), wout(out.begin(), out.end());
  for (auto _ : state) {
    if (KvT::Kv7ZEncode(win.c_str(), wout.c_str(), 1) != 0) state.SkipWithError("encoding failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(in)));
  state.counters["ratio"] = FileSize(out) / FileSize(in);
  std::filesystem::remove(out);
}
BENCHMARK(BM_Kv7ZEncodeFast)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fast mode's settings as the encoder derives them from level 0 and 8 fast bytes: a 16 KiB
// dictionary (1 << (2 * level + 14)), lc 3, lp 0, pb 2, the fast algorithm, and with it the
// hash chain on 4 bytes whose depth is (16 + fast bytes / 2) / 2.
lzma_options_lzma FastModeOptions() {
  lzma_options_lzma o;
  lzma_lzma_preset(&o, 0);
  o.dict_size = 1u << 14;
  o.lc = 3;
  o.lp = 0;
  o.pb = 2;
  o.mode = LZMA_MODE_FAST;
  o.nice_len = 8;
  o.mf = LZMA_MF_HC4;
  o.depth = (16 + 8 / 2) / 2;
  return o;
}

// liblzma's encoder of the stand-alone format, reading and writing the files in 4 MiB pieces
// as the encoder under test does; false on any failure.
bool XzEncodeFile(const std::string& in, const std::string& out, const lzma_options_lzma& options) {
  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&strm, &options) != LZMA_OK) return false;
  std::FILE* src = std::fopen(in.c_str(), "rb");
  std::FILE* dst = std::fopen(out.c_str(), "wb");
  bool ok = src != nullptr && dst != nullptr;
  std::vector<uint8_t> inBuf(4u << 20), outBuf(4u << 20);
  lzma_action action = LZMA_RUN;
  strm.next_out = outBuf.data();
  strm.avail_out = outBuf.size();
  while (ok) {
    if (strm.avail_in == 0 && action == LZMA_RUN) {
      strm.next_in = inBuf.data();
      strm.avail_in = std::fread(inBuf.data(), 1, inBuf.size(), src);
      if (std::ferror(src)) ok = false;
      if (std::feof(src)) action = LZMA_FINISH;
    }
    const lzma_ret r = lzma_code(&strm, action);
    if (strm.avail_out == 0 || r == LZMA_STREAM_END) {
      const size_t n = outBuf.size() - strm.avail_out;
      if (std::fwrite(outBuf.data(), 1, n, dst) != n) ok = false;
      strm.next_out = outBuf.data();
      strm.avail_out = outBuf.size();
    }
    if (r == LZMA_STREAM_END) break;
    if (r != LZMA_OK) ok = false;
  }
  lzma_end(&strm);
  if (src != nullptr) std::fclose(src);
  if (dst != nullptr && std::fclose(dst) != 0) ok = false;
  return ok;
}

// The properties byte and the dictionary size that open a stand-alone file.
std::string SettingsOf(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::string head(5, '\0');
  f.read(head.data(), 5);
  return f ? head : std::string();
}

void BM_XzLzmaSameSettings(benchmark::State& state) {
  const std::string in = MixedFile();
  const std::string out = Folder().Path() + "/xz.lzma";
  const lzma_options_lzma options = FastModeOptions();
  for (auto _ : state) {
    if (!XzEncodeFile(in, out, options)) state.SkipWithError("liblzma failed");
  }
  // Both files must open with the same properties byte and dictionary size: the proof that
  // the two encoders were given the same settings.
  const std::string ours = Folder().Path() + "/kv-settings.lzma";
  const std::wstring wours(ours.begin(), ours.end());
  std::ofstream(Folder().Path() + "/small.bin", std::ios::binary) << "settings probe";
  const std::string small = Folder().Path() + "/small.bin";
  const std::wstring wsmall(small.begin(), small.end());
  const std::string xzSmall = Folder().Path() + "/xz-settings.lzma";
  if (KvT::Kv7ZEncode(wsmall.c_str(), wours.c_str(), 1) != 0 ||
      !XzEncodeFile(small, xzSmall, options) || SettingsOf(ours).empty() ||
      SettingsOf(ours) != SettingsOf(xzSmall))
    state.SkipWithError("the two encoders' settings differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize(in)));
  state.counters["ratio"] = FileSize(out) / FileSize(in);
  for (const std::string& p : {out, ours, small, xzSmall}) std::filesystem::remove(p);
}
BENCHMARK(BM_XzLzmaSameSettings)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- code page 936 --------------------------------------------------------------------------

const std::string& Cp936Text() {
  static const std::string text = [] {
    std::mt19937 gen(3);
    std::string s;
    s.reserve(10u << 20);
    while (s.size() < (10u << 20)) {
      if (gen() % 4 == 0) {
        s += "layer 12.5, ";
      } else {  // a character of the GB2312 set of Chinese characters (rows 0xB0 to 0xD6)
        s += static_cast<char>(0xB0 + gen() % 39);
        s += static_cast<char>(0xA1 + gen() % 94);
      }
    }
    return s;
  }();
  return text;
}

std::string IconvAll(const char* from, const char* to, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  std::string out(in.size() * 2 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::string();
  out.resize(out.size() - dstLeft);
  return out;
}

void BM_KvChineseCodeToUtf8(benchmark::State& state) {
  const std::string& in = Cp936Text();
  if (IconvAll("CP936", "UTF-8", in).empty())
    state.SkipWithError("the sample text is not code page 936");
  for (auto _ : state) {
    char* out = nullptr;
    int n = 0;
    KvChineseCode::GB2312ToUTF_8(out, in.data(), static_cast<int>(in.size()), &n);
    benchmark::DoNotOptimize(out);
    delete[] out;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_KvChineseCodeToUtf8)->Unit(benchmark::kMillisecond);

void BM_IconvCp936ToUtf8(benchmark::State& state) {
  const std::string& in = Cp936Text();
  for (auto _ : state) benchmark::DoNotOptimize(IconvAll("CP936", "UTF-8", in));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_IconvCp936ToUtf8)->Unit(benchmark::kMillisecond);

void BM_KvChineseCodeFromUtf8(benchmark::State& state) {
  std::string utf8 = IconvAll("CP936", "UTF-8", Cp936Text());
  for (auto _ : state) {
    std::string out;
    KvChineseCode::UTF_8ToGB2312(out, utf8.data(), static_cast<int>(utf8.size()));
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_KvChineseCodeFromUtf8)->Unit(benchmark::kMillisecond);

void BM_IconvUtf8ToCp936(benchmark::State& state) {
  const std::string utf8 = IconvAll("CP936", "UTF-8", Cp936Text());
  for (auto _ : state) benchmark::DoNotOptimize(IconvAll("UTF-8", "CP936", utf8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_IconvUtf8ToCp936)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
