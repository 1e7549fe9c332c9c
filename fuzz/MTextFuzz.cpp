// Multi-line texts as drawings hold them. The first input byte picks what the rest is: the
// contents of a text, parsed into runs in one of four code pages (with line-break marks for
// the double-byte ones); or the text's own filed part, read from a byte archive that ends where
// the input ends, written again, read back and written once more to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/text/MTextFormat.h"
#include "cadapi/text/MarkCjkLineBreaks.h"
#include "cadapi/text/QyDbMText.h"
#include "fuzz/ArchiveFuzzSupport.h"
#include "fuzz/FuzzSupport.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

void Contents(const std::string& text, int codePage) {
  const std::string marked = MarkCjkLineBreaks(text.c_str(), codePage);
  Check(marked.size() <= 2 * std::strlen(text.c_str()));
  std::vector<char> block(MTextScratch::kBlockSize, 0);
  std::vector<MTextRun> runs;
  std::vector<MTextParagraphFormat> formats;
  std::vector<MTextParagraph> paragraphs;
  MTextSource source;
  source.contents = CString(text.c_str());
  const int result = ParseMTextContents(runs, formats, paragraphs, source, codePage,
                                        MTextScratch{block.data(), MTextScratch::kBlockSize});
  Check(result >= 0);
  for (const MTextRun& run : runs) {
    Check(run.start >= 0 && run.length >= 2);
    Check(run.start + run.length <= MTextScratch::kBlockSize);
    Check(block[static_cast<size_t>(run.start + run.length - 1)] == 0);
    Check(run.paragraph >= 0 && static_cast<size_t>(run.paragraph) < paragraphs.size());
  }
  for (const MTextParagraph& p : paragraphs)
    Check(p.format >= 0 && static_cast<size_t>(p.format) < formats.size());
}

void Filed(const uint8_t* data, size_t size) {
  QyDbMText read;
  const Qycore::ErrorStatus status =
      kvfuzz::ReadAfterPrefix(read, data, size, [](KvDataArchiveFiler& filer) {
        const QyDbMText plain;
        plain.QyDbEntity::dwgOutFields(&filer);
      });
  if (status != Qycore::eOk) return;
  CKvDataMemBlockArchive first;
  kvfuzz::WriteAll(read, first);
  QyDbMText copy;
  Check(kvfuzz::ReadArchive(copy, first) == Qycore::eOk);
  CKvDataMemBlockArchive second;
  kvfuzz::WriteAll(copy, second);
  Check(kvfuzz::SameBytes(first, second));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = data[0];
  if ((kind & 1) != 0) {
    Filed(data + 1, size - 1);
    return 0;
  }
  static const int kCodePages[] = {936, 932, 950, 1252};
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  Contents(text, kCodePages[(kind >> 1) & 3]);
  return 0;
}
