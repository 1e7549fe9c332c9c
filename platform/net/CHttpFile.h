#pragma once
// One HTTP request and its answer. The body is written between SendRequestEx, which fixes its
// total length, and EndRequest, which sends the request and takes in the answer; only then are
// the status, the length and the answer's bytes known. https always verifies the peer and its
// name; plain http goes only where the program's address rule allows. The answer of a GET is
// taken in as it is read, a little ahead of the reader, so that a file of any size passes
// through; other answers are taken in whole.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"

class CHttpConnection;

class CHttpFile {
 public:
  CHttpFile(CHttpConnection* connection, int verb, const CString& address);
  virtual ~CHttpFile();
  CHttpFile(const CHttpFile&) = delete;
  CHttpFile& operator=(const CHttpFile&) = delete;

  // Adds "Name: value" lines (CR LF between them). With HTTP_ADDREQ_FLAG_ADD_IF_NEW a header
  // whose name is already present is left out. False when nothing could be added.
  BOOL AddRequestHeaders(LPCTSTR headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW,
                         int length = -1);
  // Starts a request whose body has exactly totalLength bytes. Throws CInternetException* when
  // the address may not be used.
  BOOL SendRequestEx(DWORD totalLength, DWORD flags = 0, DWORD_PTR context = 1);
  // Adds body bytes; throws CInternetException* past the announced length.
  void Write(const void* data, UINT count);
  // Sends the request and reads the answer (of a GET: up to the end of its head). Throws
  // CInternetException* when the body is shorter than announced or the transfer fails.
  BOOL EndRequest(DWORD flags = 0, void* buffersOut = nullptr, DWORD_PTR context = 1);
  // A GET or a body-less request in one step (as SendRequestEx(0) and EndRequest).
  BOOL SendRequest();

  BOOL QueryInfoStatusCode(DWORD& status) const;
  // HTTP_QUERY_CONTENT_LENGTH or HTTP_QUERY_STATUS_CODE as a number; false when the answer did
  // not give it.
  BOOL QueryInfo(DWORD level, DWORD& value) const;
  // The bytes of the answer taken in and not read yet.
  DWORD GetLength() const;
  // Copies up to count bytes of the answer, fewer only at its end (0 there). Throws
  // CInternetException* when the answer of a GET breaks off before its end.
  UINT Read(void* buffer, UINT count);
  virtual void Close();

  const CString& GetAddress() const { return m_address; }

  // The most bytes an answer taken in whole may have; a longer one fails the transfer.
  static constexpr size_t kMostAnswerBytes = size_t{256} << 20;
  // How far the answer of a GET is taken in ahead of its reader.
  static constexpr size_t kReadAheadBytes = size_t{1} << 20;

 private:
  struct Stream;
  void StartStream();
  // Moves the stream on once; false once it has ended.
  bool Pump();
  void EndStream();

  CHttpConnection* m_connection;
  int m_verb;
  CString m_address;
  std::vector<std::string> m_headers;
  std::string m_body;
  size_t m_total = 0;
  bool m_started = false;
  bool m_done = false;
  long m_status = 0;
  long long m_length = -1;
  std::string m_answer;
  size_t m_read = 0;
  std::unique_ptr<Stream> m_stream;
};
