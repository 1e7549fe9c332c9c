#pragma once
// What the packets need of the drawing server and the object index, behind small functions:
// the server's own database (the sketch) decides the sketch flag of a packet, and an id index
// leads to the database that holds its object.
#include <cstdint>

class QyDbDatabase;

namespace RqServerLink {

// The drawing server's database, or null while no drawing server runs.
QyDbDatabase* ServerDatabase();
// Puts another source in place of the drawing server (tests that run no server); null goes
// back to the server.
void SetServerDatabaseSource(QyDbDatabase* (*source)());

// The database holding the object the index names; null when it names none.
QyDbDatabase* ObjectDatabase(uint32_t idIndex);
// 1 when the index names an object of the server's own database, else 0.
uint32_t SketchFlag(uint32_t idIndex);
// The id index of the database's zero layer; 0 without a database.
uint32_t ZeroLayerIndex(QyDbDatabase* database);
// The id index of the object a 64-bit handle names in the database; 0 when none.
uint32_t HandleToIdIndex(QyDbDatabase* database, uint64_t handle);

}  // namespace RqServerLink
