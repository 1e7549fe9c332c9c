#pragma once
// The viewport table (the tiled model-space views, the current one "*Active") between the kit
// and the QyDb database. The read copies every view property the QyDb record has; the write
// copies the view itself (centre, size, direction, clip distances, twist, snap, grid, UCS) and
// leaves the kit record's corners, perspective, clip switches and lighting as they were. The
// twist has opposite signs on the two sides.
class KvOptDatabase;

class KvOptViewportTable {
 public:
  explicit KvOptViewportTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptViewportTable() = default;

  // False when the QyDb table cannot be opened for write; a kit table that cannot be opened
  // is reported ("KvOptViewportTable::Od2Qy error") and copies nothing.
  bool Od2Qy();
  // False when the QyDb table cannot be opened for read. A name the kit refuses becomes a
  // GUID; a name holding "*" that the kit lacks becomes "*U"; a failure while the properties
  // are copied costs that record only.
  bool Qy2Od();

 private:
  KvOptDatabase* m_converter;
};
