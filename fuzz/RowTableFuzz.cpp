// Row table files: any file reads without harm in each application code page, every row reads
// as a text list, and rows written back read back the same.
#include <cstdio>
#include <string>

#include "base/core/CBiaoWJ.h"
#include "base/core/CStrList.h"
#include "base/core/KvBaseDll.h"
#include "fuzz/FuzzSupport.h"

namespace {

CString Wide(const std::string& narrow) {
  const std::wstring wide(narrow.begin(), narrow.end());
  return CString(wide.c_str(), static_cast<int>(wide.size()));
}

const unsigned kCodePages[] = {0, 936, 1252, 932, 949, 950, 65001};

// Writes the rows, all at once or row by row (taking turns by the number of rows); 1 when every
// row was written.
int WriteRows(const CString& path, CStringArray& rows) {
  if (rows.GetSize() % 2 == 0) return CBiaoWJ::Write(path, rows, 1);
  CBiaoWJ table;
  if (table.Create(path, 1) != 1) return 0;
  int result = 1;
  for (INT_PTR i = 0; i < rows.GetSize() && result == 1; ++i)
    result = table.WriteRow(rows.GetAt(i));
  table.Close();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitBaseDll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  Kv::SetAppCodePage(kCodePages[input.Pick(std::size(kCodePages))]);
  const CString path = Wide(scratch.Write("rows.txt", input.Rest()));

  CBiaoWJ table;
  KV_FUZZ_CHECK(table.Open(path) == 1);
  const int count = table.GetRowCount();
  for (int i = 0; i < count; ++i) {
    CStrList row;
    KV_FUZZ_CHECK(table.GetRowAt(i, row) == 1);
    const int items = row.GetCount();
    for (int k = 0; k < items && k < 32; ++k) {
      row.GetStrAt(k);
      row.GetIntAt(k);
      row.GetDoubleAt(k);
    }
  }
  CStrList none;
  KV_FUZZ_CHECK(table.GetRowAt(count, none) == 0);

  // Rows are written without their trailing blanks; a row left empty is no row. A short file
  // stays short in every code page, so no line is cut on the way back.
  CStringArray rows, expected;
  table.GetAllRow(rows);
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    CString row = rows.GetAt(i);
    row.TrimRight();
    if (!row.IsEmpty()) expected.Add(row);
  }
  const std::string copyPath = scratch.File("copy.txt");
  std::remove(copyPath.c_str());
  if (size < 1300 && WriteRows(Wide(copyPath), rows) == 1) {
    CStringArray back;
    KV_FUZZ_CHECK(CBiaoWJ::Read(Wide(copyPath), back) == 1);
    KV_FUZZ_CHECK(back.GetSize() == expected.GetSize());
    for (INT_PTR i = 0; i < back.GetSize(); ++i) KV_FUZZ_CHECK(back.GetAt(i) == expected.GetAt(i));
  }
  Kv::SetAppCodePage(0);
  return 0;
}
