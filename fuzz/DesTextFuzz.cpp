// The control's enciphered texts under any input: a text read back is its own text or the
// empty text and never longer than a record can hold, a record is read only when its lengths
// fit its bytes, and what is written reads back to the text's ANSI form; the conversion
// service's parameters have the record's size.
#include <string>

#include "drawcore/network/CDesReadFileTmp.h"
#include "drawcore/network/CDesWriteFileTmp.h"
#include "drawcore/network/KvServerDesWriteFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/win/CodePage.h"

namespace {

CString Wide(const std::string& bytes, UINT codePage) {
  const std::wstring wide = WinMultiByteToWide(bytes, codePage);
  return CString(wide.c_str(), static_cast<int>(wide.size()));
}

bool IsFramed(const CString& text) {
  const int n = text.GetLength();
  return n >= 4 && text.Left(2) == L"{<" && text.Right(2) == L">}";
}

void ReadAnyText(const std::string& bytes) {
  const CString text = Wide(bytes, CP_UTF8);
  const CString read = CDesReadFileTmp::DecryptFromHex(text);
  if (!IsFramed(text)) {
    KV_FUZZ_CHECK(read == text);
  } else {
    KV_FUZZ_CHECK(read.GetLength() <= 248);
  }
}

void ReadRecord(const std::string& record) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex = "{<";
  for (unsigned char ch : record) {
    hex += kDigits[ch >> 4];
    hex += kDigits[ch & 15];
  }
  hex += ">}";
  const CString read = CDesReadFileTmp::DecryptFromHex(CString(hex.c_str()));
  if (read.IsEmpty()) return;
  const auto n = static_cast<unsigned char>(record[0]);
  const auto stored = static_cast<unsigned char>(record[1]);
  KV_FUZZ_CHECK(n >= 1 && n < stored && 8 * ((n + 7) / 8) <= stored);
  KV_FUZZ_CHECK(record.size() >= 2u + stored);
}

void WriteText(const std::string& bytes) {
  const CString text = Wide(bytes, CP_ACP);
  const CString written = CDesWriteFileTmp::EncryptToHex(text);
  const std::string ansi =
      WinWideToMultiByte(std::wstring_view(text.GetString(), text.GetLength()), CP_ACP);
  if (ansi.empty() || ansi.size() > 248 || text.GetLength() > 1024) {
    KV_FUZZ_CHECK(written.IsEmpty());
    return;
  }
  KV_FUZZ_CHECK(written.GetLength() ==
                static_cast<int>(4 + 2 * (2 + 8 * ((ansi.size() + 7) / 8) + 2)));
  KV_FUZZ_CHECK(CDesReadFileTmp::DecryptFromHex(written) == Wide(ansi, CP_ACP));
}

void WriteParameters(const std::string& bytes) {
  CStringA out;
  const bool written = KvServerDesWriteFile::EncryptToHex(
      CStringA(bytes.data(), static_cast<int>(bytes.size())), out);
  KV_FUZZ_CHECK(written == !bytes.empty());
  if (written)
    KV_FUZZ_CHECK(out.GetLength() == static_cast<int>(2 * (8 + 8 * ((bytes.size() + 7) / 8) + 2)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const size_t mode = input.Pick(4);
  const std::string rest = input.Rest();
  switch (mode) {
    case 0:
      ReadAnyText(rest);
      break;
    case 1:
      ReadRecord(rest);
      break;
    case 2:
      WriteText(rest);
      break;
    default:
      WriteParameters(rest);
      break;
  }
  return 0;
}
