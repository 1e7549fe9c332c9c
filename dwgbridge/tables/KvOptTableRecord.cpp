/*
 * Makes a unique text to stand in for a record name, from the base library's GUID or, on the
 * server family, from random bytes.
 */
#include "dwgbridge/tables/KvOptTableRecord.h"

#include <cstdio>
#include <random>

#include "base/core/KvFilePath.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/KvFamily.h"

OdString KvOptGuidName() {
  if constexpr (!kv::kServerFamily) {
    return KvOdText::FromCString(CString(KvT::CreateGUID()));
  } else {
    // The server family's base library makes no GUIDs: a random (version 4) one in the same
    // form, 36 upper-case characters.
    std::random_device device;
    unsigned char b[16];
    for (unsigned char& byte : b) byte = static_cast<unsigned char>(device() & 0xFF);
    // Sets the version and variant bits: 0xA7 becomes 0x47 here, and 0x3C becomes 0xBC below.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // Room for 36 characters and the terminating zero.
    char text[40];
    std::snprintf(text, sizeof text,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return OdString(text);
  }
}
