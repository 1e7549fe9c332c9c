#pragma once
// A drawing built in code for the container's tests: three layers (one with its own linetype),
// lines in model space, a block with two references, a text, a material and an extension
// record in the named objects dictionary, and extended data on a line that names another line.
// What it keeps of the source lets a test check a database read back from it.
#include <cstdint>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"

class QyDbDatabase;

namespace KvFileTestDrawing {

struct Built {
  int lines = 0;
  uint64_t highestHandle = 0;
  uint64_t firstLine = 0;
  uint64_t secondLine = 0;
  uint64_t thirdLine = 0;
  uint64_t lastLine = 0;
  uint64_t text = 0;
  uint64_t references[2] = {0, 0};
  uint64_t block = 0;
  uint64_t walls = 0;
};

Built Build(QyDbDatabase* database, int lines = 1000);
// The inner object stream of the database: its plain save.
Qycore::ErrorStatus WriteInner(QyDbDatabase* database, const std::string& path);
// Checks (with GoogleTest) that the database holds what `built` describes.
void ExpectSame(const Built& built, QyDbDatabase* database);
int ModelSpaceCount(QyDbDatabase* database);
bool HasLayer(QyDbDatabase* database, const char* name);
uint64_t HandleValue(const QyDbHandle& handle);
QyDbObjectId IdOf(QyDbDatabase* database, uint64_t handle);

}  // namespace KvFileTestDrawing
