// List files read through the control's exported readers: any file opens without harm in each
// application code page, every row reads as a list whose items all answer, and the rows equal
// those of the base library's row reader over the same file.
#include <cstdio>
#include <string>

#include "base/core/CBiaoWJ.h"
#include "base/core/KvBaseDll.h"
#include "drawcore/analysis/KvStrList.h"
#include "drawcore/analysis/KvStrListFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

CString Wide(const std::string& narrow) {
  const std::wstring wide(narrow.begin(), narrow.end());
  return CString(wide.c_str(), static_cast<int>(wide.size()));
}

const unsigned kCodePages[] = {0, 936, 1252, 932, 65001};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitBaseDll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  Kv::SetAppCodePage(kCodePages[input.Pick(std::size(kCodePages))]);
  const CString path = Wide(scratch.Write("list.txt", input.Rest()));

  KvStrListFile file;
  KV_FUZZ_CHECK(file.Open(path) == 1);
  CStringArray rows, reference;
  KV_FUZZ_CHECK(file.GetAllRow(rows) == 1);
  KV_FUZZ_CHECK(CBiaoWJ::Read(path, reference) == 1);
  KV_FUZZ_CHECK(rows.GetSize() == reference.GetSize());
  const int count = file.GetRowCount();
  KV_FUZZ_CHECK(count == rows.GetSize());
  for (int i = 0; i < count; ++i) {
    KvStrList row;
    KV_FUZZ_CHECK(file.GetRowAt(i, row) == 1);
    KV_FUZZ_CHECK(row.Data() == reference.GetAt(i));
    const int items = row.GetCount();
    for (int k = -1; k <= items && k < 32; ++k) {
      const CString item = row.GetStrAt(k);
      row.GetIntAt(k);
      row.GetDoubleAt(k);
      // A sub-list reads again as a list of its own.
      if (item.GetLength() > 0 && item[0] == _T('(')) KvStrList(item).GetCount();
    }
  }
  KvStrList untouched(_T("x"));
  KV_FUZZ_CHECK(file.GetRowAt(count, untouched) == 0);
  KV_FUZZ_CHECK(untouched.Data() == CString(_T("x")));
  KV_FUZZ_CHECK(file.Close() == 1);
  KV_FUZZ_CHECK(file.GetRowCount() == count);
  Kv::SetAppCodePage(0);
  return 0;
}
