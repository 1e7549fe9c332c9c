#pragma once
// Dictionary trees between the kit database and the QyDbDatabase: nested dictionaries,
// extension records and spatial filters, each dictionary with its hard-ownership setting and
// merge style, and entries naming entities. Objects of other classes are not carried. The
// objects the records' data refer to and the entities the entries name are set once everything
// is converted (KvOptLastReplaceId); until then the data name what has the same handle
// already. Every object copied is recorded in the converter's object map. Reading keeps the kit
// handles when the converter keeps handles and reads extension records only with read-content bit
// 0x200; writing merges into kit entries of the same key (dictionaries merged, records replaced,
// filters left as they are). Trees nested deeper than kMaxDepth levels are cut there. A
// filter's own extension dictionary goes with it both ways, and an inverted clip kept in its
// record (KvInvertedClipRecord) is read as inverted and written back as it was read.
#include "dwgbridge/sdk/OdDbDictionary.h"

class KvOptDatabase;
class QyDbDictionary;

namespace KvDictionary {
// The read-content bit that brings extension records of copied dictionaries.
constexpr uint32_t kReadRecords = 0x200;
// The dictionary levels copied below the one given; deeper levels are skipped with a line to
// the debugger output.
constexpr int kMaxDepth = 32;
}  // namespace KvDictionary

// Copies the kit dictionary tree into the QyDb dictionary (open for writing). True.
bool DictionaryOd2Qy(KvOptDatabase* converter, QyDbDictionary* qyDict, OdDbDictionary* odDict,
                     int depth = 0);
// Copies the QyDb dictionary tree into the kit dictionary (open for writing). True.
bool DictionaryQy2Od(KvOptDatabase* converter, QyDbDictionary* qyDict, OdDbDictionary* odDict,
                     int depth = 0);
// A QyDb dictionary's merge style as the kit's: the QyDb number may come from any file, and one
// beyond the kit's enumeration is the kit's default.
OdDb::DuplicateRecordCloning MergeStyleQy2Od(int32_t style);
