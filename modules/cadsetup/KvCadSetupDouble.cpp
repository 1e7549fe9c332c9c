// A stand-in for the setup program that an update downloads: it installs nothing. It appends its
// argument vector, one argument a line after a line "argc=N", to the file named by
// KV_CADSETUP_RECORD, so that a test sees that it was started and with what.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* record = std::getenv("KV_CADSETUP_RECORD");
  if (record == nullptr || *record == '\0') return 2;
  std::FILE* file = std::fopen(record, "a");
  if (file == nullptr) return 3;
  std::fprintf(file, "argc=%d\n", argc);
  for (int i = 0; i < argc; ++i) std::fprintf(file, "%s\n", argv[i]);
  return std::fclose(file) == 0 ? 0 : 4;
}
