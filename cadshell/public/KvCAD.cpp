#include "cadshell/public/KvCAD.h"

#include <cstdio>
#include <random>
#include <string>

#include "cadshell/public/IKvKvCADPublic.h"
#include "cadshell/public/KvCADPublic.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"

COcxDlg* KvCAD::getCurrentKvDraw() {
  IKvKvCADPublic* host = KvCADPublic::getInstance()->GetPublic();
  return host != nullptr ? host->GetCurrentKvDraw() : nullptr;
}

void KvCAD::GetAllKvDraw(std::vector<COcxDlg*>& controls) {
  if (IKvKvCADPublic* host = KvCADPublic::getInstance()->GetPublic()) host->GetAllKvDraw(controls);
}

CStringA KvCAD::CStringToUtf8(const CString& text) {
  return CStringA(WinWideToMultiByte(text.GetString(), CP_UTF8).c_str());
}

CStringA KvCAD::CStringToAnsi(const CString& text) {
  return CStringA(WinWideToMultiByte(text.GetString(), CP_ACP).c_str());
}

CStringA KvCAD::CreateGUID() {
  std::random_device source;
  unsigned char bytes[16];
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source() & 0xFF);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  char text[40];
  std::snprintf(text, sizeof text,
                "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return CStringA(text);
}

CStringA KvCAD::GetTempPathW() {
  char folder[4096];
  const DWORD n = ::GetTempPathA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) return CStringA();
  std::string path(folder, n);
  if (path.back() != '/') path += '/';
  return CStringA(path.c_str());
}
