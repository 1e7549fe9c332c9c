#pragma once
// The linetype table between the kit database and the QyDb database: the description, the
// pattern length, the scaled-to-fit flag and every dash, with the text or shape a dash draws
// and that drawing's text style through the text style maps. Runs after the text styles and
// before the layers and dimension styles, which refer to linetypes through its maps.
class KvOptDatabase;

class KvOptLineTypeTable {
 public:
  explicit KvOptLineTypeTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptLineTypeTable() = default;

  // False when the QyDb table cannot be opened for write. A new QyDb linetype joins its table
  // only with its whole pattern.
  bool Od2Qy();
  // False when the QyDb table cannot be opened for read. A pattern of one dash is written as a
  // continuous line; a name with "*" or one the kit refuses is replaced by a GUID text.
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};
