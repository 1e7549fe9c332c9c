#pragma once
// The desktop's own choosers for files, folders and colours, through zenity when it is on the
// path. zenity is started through the argv spawn, never a shell: the title, the start path and
// each filter are one argument each, so no text of a caller's (a drawing's name, a translated
// title) can change what runs. The answer is what zenity prints on its standard output, without
// its line end; exit status 0 is a choice, 1 is cancel, anything else (or no zenity) a failure.
// These are plain functions: the caller decides when to use them and what stands in without.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/GdiTypes.h"

enum class ZenityOutcome { kChosen, kCancelled, kFailed };

struct ZenityAnswer {
  ZenityOutcome outcome = ZenityOutcome::kFailed;
  std::string text;  // the chosen path or colour as zenity printed it
  int status = -1;   // zenity's exit status; -1 when it could not be started
};

// A file to open or save. Texts and paths are UTF-8.
struct ZenityFileChoice {
  bool save = false;
  std::string title;
  // The file (or, ending with "/", the folder) the chooser starts at; empty: zenity's own.
  std::string start;
  // "name|pattern;pattern|...||" as the file dialog takes it; each pair becomes one filter.
  std::string filter;
  bool confirmOverwrite = false;
};

// True when an executable zenity is found in PATH.
bool ZenityOnPath();

// zenity's argument vectors (the program name first).
std::vector<std::string> ZenityFileArguments(const ZenityFileChoice& choice);
std::vector<std::string> ZenityFolderArguments(const std::string& title, const std::string& start);
std::vector<std::string> ZenityColourArguments(const std::string& title, COLORREF initial);

// Runs zenity with the arguments and reads its answer.
ZenityAnswer RunZenity(const std::vector<std::string>& arguments);

ZenityAnswer ZenityChooseFile(const ZenityFileChoice& choice);
ZenityAnswer ZenityChooseFolder(const std::string& title, const std::string& start);
// A chosen colour is also given in colour; an answer that is no colour is a failure.
ZenityAnswer ZenityChooseColour(const std::string& title, COLORREF initial, COLORREF* colour);

// "rgb(r,g,b)", "rgba(r,g,b,a)" (the alpha is not kept) or "#rrggbb"; false for anything else.
bool ZenityParseColour(std::string_view text, COLORREF* colour);
