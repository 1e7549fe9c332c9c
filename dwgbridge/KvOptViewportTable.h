#pragma once
// The viewport table (the tiled model-space views, the current one "*Active") between the kit and
// the QyDb database. Until its conversion is written it converts nothing and answers true, so the
// conversion order around it runs as it will.
class KvOptDatabase;

class KvOptViewportTable {
 public:
  explicit KvOptViewportTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptViewportTable() = default;

  bool Od2Qy();
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};
