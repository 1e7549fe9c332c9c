/*
 * Starts the database folder first, then the draw slice over it.
 */
#include "cadapi/draw/tests/DrawTestStart.h"

#include "cadapi/draw/KvDrawSlice.h"

void KvTestStart::Draw() {
  Database();
  KvStart::Start(KvDrawSlice());
}
