#pragma once
// The batch print dialog's settings kept for one document between a frame viewing and the
// dialog's next run, which then takes them instead of the profile's values.
#include <cstdint>

#include "platform/win/CString.h"

class NewBatchPrintData {
 public:
  NewBatchPrintData() = default;
  NewBatchPrintData(const NewBatchPrintData&) = default;
  NewBatchPrintData& operator=(const NewBatchPrintData&) = default;
  virtual ~NewBatchPrintData() = default;

  // 0 closed polylines on a layer, 1 block references, 2 loose lines.
  std::int32_t frameStyle = 0;
  // 0 print, 1 PDF, 2 DWG.
  std::int32_t outputType = 0;
  std::int32_t boldPrint = 0;
  std::int32_t blackWhite = 0;
  CString layerName;
  CString blockName;
  std::int32_t autoPdfHeight = 0;
  // The PDF sheet's fields as typed.
  CString pdfWidthText = L"2610";
  CString pdfHeightText = L"3912";
  // Set by the frame viewing; cleared once the next dialog run has taken the values.
  bool pending = false;
};
