#pragma once
// The state that the section objects of one save or read share: the stream, the writer or
// reader context, the database and the entity file version new filers get. One set for the
// whole module and no lock: saves and reads of a process must not overlap.
#include "cadapi/runtime/QyDbTypes.h"

class KvStream;
class KvFileWrite;
class KvFileRead;
class QyDbDatabase;
class QyDbDatabaseImp;

struct KvFileModuleState {
  KvStream* stream = nullptr;
  KvFileWrite* writer = nullptr;
  KvFileRead* reader = nullptr;
  QyDbDatabase* database = nullptr;
  QyDbDatabaseImp* databaseImp = nullptr;
  QyDb::QyDbKvEntityFileVersion entityFileVersion = 1;
};

namespace KvFileModule {
// The module's one state.
KvFileModuleState& Current();
// Makes the state current for a save (no reader context) or for a read (no writer context).
void SetForWrite(KvStream* stream, KvFileWrite* writer, QyDbDatabase* database,
                 QyDbDatabaseImp* databaseImp, QyDb::QyDbKvEntityFileVersion fileVersion);
void SetForRead(KvStream* stream, KvFileRead* reader, QyDbDatabase* database,
                QyDbDatabaseImp* databaseImp, QyDb::QyDbKvEntityFileVersion fileVersion);
}  // namespace KvFileModule
