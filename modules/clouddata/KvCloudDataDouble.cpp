// A stand-in for the cloud-data program, for the tests of the cloud upload only. It reads its
// one argument as the desktop program enciphers it (a record of two 4-byte little-endian
// lengths and the enciphered blocks, in hexadecimal digits), deciphers it with the key setting
// of the desktop program's section, writes a few progress records under HKEY_CURRENT_USER
// "Software\\KvCADCloud" and prints its JSON answer. It converts nothing: it only looks whether
// the source file is there and writes two small display-data files into the output folder.
//
// Test controls, all optional, through the environment:
//   KV_CLOUDDATA_RECORD   a file the deciphered parameter text is appended to (then a line end);
//   KV_CLOUDDATA_ANSWER   a text printed as the whole answer instead of the usual one;
//   KV_CLOUDDATA_STEP_MS  milliseconds to wait after each progress record (default 0).
// Exit codes: 0 an answer was printed, 2 the argument could not be deciphered.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "drawcore/network/KvDesText.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"

namespace {

// The same setting and default as the desktop program's.
const wchar_t* const kSection = L"_CadShellEntity";
const wchar_t* const kKeyValue = L"KvCloudDataKey";
const wchar_t* const kDefaultKey = L"KvCData";

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

int32_t ReadLittleEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
      (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24));
}

// The deciphered parameter text; false for anything not made as the program makes it.
bool Decipher(const std::string& hex, std::string& text) {
  if (hex.size() < 16 || hex.size() % 2 != 0) return false;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  const int32_t plain = ReadLittleEndian(bytes, 0);
  const int32_t stored = ReadLittleEndian(bytes, 4);
  if (plain < 1 || stored != KvDesText::StoredLength(plain) ||
      static_cast<size_t>(stored) != bytes.size() - 8) {
    return false;
  }
  const CString key(WinGetProfileString(kSection, kKeyValue, kDefaultKey).c_str());
  uint8_t block[8];
  if (!KvDesText::MakeKeyBlock(key, 7, block)) return false;
  KvDesText::DecipherBlocks(block, bytes.data() + 8, KvDesText::BlockCount(plain));
  text.assign(reinterpret_cast<const char*>(bytes.data() + 8), static_cast<size_t>(plain));
  return true;
}

std::string Member(const rapidjson::Document& document, const char* key) {
  const auto found = document.FindMember(key);
  if (found == document.MemberEnd() || !found->value.IsString()) return std::string();
  return std::string(found->value.GetString(), found->value.GetStringLength());
}

void WriteProgress(const std::string& statusKey, const std::string& message, int total, int done) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("msg");
  writer.String(message.c_str());
  writer.Key("allProgess");
  writer.Int(total);
  writer.Key("currentProgress");
  writer.Int(done);
  writer.EndObject();
  const std::wstring value =
      WinMultiByteToWide(std::string_view(buffer.GetString(), buffer.GetSize()), CP_UTF8);
  const std::wstring name = WinMultiByteToWide(statusKey, CP_UTF8);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\KvCADCloud", 0, nullptr, 0, KEY_WRITE, nullptr,
                      &key, nullptr) != 0) {
    return;
  }
  RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  const char* wait = std::getenv("KV_CLOUDDATA_STEP_MS");
  if (wait != nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(wait)));
}

void PrintFailure(int code, const char* message) {
  std::printf("{\"code\":%d,\"message\":\"%s\"}", code, message);
}

int Convert(const std::string& parameters) {
  // The parameters come in the ANSI code page; the answer goes out in UTF-8.
  const std::string utf8 = WinWideToMultiByte(WinMultiByteToWide(parameters, CP_ACP), CP_UTF8);
  rapidjson::Document document;
  document.Parse(utf8.c_str());
  if (document.HasParseError() || !document.IsObject()) {
    PrintFailure(11, "参数格式错误");
    return 0;
  }
  const std::string statusKey = Member(document, "statusKey");
  const std::filesystem::path source = std::filesystem::path(Member(document, "srcpath"));
  std::string name = Member(document, "newname");
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) {
    PrintFailure(12, "图纸文件不存在");
    return 0;
  }
  WriteProgress(statusKey, "正在读取图纸", -1, -1);
  if (name.size() > 4) name.resize(name.size() - 4);
  const std::filesystem::path folder = std::filesystem::path(Member(document, "outpath"));
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("code");
  writer.Int(0);
  writer.Key("names");
  writer.StartArray();
  for (int i = 0; i < 2; ++i) {
    WriteProgress(statusKey, "正在生成显示数据", 2, i);
    const std::filesystem::path file = folder / (name + "_" + std::to_string(i) + ".kvb");
    std::ofstream(file, std::ios::binary)
        << "display data " << i << " of " << std::filesystem::file_size(source, error) << "\n";
    writer.String(file.string().c_str());
  }
  writer.EndArray();
  writer.Key("DToLMat");
  writer.String("1,0,0,0,1,0,0,0,1");
  writer.Key("LToWMat");
  writer.String("1,0,0,0,1,0,0,0,1");
  writer.EndObject();
  std::fwrite(buffer.GetString(), 1, buffer.GetSize(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string parameters;
  if (argc != 2 || !Decipher(argv[1], parameters)) {
    PrintFailure(10, "参数无法读取");
    return 2;
  }
  if (const char* record = std::getenv("KV_CLOUDDATA_RECORD")) {
    std::ofstream(record, std::ios::binary | std::ios::app) << parameters << "\n";
  }
  if (const char* answer = std::getenv("KV_CLOUDDATA_ANSWER")) {
    std::fputs(answer, stdout);
    return 0;
  }
  return Convert(parameters);
}
