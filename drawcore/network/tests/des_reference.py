#!/usr/bin/python3
"""An independent reference of the control's enciphered texts, for its tests.

Written from the description of the cipher, not from the C++ code: the DES tables as the
standard gives them, bits of a byte least significant first, S-box values written least
significant bit first, and no swap of the halves after the last round.

Each input line is one request; each output line is its answer:
  text KEYHEX PLAINHEX       -> the enciphered text "{<...>}" (stored length: whole blocks + 2)
  scan KEYHEX PLAINHEX       -> the same record, its stored length found by the end scan (the
                                first j >= 4 with three zero bytes at j-2, j-1, j), modulo 256
  server KEYHEX PLAINHEX     -> the conversion service's hexadecimal parameters
  block KEYHEX BLOCKHEX      -> one enciphered block
PLAINHEX are the bytes of the text (the ANSI form, or the bytes as they are for "server").
"""
import sys

IP = [58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
      62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
      57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
      61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7]
IP_INV = [40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
          38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
          36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
          34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9, 49, 17, 57, 25]
E = [32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
     16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1]
P = [16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
     2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25]
PC1 = [57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
       10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
       63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
       14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4]
PC2 = [14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
       41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32]
SHIFTS = [1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1]
S = [
    [14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13],
    [15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9],
    [10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12],
    [7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14],
    [2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3],
    [12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13],
    [4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12],
    [13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11],
]


def to_bits(data):
    # Bit i is bit (i mod 8) of byte (i div 8), least significant first.
    return [(data[i // 8] >> (i % 8)) & 1 for i in range(64)]


def to_bytes(bits):
    return bytes(sum(bits[8 * b + k] << k for k in range(8)) for b in range(8))


def permute(bits, table):
    return [bits[k - 1] for k in table]


def subkeys(key):
    cd = permute(to_bits(key), PC1)
    c, d = cd[:28], cd[28:]
    keys = []
    for shift in SHIFTS:
        c = c[shift:] + c[:shift]
        d = d[shift:] + d[:shift]
        keys.append(permute(c + d, PC2))
    return keys


def round_function(half, subkey):
    x = [a ^ b for a, b in zip(permute(half, E), subkey)]
    out = []
    for j in range(8):
        b = x[6 * j:6 * j + 6]
        row = 2 * b[0] + b[5]
        column = 8 * b[1] + 4 * b[2] + 2 * b[3] + b[4]
        v = S[j][16 * row + column]
        out += [(v >> k) & 1 for k in range(4)]  # least significant bit first
    return permute(out, P)


def encipher_block(keys, block):
    bits = permute(to_bits(block), IP)
    left, right = bits[:32], bits[32:]
    for i in range(16):
        left, right = right, [a ^ b for a, b in zip(left, round_function(right, keys[i]))]
    return to_bytes(permute(left + right, IP_INV))  # halves not swapped


def encipher_buffer(key, plain, size):
    keys = subkeys(key)
    buf = bytearray(size)
    buf[:len(plain)] = plain
    for b in range((len(plain) + 7) // 8):
        buf[8 * b:8 * b + 8] = encipher_block(keys, bytes(buf[8 * b:8 * b + 8]))
    return buf


def end_scan(buf):
    for j in range(4, len(buf)):
        if buf[j - 2] == 0 and buf[j - 1] == 0 and buf[j] == 0:
            return j
    return len(buf)


def text_key(key):
    return key[:2] + bytes(6)


def server_key(key):
    return key[:7] + bytes(1)


def answer(kind, key, data):
    n = len(data)
    whole = 8 * ((n + 7) // 8) + 2
    if kind == "block":
        return encipher_block(subkeys(key), data).hex().upper()
    if kind == "server":
        buf = encipher_buffer(server_key(key), data, max(25600, whole))
        record = n.to_bytes(4, "little") + whole.to_bytes(4, "little") + bytes(buf[:whole])
        return record.hex().upper()
    buf = encipher_buffer(text_key(key), data, 2048)
    stored = whole if kind == "text" else end_scan(buf)
    record = bytes([n % 256, stored % 256]) + bytes(buf[:stored % 256])
    return "{<" + record.hex().upper() + ">}"


def main():
    for line in sys.stdin:
        parts = line.split()
        if not parts:
            continue
        data = bytes.fromhex(parts[2]) if len(parts) > 2 else b""
        print(answer(parts[0], bytes.fromhex(parts[1]), data))


if __name__ == "__main__":
    main()
