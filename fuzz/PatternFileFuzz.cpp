// Hatch pattern and linetype files and linetype definition texts: any bytes are read without
// harm, a listed pattern is looked up again by its name, and the lists stay in step.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/patterns/KvPatternFile.h"
#include "fuzz/FuzzSupport.h"

// The first byte modulo 3 picks the route for the remaining bytes: hatch pattern file, linetype
// file, or a single linetype definition passed straight in as text. The two file routes write the
// bytes to a scratch file, list its entries, then hand up to 20 of them back to the single-entry
// reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs once, so the comma expression does the setup on the first input and
  // skips it afterwards.
  static const bool started = (Kv::InitArx(0, nullptr), true);
  (void)started;
  kvfuzz::Input input(data, size);
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  const uint8_t mode = input.Byte();
  const std::string rest = input.Rest();

  if (mode % 3 == 0) {
    const CString path(scratch.Write("own.pat", rest).c_str());
    std::vector<CString> names, descriptions;
    std::vector<std::vector<KvHatchPatternLine>> patterns;
    const bool listed = KvPatternFile::ListPatterns(path, names, descriptions, patterns);
    KV_FUZZ_CHECK(listed == !names.empty());
    KV_FUZZ_CHECK(names.size() == descriptions.size() && names.size() == patterns.size());
    for (size_t i = 0; i < names.size() && i < 20; ++i) {
      std::vector<KvHatchPatternLine> lines;
      const bool found = KvPatternFile::ReadPattern(path, names[i], lines);
      // A listed name may still fail to be found; what must hold is that success and a non-empty
      // line list go together.
      KV_FUZZ_CHECK(found == !lines.empty());
    }
    return 0;
  }
  if (mode % 3 == 1) {
    const CString path(scratch.Write("own.lin", rest).c_str());
    std::vector<CString> names, descriptions, definitions;
    const bool listed = Kv::GetLinetypeFileContent(path, names, descriptions, definitions);
    KV_FUZZ_CHECK(listed == !definitions.empty());
    KV_FUZZ_CHECK(names.size() == definitions.size() && names.size() == descriptions.size());
    for (size_t i = 0; i < definitions.size() && i < 20; ++i)
      std::unique_ptr<QyDbLinetypeTableRecord>(Kv::CreateLinetypeRecord(definitions[i], nullptr));
    return 0;
  }
  // c_str() ends the definition at the first zero byte, so later input is ignored.
  std::unique_ptr<QyDbLinetypeTableRecord> record(
      Kv::CreateLinetypeRecord(CString(rest.c_str()), nullptr));
  if (record) KV_FUZZ_CHECK(record->numDashes() > 0 && record->patternLength() == 1.0);
  return 0;
}
