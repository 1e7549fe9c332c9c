#pragma once
// The line property that graph units of one display share: a resolved colour, line weight and
// layer state. A colour or weight that follows a layer (or an enclosing block reference) is
// kept by reference to the layer's display cell, so that its value in force is read when the
// units are written, and thousands of units point at one record. The property manager of a
// display hands out one record per distinct content and keeps every record until the display
// is released.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>

struct QyDbIdRecord;

namespace Kv {

struct stuLineGraphProperty {
  uint32_t color = 0xFFFFFF;  // 0x00RRGGBB, the top byte cleared
  int32_t lineWeight = 0;     // 0 or more
  QyDbIdRecord* layer = nullptr;
  int32_t colorByReference = 0;
  int32_t lineWeightByReference = 0;
  const uint32_t* colorCell = nullptr;      // the colour in force when by reference
  const int32_t* lineWeightCell = nullptr;  // the weight in force when by reference
  const int32_t* layerOnCell = nullptr;     // 1 on, 0 off; null: on
  uint8_t visible = 1;
  const uint8_t* dimmingCell = nullptr;  // 255 minus the brightness; null: 0

  // The values in force now.
  uint32_t ColorInForce() const {
    return (colorByReference != 0 && colorCell != nullptr ? *colorCell : color) & 0xFFFFFFu;
  }
  int32_t LineWeightInForce() const {
    const int32_t w =
        lineWeightByReference != 0 && lineWeightCell != nullptr ? *lineWeightCell : lineWeight;
    return w < 0 ? 0 : w;
  }
  bool IsLayerOn() const { return layerOnCell == nullptr || *layerOnCell != 0; }
  uint8_t DimmingInForce() const { return dimmingCell != nullptr ? *dimmingCell : 0; }

  bool operator<(const stuLineGraphProperty& o) const;
  bool operator==(const stuLineGraphProperty& o) const;
};

}  // namespace Kv

class GraphUnitPropertyManage {
 public:
  GraphUnitPropertyManage() = default;
  GraphUnitPropertyManage(const GraphUnitPropertyManage&) = delete;
  GraphUnitPropertyManage& operator=(const GraphUnitPropertyManage&) = delete;

  // The shared record equal to `property`; it lives as long as this manager.
  const Kv::stuLineGraphProperty* GetLineGraphProperty(const Kv::stuLineGraphProperty& property);
  size_t Count() const;

  // The manager of a display handle, made on first use; never null.
  static GraphUnitPropertyManage* ForDisplay(void* displayHandle);
  // Drops a display's manager and its records: the display's graph units must be gone.
  static void ReleaseDisplay(void* displayHandle);

 private:
  mutable std::mutex m_lock;
  // Set nodes never move, so the records handed out stay put.
  std::set<Kv::stuLineGraphProperty> m_records;
};
