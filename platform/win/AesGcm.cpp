#include "platform/win/AesGcm.h"

#include <openssl/evp.h>

bool AesGcm256(bool seal, const unsigned char* key, const unsigned char* nonce,
               const unsigned char* associated, size_t associatedLength, const unsigned char* in,
               size_t length, unsigned char* out, unsigned char* tag) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  if (context == nullptr) return false;
  int written = 0;
  bool ok = EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, seal) == 1 &&
            EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kAesGcmNonceSize),
                                nullptr) == 1 &&
            EVP_CipherInit_ex(context, nullptr, nullptr, key, nonce, seal) == 1 &&
            EVP_CipherUpdate(context, nullptr, &written, associated,
                             static_cast<int>(associatedLength)) == 1 &&
            EVP_CipherUpdate(context, out, &written, in, static_cast<int>(length)) == 1;
  if (ok && !seal)
    ok = EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kAesGcmTagSize),
                             tag) == 1;
  int last = 0;
  if (ok) ok = EVP_CipherFinal_ex(context, out + written, &last) == 1;
  if (ok && seal)
    ok = EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kAesGcmTagSize),
                             tag) == 1;
  EVP_CIPHER_CTX_free(context);
  return ok;
}
