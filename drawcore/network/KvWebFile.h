#pragma once
// Files named by web addresses ("http://", "https://", "ftp://"), fetched to local files
// before the control reads them, and the FTP account used for "ftp://" addresses.
#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"

// Whether the text holds "http://", "ftp://" or "https://" once lower-cased.
bool KvIsWebAddress(const CString& text);

// A new, empty file of the temporary folder, made for the caller alone: the year, month, day,
// minute and second, then "-1", "-2", ... and, when given, "." and the extension. Empty when
// no such file could be made.
CString MakeWebTempFileName(const CString& extension = CString());

// Fetches the address into the local path, replacing it only once the whole file has arrived.
// "ftp://" addresses use the account of KvNetInitFtp. False, with the reason in the message when
// one is given, when nothing was written.
bool DownloadWebFileToLocal(const CString& address, const CString& localPath, bool progress,
                            CString* message = nullptr);

// The FTP account for "ftp://" addresses. The password is kept for the transfers only: it is
// never handed back nor logged.
void KvNetInitFtp(const CString& server, const CString& user, const CString& password,
                  INTERNET_PORT port);
void KvNetGetFtp(CString& server, CString& user, INTERNET_PORT& port);

// The path to read for a path or address: the path itself when it is no web address (isTemp
// false), else a new temporary download (isTemp true), or empty when the download failed.
CString GetWebFile(const CString& pathOrAddress, bool& isTemp);

// Fetches the address (its scheme written in lower case) into the local path, or into a new
// temporary name when that is empty. False for any other text or a failed download.
bool DownloadIfWebPath(const CString& address, const CString& localPath, bool progress);
