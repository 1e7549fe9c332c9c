#pragma once
// The control's DES block cipher, on bit arrays of one byte per bit. The tables, the key
// schedule and the sixteen rounds are those of the DES standard; the control's own form
// departs from it in three points of bit handling, each a switch here so that the standard form
// (every switch off) can be checked against other DES programs:
// - the bits of a byte are taken least significant first, for key, input and output alike;
// - an S-box value is written least significant bit first;
// - the halves are not swapped after the last round.
// Enciphered texts of the control and of its conversion service use all three.
//
// A cipher holds its subkey table and its work areas: a run of DesSetSubKeys and blocks must not
// interleave with another run on the same object. Callers give each run its own object.
#include <cstdint>

class KvDesCipher {
 public:
  struct Deviations {
    bool leastSignificantBitFirst = true;
    bool sboxValueLeastSignificantFirst = true;
    bool halvesUnswapped = true;
  };
  // The control's form: every deviation on.
  KvDesCipher() = default;
  explicit KvDesCipher(const Deviations& deviations) : m_deviations(deviations) {}
  // The standard's form: every deviation off.
  static Deviations Standard() { return Deviations{false, false, false}; }

  // Fills the subkey table from an 8-byte key block.
  void DesSetSubKeys(const uint8_t key[8]);
  // One 8-byte block into another (the same block may be both), with the subkeys last set.
  void DesEncryptBlock(uint8_t out[8], const uint8_t in[8]);
  void DesDecryptBlock(uint8_t out[8], const uint8_t in[8]);
  // Replaces a 32-bit half with its round value under a 48-bit subkey.
  void DesRoundFunction(uint8_t half[32], const uint8_t subKey[48]);
  // Packs a 64-bit array into 8 bytes, and back, in the bit order of the switches.
  void BitToByte(uint8_t out[8], const uint8_t bits[64]) const;
  void ByteToBit(uint8_t bits[64], const uint8_t in[8]) const;

 private:
  // Applies IP, runs the rounds forwards or backwards and applies IP's inverse.
  void RunBlock(uint8_t out[8], const uint8_t in[8], bool decipher);

  Deviations m_deviations;
  uint8_t m_subKeys[16][48] = {};
  uint8_t m_block[64] = {};
  uint8_t m_halves[64] = {};
  uint8_t m_expanded[48] = {};
  uint8_t m_sboxOut[32] = {};
  uint8_t m_saved[32] = {};
};
