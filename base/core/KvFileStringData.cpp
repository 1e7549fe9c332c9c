#include "base/core/KvFileStringData.h"

#include <string>

#include "platform/win/CFile.h"

namespace {

int HexValue(TCHAR c) {
  if (c >= _T('0') && c <= _T('9')) return c - _T('0');
  if (c >= _T('A') && c <= _T('F')) return c - _T('A') + 10;
  if (c >= _T('a') && c <= _T('f')) return c - _T('a') + 10;
  return -1;
}

}  // namespace

bool KvFileStringData::FileToString(CString path, CString& hex) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return false;
  std::string bytes;
  try {
    const ULONGLONG length = file.GetLength();
    bytes.resize(static_cast<size_t>(length));
    size_t done = 0;
    while (done < bytes.size()) {
      const size_t want = bytes.size() - done < 0x40000000u ? bytes.size() - done : 0x40000000u;
      const UINT n = file.Read(bytes.data() + done, static_cast<UINT>(want));
      if (n == 0) break;
      done += n;
    }
    bytes.resize(done);
  } catch (CFileException* e) {
    e->Delete();
    file.Abort();
    return false;
  }
  file.Abort();
  static const TCHAR kDigits[] = _T("0123456789ABCDEF");
  std::basic_string<TCHAR> text;
  text.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  hex = CString(text.c_str(), static_cast<int>(text.size()));
  return true;
}

bool KvFileStringData::StringToFile(CString hex, CString path) {
  const int n = hex.GetLength();
  if (n == 0 || n % 2 != 0) return false;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(n / 2));
  for (int i = 0; i < n; i += 2) {
    const int hi = HexValue(hex[i]);
    const int lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return false;
  try {
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    file.Abort();
    return false;
  }
  return true;
}

bool KvFileStringData::FileToVectorString(CString path, int chunkLength,
                                          std::vector<CString>& chunks) {
  if (chunkLength <= 0) return false;
  CString hex;
  if (!FileToString(path, hex)) return false;
  for (int at = 0; at < hex.GetLength(); at += chunkLength)
    chunks.push_back(hex.Mid(at, chunkLength));
  return true;
}

bool KvFileStringData::VectorStringToFile(const std::vector<CString>& chunks, CString path) {
  CString hex;
  for (const CString& c : chunks) hex += c;
  return StringToFile(hex, path);
}
