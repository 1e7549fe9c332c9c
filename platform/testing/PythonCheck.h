#pragma once
// Outside checks through Debian's Python (/usr/bin/python3, which has the checking packages;
// the python3 first on PATH may not): whether a module is there, and a command's output.
#include <string>

namespace kvtest {

// Whether /usr/bin/python3 imports the module; asked once per module and program.
bool HavePythonModule(const std::string& module);
inline bool HaveEzdxf() { return HavePythonModule("ezdxf"); }

// The standard output of a shell command; empty when it cannot run or exits non-zero.
std::string CommandOutput(const std::string& command);

}  // namespace kvtest
