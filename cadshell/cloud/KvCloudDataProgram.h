#pragma once
// The cloud-data program: the helper beside the desktop program that turns a drawing into the
// display-data files of the cloud. It takes one enciphered parameter text on its command line,
// writes its progress under HKEY_CURRENT_USER "Software\\KvCADCloud" (a text value named by the
// parameters' status key) and answers with a JSON object on its output.
//
// The parameter text is a record (plain length and stored length as 4-byte little-endian
// integers, then the enciphered blocks and two zero bytes) in upper-case hexadecimal digits. The
// cipher is the control's DES form on a state of each call alone; its key is the setting
// kKeyValue (seven ASCII characters) in the desktop program's section, which the helper in use
// must hold as well. The enciphering only keeps the parameters from a casual look: never put a
// password or any other secret into them.
#include <string>

#include <rapidjson/document.h>

#include "platform/win/CString.h"

namespace KvCloudData {

// The key setting, its section and its default.
constexpr const wchar_t* kSection = L"_CadShellEntity";
constexpr const wchar_t* kKeyValue = L"KvCloudDataKey";
CString DefaultKey();
// The key setting now (the default when it is not set).
CString GetKey();

// The longest parameter text is one byte shorter than this.
constexpr int kBufferBytes = 25600;

// What the parameters carry, every text in UTF-8.
struct Parameters {
  std::string srcpath;
  std::string outpath;
  std::string newname;
  bool kvw = false;
  std::string statusKey;
};
// The parameters as the helper reads them: a JSON object with the keys in the order srcpath,
// outpath, newname, kvw, statusKey, outlayout (always false), no spaces, every text escaped as
// JSON asks; the whole text in the ANSI code page.
CStringA MakeParameters(const Parameters& parameters);

// The helper program: "clouddata" in the program folder unless a path was set (tests set one).
std::string ProgramPath();
void SetProgramPath(const std::string& path);

// Reads the helper's answer: standard JSON first; failing that, the helper's old form (the
// object in one pair of double quotes, single backslashes in its paths) is tried. False when
// neither is a JSON value.
bool ReadAnswer(const std::string& answer, rapidjson::Document& document);

}  // namespace KvCloudData

// Replaces `out` with the parameter text of the text and answers whether it is not empty. An
// empty text leaves `out` as it was; a text of 25600 bytes or more, or a key setting that is not
// seven ASCII characters, gives false with `out` empty. The text is taken byte for byte.
bool EncryptParamToHex(const CStringA& text, CStringA& out);

// Runs the helper with the parameter text of the parameters as its one argument and gives what
// it wrote; empty when the parameters cannot be enciphered or the helper does not start.
CStringA RunCloudDataProgram(const CStringA& parameters);
