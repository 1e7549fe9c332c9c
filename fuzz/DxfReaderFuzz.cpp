// The drawing SDK stand-in's DXF reader: the input is a DXF file, text or binary. Whatever reads
// (also a file cut short, which is read up to where it was cut) writes itself out, and that
// output reads back whole, without a word of a cut; after one such pass the output no longer
// changes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dwgbridge/sdk/OdDbHostAppServices.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

OdDbDatabasePtr Read(ExHostAppServices& services, const void* data, size_t size) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(data, size);
  stream->seek(0);
  return services.readFile(stream.get());
}

std::string Write(OdDbDatabase* db, int version) {
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, version);
  return std::string(out->data().begin(), out->data().end());
}

bool HeardOfACut(const ExHostAppServices& services) {
  for (const std::string& warning : services.warnings())
    if (warning.find("cut short") != std::string::npos) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ExHostAppServices services;
  OdDbDatabasePtr db;
  try {
    db = Read(services, data, size);
  } catch (const OdError&) {
    return 0;  // refused: the reader's answer to a malformed file
  }
  for (int version : {23, 31}) {
    const std::string first = Write(db.get(), version);
    ExHostAppServices rereads;
    OdDbDatabasePtr again;
    try {
      again = Read(rereads, first.data(), first.size());
    } catch (const OdError&) {
      Check(false);  // what the writer wrote must read back
    }
    const std::string second = Write(again.get(), version);
    OdDbDatabasePtr third = Read(rereads, second.data(), second.size());
    Check(Write(third.get(), version) == second);
    Check(!HeardOfACut(rereads));  // the writer writes whole files
  }
  return 0;
}
