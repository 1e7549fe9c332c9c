/*
 * Hands the service call on to a free function through one shared instance.
 */
#include "drawcore/output/KvOutputImageInsertion.h"

#include "drawcore/output/KvInsertImageCommand.h"

KvOutputImageInsertion& KvOutputImageInsertion::Get() {
  static KvOutputImageInsertion service;
  return service;
}

// Without the leading :: the method would call itself.
void KvOutputImageInsertion::InsertImageCommand() { ::InsertImageCommand(); }
