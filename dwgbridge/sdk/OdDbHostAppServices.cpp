#include "dwgbridge/sdk/OdDbHostAppServices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FilePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return text.size() >= n && OdCodePage::asciiLower(text.substr(text.size() - n)) == suffix;
}

}  // namespace

OdStreamBufPtr ExSystemServices::createFile(const OdString& path, bool forWrite) {
  return OdFileStream::open(path.utf8(), forWrite);
}

bool ExSystemServices::accessFile(const OdString& path, bool forWrite) {
  return ::access(path.utf8().c_str(), forWrite ? W_OK : R_OK) == 0;
}

OdString OdDbHostAppServices::findFile(const OdString& fileName, OdDbDatabase*,
                                       OdDbBaseHostAppServices::FindFileHint hint) {
  std::string name = fileName.utf8();
  if (name.empty()) return OdString();
  for (char& c : name)
    if (c == '\\') c = '/';
  const bool font = hint == OdDbBaseHostAppServices::kFontFile ||
                    hint == OdDbBaseHostAppServices::kCompiledShapeFile;
  if (font && FilePart(name).find('.') == std::string::npos) name += ".shx";
  if (IsFile(name)) return OdString(name);
  const std::string part = FilePart(name);
  for (const std::string& folder : m_searchFolders) {
    const std::string candidate = Join(folder, part);
    if (IsFile(candidate)) return OdString(candidate);
  }
  return OdString();
}

void OdDbHostAppServices::warning(const OdString& message) { m_warnings.push_back(message.utf8()); }

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool defaults) {
  return OdDbDatabasePtr(new OdDbDatabase(this, defaults));
}

OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& path, bool allowCPConversion,
                                              bool partialLoad, int, const OdString& password) {
  const std::string p = path.utf8();
  if (EndsWithNoCase(p, ".dwg"))
    throw OdError(eFileFormatUnavailable, "DWG format unavailable: " + p);
  OdStreamBufPtr file = OdFileStream::open(p, false);
  try {
    return readFile(file.get(), allowCPConversion, partialLoad, password);
  } catch (const OdError& e) {
    if (e.detail().find(p) != std::string::npos) throw;
    throw OdError(e.code(), e.detail() + " (" + p + ")");
  }
}

OdDbDatabasePtr OdDbHostAppServices::readFile(OdStreamBuf* stream, bool, bool, const OdString&) {
  if (!stream) throw OdError(eInvalidInput, "null stream");
  const std::string data = stream->readRest();
  // DWG files start with the version text "AC10…". DXF is read in either form, text or binary.
  if (data.size() >= 6 && data.compare(0, 4, "AC10") == 0 && data[4] >= '0' && data[4] <= '9')
    throw OdError(eFileFormatUnavailable, "DWG format unavailable");
  OdDbDatabasePtr db(new OdDbDatabase(this, false));
  db->readDxf(data.data(), data.size());
  return db;
}
