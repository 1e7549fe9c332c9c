/*
 * Builds zenity's argument lists, runs it as a child process and turns its exit status and output
 * into an outcome. Each chooser builds its arguments from the caller's choice and passes them to
 * RunZenity, which decides between chosen, cancelled and failed. The colour chooser goes one step
 * further and parses the text, so a chosen answer can still become a failure there. No state is
 * kept between calls.
 */
#include "platform/present/ZenityChooser.h"

#include <cctype>
#include <charconv>

#include "platform/win/Debug.h"
#include "platform/win/WinChildProcess.h"

namespace {

// The result is a view into the caller's text, not a copy. The casts matter for UTF-8: isspace is
// undefined for a negative char.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// Keeps empty parts, so n separators give n + 1 parts: "a||" gives "a", "" and "", and an empty
// text gives one empty part. The parts are views and must not outlive the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// One filter of the file dialog's "name|patterns" as zenity's "name | pattern pattern": the
// dialog separates patterns with ";", zenity with spaces; "*.*" means every file, which is "*"
// for zenity (its "*.*" would leave out names without a dot).
std::string FilterArgument(std::string_view name, std::string_view patterns) {
  std::string zenityPatterns;
  for (std::string_view pattern : Split(patterns, ';')) {
    pattern = Trim(pattern);
    if (pattern.empty()) continue;
    if (!zenityPatterns.empty()) zenityPatterns += ' ';
    zenityPatterns += pattern == "*.*" ? std::string_view("*") : pattern;
  }
  // Without a usable pattern there is no filter; AddFilters skips the empty result.
  if (zenityPatterns.empty()) return {};
  std::string label(Trim(name));
  if (label.empty()) label = zenityPatterns;
  // "Images" with "*.png; *.jpg" becomes "--file-filter=Images | *.png *.jpg".
  return "--file-filter=" + label + " | " + zenityPatterns;
}

// "Text|*.txt|All|*.*||" splits into six parts: the pairs at 0 and 2 become filters, and the empty
// pair at 4 ends the loop. The i + 1 bound leaves out a last name that has no patterns.
void AddFilters(const std::string& filter, std::vector<std::string>& arguments) {
  const std::vector<std::string_view> parts = Split(filter, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing "||"
    std::string argument = FilterArgument(parts[i], parts[i + 1]);
    if (!argument.empty()) arguments.push_back(std::move(argument));
  }
}

void AddTitle(const std::string& title, std::vector<std::string>& arguments) {
  if (!title.empty()) arguments.push_back("--title=" + title);
}

// The whole trimmed text must be one number from 0 to 255: " 12" gives 12, while "12.5" fails
// because parsing stops at the dot. On failure the value is left as it was.
bool ParseByte(std::string_view text, BYTE* value) {
  text = Trim(text);
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > 255)
    return false;
  *value = static_cast<BYTE>(number);
  return true;
}

// Expects "#" and six digits, with the "#" already checked by the caller. In "#0078D7" the pairs
// start at 1, 3 and 5 and give 0x00, 0x78 and 0xD7.
bool ParseHex(std::string_view text, COLORREF* colour) {
  if (text.size() != 7) return false;
  BYTE bytes[3];
  for (int i = 0; i < 3; ++i) {
    unsigned value = 0;
    const char* first = text.data() + 1 + 2 * i;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // from_chars accepts a single digit, so the end check is what turns down a pair such as "7G".
    if (error != std::errc() || end != first + 2) return false;
    bytes[i] = static_cast<BYTE>(value);
  }
  *colour = RGB(bytes[0], bytes[1], bytes[2]);
  return true;
}

}  // namespace

bool ZenityOnPath() { return !WinFindProgram("zenity").empty(); }

std::vector<std::string> ZenityFileArguments(const ZenityFileChoice& choice) {
  std::vector<std::string> arguments{"zenity", "--file-selection"};
  if (choice.save) {
    arguments.push_back("--save");
    // Passed on only for a save; for an open, confirmOverwrite has no effect.
    if (choice.confirmOverwrite) arguments.push_back("--confirm-overwrite");
  }
  AddTitle(choice.title, arguments);
  if (!choice.start.empty()) arguments.push_back("--filename=" + choice.start);
  AddFilters(choice.filter, arguments);
  return arguments;
}

std::vector<std::string> ZenityFolderArguments(const std::string& title, const std::string& start) {
  std::vector<std::string> arguments{"zenity", "--file-selection", "--directory"};
  AddTitle(title, arguments);
  // A trailing "/" makes zenity open the folder itself rather than select it in its parent.
  if (!start.empty()) arguments.push_back("--filename=" + start + (start.back() == '/' ? "" : "/"));
  return arguments;
}

std::vector<std::string> ZenityColourArguments(const std::string& title, COLORREF initial) {
  std::vector<std::string> arguments{"zenity", "--color-selection"};
  AddTitle(title, arguments);
  // The same "rgb(r,g,b)" form that ZenityParseColour reads, for example "--color=rgb(255,128,0)".
  arguments.push_back("--color=rgb(" + std::to_string(GetRValue(initial)) + "," +
                      std::to_string(GetGValue(initial)) + "," +
                      std::to_string(GetBValue(initial)) + ")");
  return arguments;
}

ZenityAnswer RunZenity(const std::vector<std::string>& arguments) {
  ZenityAnswer answer;
  WinSpawnOptions options;
  options.quietErrors = true;  // toolkit warnings are no part of the answer
  answer.status = WinRunChild(arguments, &answer.text, options);
  // Takes off just one line end, so a newline that belongs to the chosen name itself stays.
  if (!answer.text.empty() && answer.text.back() == '\n') answer.text.pop_back();
  // Status 0 without any text names no choice and falls through to the failure branch.
  if (answer.status == 0 && !answer.text.empty()) {
    answer.outcome = ZenityOutcome::kChosen;
  } else if (answer.status == 1) {
    answer.outcome = ZenityOutcome::kCancelled;
    answer.text.clear();
  } else {
    WinDebugWrite("zenity failed with status " + std::to_string(answer.status));
    answer.outcome = ZenityOutcome::kFailed;
    answer.text.clear();
  }
  return answer;
}

ZenityAnswer ZenityChooseFile(const ZenityFileChoice& choice) {
  return RunZenity(ZenityFileArguments(choice));
}

ZenityAnswer ZenityChooseFolder(const std::string& title, const std::string& start) {
  return RunZenity(ZenityFolderArguments(title, start));
}

// colour is written only after the text has parsed, so on cancel or failure the caller keeps the
// value it had. A null colour is allowed and still has the answer checked.
ZenityAnswer ZenityChooseColour(const std::string& title, COLORREF initial, COLORREF* colour) {
  ZenityAnswer answer = RunZenity(ZenityColourArguments(title, initial));
  if (answer.outcome != ZenityOutcome::kChosen) return answer;
  COLORREF parsed = 0;
  if (!ZenityParseColour(answer.text, &parsed)) {
    WinDebugWrite("zenity answered no colour: " + answer.text);
    answer.outcome = ZenityOutcome::kFailed;
    return answer;
  }
  if (colour != nullptr) *colour = parsed;
  return answer;
}

bool ZenityParseColour(std::string_view text, COLORREF* colour) {
  text = Trim(text);
  if (colour == nullptr || text.empty()) return false;
  if (text.front() == '#') return ParseHex(text, colour);
  size_t open = text.find('(');
  if (open == std::string_view::npos || text.back() != ')') return false;
  const std::string_view kind = text.substr(0, open);
  // For "rgb(12,34,56)" the bracket is at 3 and the size is 13, so 13 - 3 - 2 = 8 characters are
  // taken from 4 on: "12,34,56".
  const std::vector<std::string_view> values =
      Split(text.substr(open + 1, text.size() - open - 2), ',');
  if (!((kind == "rgb" && values.size() == 3) || (kind == "rgba" && values.size() == 4)))
    return false;
  BYTE bytes[3];
  // Only the first three values are parsed, so an alpha such as 0.5 does not make the colour fail.
  for (int i = 0; i < 3; ++i)
    if (!ParseByte(values[i], &bytes[i])) return false;
  *colour = RGB(bytes[0], bytes[1], bytes[2]);
  return true;
}
