#pragma once
// What the internet classes share on the transfer library: text conversion, the session's
// times and the options every transfer gets (peers always verified, no signals). Internal to
// this folder.
#include <curl/curl.h>

#include <string>

#include "platform/win/CString.h"

struct NetTimes {
  long connectMs = 0;   // 0: the library's own
  long sendMs = 0;      // the longest stall of a send; 0: kDefaultStallMs
  long receiveMs = 0;   // the longest stall of a receive; 0: kDefaultStallMs
  bool direct = false;  // true: no proxy, whatever the system's setting
};

constexpr long kDefaultStallMs = 60000;

// The text as UTF-8, the form the library takes addresses, names and paths in.
std::string NetUtf8(const CString& text);
// Options every transfer of a session gets.
void NetApplySession(CURL* curl, const NetTimes& times, const std::string& agent,
                     char* errorBuffer);
// Throws the internet exception for a failed transfer, with the library's text.
[[noreturn]] void NetThrowTransfer(CURLcode code, const char* errorBuffer);
