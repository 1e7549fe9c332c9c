#include "cadshell/cloud/KvCloudDataProgram.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "cadshell/cloud/CDesWriteFile.h"
#include "cadshell/cloud/RunProcessAndReadOutput.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/network/KvDesCipher.h"
#include "drawcore/network/KvDesText.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

namespace {

std::mutex& ProgramLock() {
  static std::mutex lock;
  return lock;
}

std::string& ProgramOverride() {
  static std::string path;
  return path;
}

void AppendLittleEndian(CDesWriteFile& file, int32_t value) {
  const auto word = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                            static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
  file.Write(bytes, 4);
}

void WriteText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* key,
               const std::string& value) {
  writer.Key(key);
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// The helper's old form: its quotes around the object and its single backslashes.
std::string OldFormToJson(const std::string& answer) {
  std::string text;
  text.reserve(answer.size() + 16);
  for (const char ch : answer) {
    text += ch;
    if (ch == '\\') text += '\\';
  }
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && text[begin] == '"') ++begin;
  while (end > begin && text[end - 1] == '"') --end;
  return text.substr(begin, end - begin);
}

}  // namespace

namespace KvCloudData {

CString DefaultKey() {
  // Kept in three pieces so that the value does not stand in the program as one text.
  static const char kFirst[4] = {'K', 'v', 'C', 'D'};
  static const char kSecond[2] = {'a', 't'};
  static const char kThird[1] = {'a'};
  std::string key(kFirst, 4);
  key.append(kSecond, 2);
  key.append(kThird, 1);
  return CString(key.c_str());
}

CString GetKey() {
  return CString(WinGetProfileString(kSection, kKeyValue, DefaultKey().GetString()).c_str());
}

CStringA MakeParameters(const Parameters& parameters) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  WriteText(writer, "srcpath", parameters.srcpath);
  WriteText(writer, "outpath", parameters.outpath);
  WriteText(writer, "newname", parameters.newname);
  writer.Key("kvw");
  writer.Bool(parameters.kvw);
  WriteText(writer, "statusKey", parameters.statusKey);
  writer.Key("outlayout");
  writer.Bool(false);
  writer.EndObject();
  // Escaped while UTF-8, then turned into the ANSI code page: a lead byte followed by a byte
  // that reads as a backslash stays one character.
  const std::wstring wide =
      WinMultiByteToWide(std::string_view(buffer.GetString(), buffer.GetSize()), CP_UTF8);
  const std::string ansi = WinWideToMultiByte(wide, CP_ACP);
  return CStringA(ansi.c_str(), static_cast<int>(ansi.size()));
}

std::string ProgramPath() {
  {
    std::lock_guard<std::mutex> guard(ProgramLock());
    if (!ProgramOverride().empty()) return ProgramOverride();
  }
  CString folder = KvDraw::GetOcxAppPath();
  std::string path = WinWideToMultiByte(folder.GetString(), CP_UTF8);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + "clouddata";
}

void SetProgramPath(const std::string& path) {
  std::lock_guard<std::mutex> guard(ProgramLock());
  ProgramOverride() = path;
}

bool ReadAnswer(const std::string& answer, rapidjson::Document& document) {
  document.Parse(answer.data(), answer.size());
  if (!document.HasParseError()) return true;
  const std::string old = OldFormToJson(answer);
  document.Parse(old.data(), old.size());
  return !document.HasParseError();
}

}  // namespace KvCloudData

bool EncryptParamToHex(const CStringA& text, CStringA& out) {
  if (text.IsEmpty()) return false;
  out.Empty();
  const int plainLength = text.GetLength();
  if (plainLength >= KvCloudData::kBufferBytes) return false;
  uint8_t key[8];
  if (!KvDesText::MakeKeyBlock(KvCloudData::GetKey(), 7, key)) return false;

  // The stored length is counted, never found by looking for zero bytes after the blocks: an
  // enciphered block may itself hold such a run.
  const int storedLength = KvDesText::StoredLength(plainLength);
  std::vector<uint8_t> buffer(static_cast<size_t>(storedLength), 0);
  std::memcpy(buffer.data(), text.GetString(), static_cast<size_t>(plainLength));
  // A cipher state of this call alone: the control's own texts never share it.
  KvDesCipher cipher;
  cipher.DesSetSubKeys(key);
  for (int b = 0; b < KvDesText::BlockCount(plainLength); ++b) {
    cipher.DesEncryptBlock(buffer.data() + 8 * b, buffer.data() + 8 * b);
  }

  CDesWriteFile file;
  AppendLittleEndian(file, plainLength);
  AppendLittleEndian(file, storedLength);
  file.Write(buffer.data(), storedLength);
  const std::string digits = KvDesText::ToHex(file.GetData(), file.GetLength());
  out = CStringA(digits.c_str(), static_cast<int>(digits.size()));
  return !out.IsEmpty();
}

CStringA RunCloudDataProgram(const CStringA& parameters) {
  CStringA hex;
  if (!EncryptParamToHex(parameters, hex)) return CStringA();
  KvRunProcessRequest request;
  request.arguments = std::string(hex.GetString(), static_cast<size_t>(hex.GetLength()));
  request.programPath = KvCloudData::ProgramPath();
  const std::string output = RunProcessAndReadOutput(request);
  return CStringA(output.data(), static_cast<int>(output.size()));
}
