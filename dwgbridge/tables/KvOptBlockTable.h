#pragma once
// The block table records of a drawing in both directions. Every record is made first and
// every pair kept open in the converter, so that the entity step later finds each block,
// whichever comes first in the drawing.
class KvOptDatabase;
class OdDbDatabase;
class OdDbObjectId;
class QyDbBlockTableRecord;

class KvOptBlockTable {
 public:
  explicit KvOptBlockTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptBlockTable() = default;

  // Kit records to QyDb: records of a name the QyDb table holds are emptied and reused.
  bool Od2Qy();
  // QyDb records to the kit: model and paper spaces and named blocks find the kit's record of
  // their name, anonymous blocks become new "*U" records, external references new reference
  // definitions.
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};

// A new external reference definition in the kit database for a QyDb reference block.
OdDbObjectId TransferXRefToDWGdirect(OdDbDatabase* odDb, QyDbBlockTableRecord* record);
