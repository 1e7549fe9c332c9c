#pragma once
// The registered application table (the names extended data is stored under) between the kit
// database and the QyDb database: only the names travel. Reading keeps the kit handles when
// the conversion keeps handles; writing adds each kit record under its QyDb record's handle.
// "ACAD" is never written: the kit database keeps its own record of that name, and a name the
// kit table holds already keeps that record.
class KvOptDatabase;

class KvOptRegAppTable {
 public:
  explicit KvOptRegAppTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptRegAppTable() = default;

  // False when the QyDb table cannot be opened for write.
  bool Od2Qy();
  // False when the QyDb table cannot be opened for read.
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};
