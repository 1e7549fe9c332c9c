/*
 * Converts between UTF-8 and the ANSI code page by two routes: the Ansi functions call KvTextCodec
 * directly, while the Local ones go through the platform protocol and give an empty text without
 * one. KvPlatformImp's LocaleToUtf8 leads back to AnsiToUtf8 here.
 */
#include "platform/server/KvStringConvert.h"

#include "platform/server/KvPlatformData.h"
#include "platform/server/KvTextCodec.h"

std::string KvStringConvert::AnsiToUtf8(const std::string& text) {
  // Only a pointer is passed, so text after an embedded zero byte is not converted.
  return KvTextCodec::Recode(text.c_str(), CP_ACP, CP_UTF8);
}

std::string KvStringConvert::Utf8ToAnsi(const std::string& text) {
  return KvTextCodec::Recode(text.c_str(), CP_UTF8, CP_ACP);
}

std::string KvStringConvert::KvStringToUtf8(const KvStringA& text) { return AnsiToUtf8(text); }

KvStringA KvStringConvert::Utf8ToKvString(const std::string& text) {
  return KvStringA(Utf8ToAnsi(text));
}

KvStringA KvStringConvert::AnsiToKvString(const std::string& text) { return KvStringA(text); }

std::string KvStringConvert::KvStringToAnsi(const KvStringA& text) { return std::string(text); }

std::string KvStringConvert::LocalToUtf8(const KvStringA& text) {
  KvPlatformProtocol* protocol = KvPlatformData::Protocol();
  return protocol != nullptr ? protocol->LocaleToUtf8(text) : std::string();
}

KvStringA KvStringConvert::Utf8ToLocal(const std::string& text) {
  KvPlatformProtocol* protocol = KvPlatformData::Protocol();
  return protocol != nullptr ? KvStringA(protocol->Utf8ToLocale(text)) : KvStringA();
}
