#pragma once
// AES-256-GCM through OpenSSL, for the sealed forms of this system: a 32-byte key, a 12-byte
// nonce and a 16-byte tag. The associated bytes are authenticated but not enciphered.
#include <cstddef>

constexpr size_t kAesGcmKeySize = 32;
constexpr size_t kAesGcmNonceSize = 12;
constexpr size_t kAesGcmTagSize = 16;

// Seals (writing the tag) or opens (checking the tag) the length bytes of in into out, which
// may be in itself. False when the cipher fails or, on opening, the tag does not match.
bool AesGcm256(bool seal, const unsigned char* key, const unsigned char* nonce,
               const unsigned char* associated, size_t associatedLength, const unsigned char* in,
               size_t length, unsigned char* out, unsigned char* tag);
