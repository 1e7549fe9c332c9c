#pragma once
// Runs a small script of Debian's Python on bytes the test hands it, so that packets and texts
// are read by a reader that shares no code with the writer. The script reads the bytes from the
// file named by its first argument and prints its verdict; the file is removed afterwards.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace webtest {

inline std::string RunPython(const std::string& script, const std::string& bytes,
                             const std::string& arguments = "") {
  char dataName[] = "/tmp/webscene-check-XXXXXX";
  const int fd = mkstemp(dataName);
  if (fd < 0) return "mkstemp failed";
  close(fd);
  {
    std::ofstream out(dataName, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::string scriptName = std::string(dataName) + ".py";
  {
    std::ofstream out(scriptName);
    out << script;
  }
  const std::string command =
      "/usr/bin/python3 " + scriptName + " " + std::string(dataName) + " " + arguments + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> chunk;
    size_t n = 0;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) output.append(chunk.data(), n);
    pclose(pipe);
  }
  std::remove(dataName);
  std::remove(scriptName.c_str());
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

inline std::string Bytes(const void* data, size_t size) {
  return std::string(static_cast<const char*>(data), size);
}

// The script that inflates a gzip stream as a browser would and prints the hexadecimal of the
// bytes it gives.
inline const char* kInflateToHex =
    "import sys, zlib\n"
    "data = open(sys.argv[1], 'rb').read()\n"
    "d = zlib.decompressobj(31)\n"
    "out = d.decompress(data) + d.flush()\n"
    "if not d.eof or d.unused_data: print('not one whole gzip stream')\n"
    "else: print(out.hex())\n";

inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

}  // namespace webtest
