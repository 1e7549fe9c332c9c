/*
 * Builds the list of printers on demand: two fixed entries, then one for each CUPS queue, or a
 * scope's list in place of them all. Listings go through Printers, which holds the one lock of the
 * process-wide state while it refreshes the CUPS answer and makes the driver keys, so a slow
 * `lpstat` holds up other callers. Callers get copies, which a later refresh or the end of a scope
 * leaves alone. The default printer's name needs the list built first, since building it is what
 * fills in the CUPS default.
 */
#include "platform/ui/UiPrinterTable.h"

#include <chrono>
#include <cstdlib>
#include <cwctype>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/ui/WinSpool.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "platform/win/WinChildProcess.h"

namespace {

// A1 and A0 have no number of the system's own.
constexpr short kPaperA1 = DMPAPER_USER + 1;
constexpr short kPaperA0 = DMPAPER_USER + 2;

// Guarded by its lock throughout. The helpers that take a TableState& expect the lock to be held
// already; the mutex is not recursive, so they must not call UiPrinters or UiFindPrinter.
struct TableState {
  std::mutex lock;
  // A test's table, while a scope holds one.
  std::optional<std::vector<UiPrinter>> testPrinters;
  std::wstring testDefault;
  // The CUPS destinations as last asked, for the server asked then.
  std::vector<std::wstring> cupsNames;
  std::wstring cupsDefault;
  std::string cupsServer;
  // False until RefreshCups first runs; before that the stored server and time mean nothing.
  bool cupsAsked = false;
  std::chrono::steady_clock::time_point cupsAskedAt;
  // The profile files and keys whose driver keys were seen to.
  std::set<std::string> driverKeysMade;
};

TableState& State() {
  static TableState state;
  return state;
}

bool SameNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Blank lines are dropped and leading spaces stay: "A \r\n\nB" gives "A" and "B". A last line
// without a line break counts too.
std::vector<std::wstring> Lines(const std::string& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(WinMultiByteToWide(line, CP_UTF8));
    start = end + 1;
  }
  return lines;
}

// Asks CUPS again when the server changed or the answer is older than a few seconds, so that a
// job run does not start `lpstat` for every call it makes.
void RefreshCups(TableState& state, bool force) {
  const char* server = std::getenv("CUPS_SERVER");
  const std::string serverNow = server != nullptr ? server : "";
  const auto now = std::chrono::steady_clock::now();
  if (!force && state.cupsAsked && state.cupsServer == serverNow &&
      now - state.cupsAskedAt < std::chrono::seconds(5))
    return;
  // Noted before `lpstat` runs, so a missing or failing program also counts as an answer, an empty
  // one, and is not started again by each call within the five seconds.
  state.cupsAsked = true;
  state.cupsServer = serverNow;
  state.cupsAskedAt = now;
  state.cupsNames.clear();
  state.cupsDefault.clear();
  if (WinFindProgram("lpstat").empty()) return;
  WinSpawnOptions options;
  options.readOutput = true;
  options.quietErrors = true;
  std::string names;
  if (WinRunChild({"lpstat", "-e"}, &names, options) == 0) state.cupsNames = Lines(names);
  std::string standard;
  if (WinRunChild({"lpstat", "-d"}, &standard, options) == 0) {
    // "system default destination: NAME", or "no system default destination".
    const size_t colon = standard.find(": ");
    if (colon != std::string::npos) {
      // From "system default destination: Office\n" this takes "Office\n", and Lines strips the
      // break to leave "Office".
      const std::vector<std::wstring> rest = Lines(standard.substr(colon + 2));
      if (!rest.empty()) state.cupsDefault = rest.front();
    }
  }
}

// The drivers' own keys exist as an installed driver's do, so that a caller that opens them
// without creating them finds them; made once for each profile file and printer.
void MakeDriverKeys(TableState& state, const std::vector<UiPrinter>& printers) {
  // Read on each call, so that a change to another profile file gets its own set of keys.
  const std::string profile = WinProfilePath();
  for (const UiPrinter& printer : printers) {
    if (printer.kind != UiPrinterKind::PdfDriver && printer.kind != UiPrinterKind::PngRaster)
      continue;
    const std::wstring key = UiPrinterDriverDataKey(printer.name);
    // The pair is entered before the registry is touched, so it is tried once, whatever comes of
    // it.
    if (!state.driverKeysMade.insert(profile + "\n" + WinWideToMultiByte(key, CP_UTF8)).second)
      continue;
    HKEY open = nullptr;
    // A key that exists is left as it is, with the values a user or program has put there.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &open) == ERROR_SUCCESS) {
      RegCloseKey(open);
      continue;
    }
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &open, nullptr) != ERROR_SUCCESS)
      continue;
    // A REG_SZ size is in bytes and counts the terminator, so an empty text is one zero character
    // long, not zero bytes.
    const wchar_t empty[1] = {0};
    RegSetValueExW(open, L"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(empty), sizeof(empty));
    RegCloseKey(open);
  }
}

// The order matters: UiDefaultPrinterName falls back to the first entry, the PNG printer, and a
// lookup takes the first match, so a queue named like one of the fixed printers is found after it.
std::vector<UiPrinter> DefaultPrinters(TableState& state, bool askCupsAgain) {
  std::vector<UiPrinter> printers;
  UiPrinter png;
  png.name = kUiPngPrinterName;
  png.driver = L"PNG Raster";
  png.port = L"PNG:";
  png.kind = UiPrinterKind::PngRaster;
  png.dpiX = png.dpiY = 300;
  printers.push_back(png);
  UiPrinter pdf;
  pdf.name = kUiPdfPrinterName;
  pdf.driver = L"Foxit PDF Printer Driver";
  pdf.port = L"FOXIT_PDF:";
  pdf.kind = UiPrinterKind::PdfDriver;
  printers.push_back(pdf);
  RefreshCups(state, askCupsAgain);
  for (const std::wstring& name : state.cupsNames) {
    UiPrinter cups;
    cups.name = name;
    cups.driver = L"CUPS";
    cups.port = L"cups:" + name;
    cups.kind = UiPrinterKind::Cups;
    printers.push_back(cups);
  }
  return printers;
}

}  // namespace

const std::vector<UiPaper>& UiStandardPapers() {
  static const std::vector<UiPaper> papers = {
      {L"A4", DMPAPER_A4, 2100, 2970},       {L"A3", DMPAPER_A3, 2970, 4200},
      {L"A2", DMPAPER_A2, 4200, 5940},       {L"A1", kPaperA1, 5940, 8410},
      {L"A0", kPaperA0, 8410, 11890},        {L"Letter", DMPAPER_LETTER, 2159, 2794},
      {L"Legal", DMPAPER_LEGAL, 2159, 3556},
  };
  return papers;
}

// The result points into the caller's vector and is good only while that vector is alive and
// unchanged.
const UiPaper* UiFindPaper(const std::vector<UiPaper>& papers, short id) {
  for (const UiPaper& paper : papers)
    if (paper.id == id) return &paper;
  return nullptr;
}

std::wstring UiPrinterDriverDataKey(std::wstring_view printerName) {
  return L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Printers\\" +
         std::wstring(printerName) + L"\\PrinterDriverData";
}

namespace {

// With a scope's table in place askCupsAgain has no effect and `lpstat` is not run, but driver
// keys are still made for its printers of the PNG and PDF driver kinds.
std::vector<UiPrinter> Printers(bool askCupsAgain) {
  TableState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  std::vector<UiPrinter> printers =
      state.testPrinters ? *state.testPrinters : DefaultPrinters(state, askCupsAgain);
  MakeDriverKeys(state, printers);
  return printers;
}

// Takes the list by value so that the match can be moved out of it. A null printer only asks
// whether the name exists; without a match the target stays untouched.
bool FindIn(std::vector<UiPrinter> printers, std::wstring_view name, UiPrinter* printer) {
  for (UiPrinter& candidate : printers) {
    if (!SameNoCase(candidate.name, name)) continue;
    if (printer != nullptr) *printer = std::move(candidate);
    return true;
  }
  return false;
}

}  // namespace

std::vector<UiPrinter> UiPrinters() { return Printers(false); }

bool UiFindPrinter(std::wstring_view name, UiPrinter* printer) {
  // This also spares an empty name the forced second look, which would run `lpstat` again.
  if (name.empty()) return false;
  // A name the last answer of CUPS did not have may be a queue made since.
  return FindIn(Printers(false), name, printer) || FindIn(Printers(true), name, printer);
}

std::wstring UiDefaultPrinterName() {
  const std::vector<UiPrinter> printers = UiPrinters();
  if (printers.empty()) return {};
  TableState& state = State();
  std::wstring wanted;
  {
    std::lock_guard<std::mutex> hold(state.lock);
    wanted = state.testPrinters ? state.testDefault : state.cupsDefault;
  }
  // The lock was let go since the list was copied, so the wanted name may not be in it. Returning
  // the list's own entry keeps the result a listed name in its listed spelling: "office" gives
  // "Office".
  for (const UiPrinter& printer : printers)
    if (!wanted.empty() && SameNoCase(printer.name, wanted)) return printer.name;
  return printers.front().name;
}

struct UiPrinterTableScope::Saved {
  std::optional<std::vector<UiPrinter>> printers;
  std::wstring defaultName;
};

UiPrinterTableScope::UiPrinterTableScope(std::vector<UiPrinter> printers, std::wstring defaultName)
    : m_saved(std::make_unique<Saved>()) {
  TableState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  m_saved->printers = std::move(state.testPrinters);
  m_saved->defaultName = std::move(state.testDefault);
  state.testPrinters = std::move(printers);
  state.testDefault = std::move(defaultName);
}

// Scopes must end in the reverse order of their start. If A, then B begin and A ends first, the
// end of B puts A's printers back with no scope left to remove them.
UiPrinterTableScope::~UiPrinterTableScope() {
  TableState& state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  state.testPrinters = std::move(m_saved->printers);
  state.testDefault = std::move(m_saved->defaultName);
}
