#include "drawcore/control/KvTzConvertedLoad.h"

#include <rapidjson/document.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "base/core/KvFilePath.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvXRefDefBlock.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/COcxDoc.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"

namespace {

void Refused(const char* why, const std::string& path) {
  OutputDebugStringA(("TArch result not loaded: " + std::string(why) + ": " + path).c_str());
}

// Only a digest names the converted drawing: no separator, no dot, nothing outside the
// folder.
bool IsDigest(const std::string& text) {
  if (text.size() != 32) return false;
  for (const char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The digest the path file names; empty when there is none to load.
std::string DigestOfPathFile(const std::string& pathFile) {
  const std::string content = KvT::getFileData(CString(pathFile.c_str()));
  if (content.empty()) return std::string();
  rapidjson::Document json;
  json.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(
      content.data(), content.size());
  if (json.HasParseError()) {
    Refused("the path file is not JSON", pathFile);
    return std::string();
  }
  if (!json.IsObject()) {
    Refused("the path file holds no object", pathFile);
    return std::string();
  }
  const auto member = json.FindMember("filemd5");
  if (member == json.MemberEnd() || !member->value.IsString()) return std::string();
  const std::string digest(member->value.GetString(), member->value.GetStringLength());
  if (!IsDigest(digest)) {
    Refused("the path file names no digest", pathFile);
    return std::string();
  }
  return digest;
}

bool Readable(const CString& path) {
  auto scratch = std::make_unique<QyDbDatabase>(true, true);
  return scratch->readDwgFile(path.GetString()) == Qycore::eOk;
}

}  // namespace

void LoadTzConvertedResult(COcxDoc& document) {
  CString& pending = document.PendingTzFile();
  if (pending.IsEmpty()) return;
  const CString name = pending;
  pending.Empty();
  // The drawing-file module names the path file by the digest of the path in code page 936,
  // whatever the ANSI code page is.
  const std::string md5 =
      KvT::getMd5(WinWideToMultiByte(std::wstring_view(name.GetString(), name.GetLength()), 936));
  const CStringA folder = Kv::GetKvTzTmpFileDir();
  const std::string pathFile = std::string(folder.GetString()) + "/kvtzpath_" + md5 + ".json";
  if (!PathFileExistsA(pathFile.c_str())) return;
  const std::string digest = DigestOfPathFile(pathFile);
  if (digest.empty()) return;
  const std::string resultPath = WinTempFolder() + "kvtz_" + digest + ".result";
  const CString result(resultPath.c_str());
  // A missing or empty result loads nothing; its size says so without reading it.
  std::error_code unreadable;
  if (std::filesystem::file_size(resultPath, unreadable) == 0 || unreadable) return;
  QyDbDatabase* database = document.GetDatabase();
  if (database == nullptr) return;
  if (!Readable(result)) {
    Refused("the reader refused the converted drawing", resultPath);
    return;
  }
  const QyDbObjectId block = Kv::addNewXRefDefBlock(database, result, KvT::CreateGUID());
  if (block.isNull()) return;
  auto* reference = new QyDbBlockReference(QyGePoint3d(0, 0, 0), block);
  if (KplDbgUtils::addToCurrentSpaceAndClose(reference, database) != Qycore::eOk) delete reference;
  database->imp()->SetModifyed(false);
}
