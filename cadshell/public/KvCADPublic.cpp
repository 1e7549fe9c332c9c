#include "cadshell/public/KvCADPublic.h"

KvCADPublic* KvCADPublic::getInstance() {
  static KvCADPublic instance;
  return &instance;
}
