/*
 * Runs data through an OpenSSL digest context and gives the result as hexadecimal text. GetMD5
 * feeds a local object piece by piece through Update and ends with Final. A context that could not
 * be set up is kept as null, which makes Update do nothing and Final return an empty string.
 */
#include "cadshell/cloud/CMD5Checksum.h"

#include <openssl/evp.h>

#include "platform/win/CFile.h"
#include "platform/win/CFileException.h"

namespace {

// The piece size the digest reads a file in.
constexpr UINT kPieceBytes = 1024;

}  // namespace

struct CMD5Checksum::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  State() { Restart(); }
  ~State() { EVP_MD_CTX_free(context); }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  void Restart() {
    if (context != nullptr && EVP_DigestInit_ex(context, EVP_md5(), nullptr) != 1) {
      EVP_MD_CTX_free(context);
      context = nullptr;
    }
  }
};

CMD5Checksum::CMD5Checksum() : m_state(std::make_unique<State>()) {}

CMD5Checksum::~CMD5Checksum() = default;

void CMD5Checksum::Update(const void* data, size_t count) {
  if (m_state->context != nullptr && count > 0) EVP_DigestUpdate(m_state->context, data, count);
}

CString CMD5Checksum::Final() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  CString text;
  if (m_state->context != nullptr && EVP_DigestFinal_ex(m_state->context, digest, &length) == 1) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    for (unsigned int i = 0; i < length; ++i) {
      // High half first: the byte 0xA7 gives "A7".
      text += kDigits[digest[i] >> 4];
      text += kDigits[digest[i] & 15];
    }
  }
  // A finished context takes no more data until it is initialised again, so this runs on failure
  // as well.
  m_state->Restart();
  return text;
}

CString CMD5Checksum::GetMD5(const CString& path) {
  CFile file;
  if (path.IsEmpty() ||
      !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
    return CString();
  CMD5Checksum checksum;
  unsigned char piece[kPieceBytes];
  try {
    for (;;) {
      const UINT n = file.Read(piece, kPieceBytes);
      // Zero bytes mean the end of the file. An empty file therefore gives the digest of no data,
      // not an empty string.
      if (n == 0) break;
      checksum.Update(piece, n);
    }
  } catch (CFileException*) {
    // The caller decides about a file that went bad under the read; the handle goes first.
    file.Abort();
    throw;
  }
  file.Close();
  return checksum.Final();
}
