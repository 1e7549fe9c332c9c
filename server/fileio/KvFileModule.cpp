/*
 * Keeps the one shared state that the section objects reach through Current(); each setter
 * overwrites all six fields, so nothing of an earlier save or read stays behind.
 */
#include "server/fileio/KvFileModule.h"

namespace KvFileModule {

KvFileModuleState& Current() {
  static KvFileModuleState state;
  return state;
}

void SetForWrite(KvStream* stream, KvFileWrite* writer, QyDbDatabase* database,
                 QyDbDatabaseImp* databaseImp, QyDb::QyDbKvEntityFileVersion fileVersion) {
  KvFileModuleState& state = Current();
  state.stream = stream;
  state.writer = writer;
  // With no reader set, KvFileQyDbObject::Read returns eInvalidInput.
  state.reader = nullptr;
  state.database = database;
  state.databaseImp = databaseImp;
  state.entityFileVersion = fileVersion;
}

void SetForRead(KvStream* stream, KvFileRead* reader, QyDbDatabase* database,
                QyDbDatabaseImp* databaseImp, QyDb::QyDbKvEntityFileVersion fileVersion) {
  KvFileModuleState& state = Current();
  state.stream = stream;
  // A writer left from an earlier save is dropped here.
  state.writer = nullptr;
  state.reader = reader;
  state.database = database;
  state.databaseImp = databaseImp;
  state.entityFileVersion = fileVersion;
}

}  // namespace KvFileModule
