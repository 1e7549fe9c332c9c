#pragma once
// Saving the current control's drawing with a password and opening such a drawing into it.
// The argument is one list: the path (the whole text when the list gives none) and the
// password; without a password the one of the setting below is used, and with neither the
// functions refuse. There is no built-in password.
//
// Only the own format (".kvg") keeps a password: the file is sealed with it. A ".dwg" path goes
// to the control, which cannot write or read that format and says so in its error text. Any
// other extension (".dxf", pictures, PDF) would write or read the drawing unprotected while the
// caller believes it protected, so it is refused and nothing is written.
#include "platform/win/CString.h"

class KvResbuf;

namespace extools {

// Where the default drawing password is set: the application profile, empty by default.
constexpr const wchar_t* kPasswordSection = L"ExTools";
constexpr const wchar_t* kDefaultPasswordKey = L"DefaultDrawingPassword";

bool SaveEncryptionDwgFunction(const KvResbuf* input, KvResbuf* output);
bool OpenEncryptionDwgFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace extools
