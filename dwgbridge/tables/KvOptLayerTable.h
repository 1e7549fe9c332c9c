#pragma once
// The layer table between the kit database and the QyDb database: frozen, off, locked, colour,
// linetype (through the linetype maps, after the linetype table), line weight, plottable,
// frozen in new viewports, plot style name, description and hidden, both ways.
class KvOptDatabase;

class KvOptLayerTable {
 public:
  explicit KvOptLayerTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptLayerTable() = default;

  // False when the QyDb table cannot be opened for write. A layer that fails is named on the
  // debugger output and to the converter's messages, and the walk goes on with the next one:
  // the read continues with every other layer.
  bool Od2Qy();
  // False when the QyDb table cannot be opened for read. A name the kit refuses is replaced by
  // a GUID text.
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};
