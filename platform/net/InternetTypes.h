#pragma once
// The numbers that callers of the internet classes pass: ports, session options, request flags,
// verbs and the kinds of answer data. Their values are this layer's own; only the names follow
// the classes they stand in for.
#include "platform/win/WinTypes.h"

using INTERNET_PORT = WORD;

constexpr INTERNET_PORT INTERNET_INVALID_PORT_NUMBER = 0;
constexpr INTERNET_PORT INTERNET_DEFAULT_FTP_PORT = 21;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

// How a session reaches the network: through the system's proxy setting or directly.
constexpr DWORD PRE_CONFIG_INTERNET_ACCESS = 0;
constexpr DWORD INTERNET_OPEN_TYPE_DIRECT = 1;

// Session options (milliseconds, or a count for the retries).
constexpr DWORD INTERNET_OPTION_CONNECT_TIMEOUT = 1;
constexpr DWORD INTERNET_OPTION_CONNECT_RETRIES = 2;
constexpr DWORD INTERNET_OPTION_CONNECT_BACKOFF = 3;
constexpr DWORD INTERNET_OPTION_SEND_TIMEOUT = 4;
constexpr DWORD INTERNET_OPTION_RECEIVE_TIMEOUT = 5;

// Request and connection flags.
constexpr DWORD INTERNET_FLAG_RELOAD = 0x1;
constexpr DWORD INTERNET_FLAG_NO_CACHE_WRITE = 0x2;
constexpr DWORD INTERNET_FLAG_KEEP_CONNECTION = 0x4;
constexpr DWORD INTERNET_FLAG_SECURE = 0x8;
constexpr DWORD INTERNET_FLAG_PASSIVE = 0x10;
// Asked for with a secure request; certificates are checked in full whether or not it is given.
constexpr DWORD INTERNET_FLAG_IGNORE_CERT_NONE = 0x20;

constexpr DWORD FTP_TRANSFER_TYPE_BINARY = 0x2;

enum : int { HTTP_VERB_POST = 0, HTTP_VERB_GET = 1 };

// What QueryInfo reads from an answer.
constexpr DWORD HTTP_QUERY_CONTENT_LENGTH = 1;
constexpr DWORD HTTP_QUERY_STATUS_CODE = 2;
constexpr DWORD HTTP_QUERY_FLAG_NUMBER = 0x100;

// How AddRequestHeaders treats a header of the same name.
constexpr DWORD HTTP_ADDREQ_FLAG_ADD = 0x1;
constexpr DWORD HTTP_ADDREQ_FLAG_ADD_IF_NEW = 0x2;

constexpr DWORD HTTP_STATUS_OK = 200;
// Returned by QueryInfoStatusCode callers when no answer came.
constexpr DWORD HTTP_STATUS_FAILED = 0;
