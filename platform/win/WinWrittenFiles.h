#pragma once
// The files this program wrote: the only files the shell's open hands to another program, so
// that a name from outside (a drawing's text, a web page) never makes the desktop open a file
// the program did not make itself. Files made or opened for writing through the file calls
// are noted by them; a writer of its own (a PDF or image surface) notes its file once written.
#include <cstddef>
#include <string>
#include <string_view>

// Notes a written file (a path of the file system's form, relative to the current folder or
// absolute). A path that does not exist is not noted.
void WinNoteWrittenFile(std::string_view nativePath);
// True when the existing file at the path (links resolved) was noted.
bool WinWasWrittenFile(std::string_view nativePath);
// Forgets every noted file (tests).
void WinForgetWrittenFiles();
// The record keeps the files written last, this many.
constexpr size_t kWinWrittenFilesKept = 4096;
