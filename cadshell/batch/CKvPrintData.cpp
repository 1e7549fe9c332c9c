#include "cadshell/batch/CKvPrintData.h"

#include "drawcore/output/KvPrintManage.h"

namespace {

KvCADBatch::CKvPrintData* g_holder = nullptr;

}  // namespace

namespace KvCADBatch {

CKvPrintData::CKvPrintData() {
  if (g_holder == nullptr) g_holder = this;
}

CKvPrintData::~CKvPrintData() {
  if (g_holder == this) g_holder = nullptr;
}

CKvPrintData& CKvPrintData::Instance() {
  if (g_holder == nullptr) g_holder = new CKvPrintData();
  return *g_holder;
}

HDC CKvPrintData::CreatePrinterDC() const { return ::CreatePrinterDC(m_hDevNames, m_hDevMode); }

}  // namespace KvCADBatch
