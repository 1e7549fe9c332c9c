#pragma once
// Proxy entities of the kit: the entity of an application that is not loaded, kept as the file
// gives it. It draws the graphics the application stored with it (the binary primitive stream
// of OdGiProxyGraphics) and keeps its class data unread. The application's class is the entry
// of the file's CLASSES section that its class number (91) names, counted from 500; names set
// on the proxy itself take the place of that entry's. The file gives the graphics' size (92,
// 160 from R2013) and the entity data's size in bits (93) before their chunks (310); a size
// beyond the data left and chunks beyond their size are refused.
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_PROXYENTITY_FIELDS(F, B, S, H)                                                \
  S("AcDbProxyEntity")                                                                     \
  F(90, Int32, int32_t, proxyEntityClassId, setProxyEntityClassId, 498, false)             \
  F(91, Int32, int32_t, applicationEntityClassId, setApplicationEntityClassId, 500, false) \
  H()                                                                                      \
  F(95, Int32, int32_t, drawingFormat, setDrawingFormat, 0, true)                          \
  F(70, Int16, int16_t, originalDataFormat, setOriginalDataFormat, 0, true)
class OdDbProxyEntity : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbProxyEntity)
  ODDB_DECLARE_FIELDS(ODDB_PROXYENTITY_FIELDS)
 public:
  // The C++ class name and the DXF name of the application's class; empty when neither the
  // proxy nor the file's class entry gives one.
  OdString originalClassName() const;
  OdString originalDxfName() const;
  void setOriginalClassName(const OdString& name) { m_className = name; }
  void setOriginalDxfName(const OdString& name) { m_dxfName = name; }

  const std::vector<uint8_t>& graphicsData() const { return m_graphics; }
  void setGraphicsData(std::vector<uint8_t> data) { m_graphics = std::move(data); }
  const std::vector<uint8_t>& entityData() const { return m_data; }
  // The entity data's length in bits (at most eight times its bytes).
  uint32_t entityDataBits() const { return m_dataBits; }

  // Draws the stored graphics; true.
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;

 protected:
  friend struct OdDbProxyEntityCodec;
  OdString m_className, m_dxfName;
  std::vector<uint8_t> m_graphics, m_data;
  uint32_t m_dataBits = 0;
  // While reading: which of the two binary parts the chunks belong to, and its declared size.
  std::vector<uint8_t>* m_reading = nullptr;
  std::size_t m_declared = 0;
  // The object references of the entity data (330 to 360), as the file gives them.
  std::vector<std::pair<int, std::string>> m_references;
};

using OdDbProxyEntityPtr = OdSmartPtr<OdDbProxyEntity>;
