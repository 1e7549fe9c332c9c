#pragma once
// The input functions of the classic interface: a prompt for a point, corner, distance, real,
// angle, integer, text or keyword runs its prompt jig in the active document, with the options
// Kv::qyedInitGet set for it, and answers an input result (5100 a value, 5000 empty input,
// -5005 a keyword kept as the input string, -5002 cancelled, -5001 error); the prompt and
// alert texts, number and angle texts, and the polar point, distance and angle of two points.
// Points are in the user coordinate system. Text buffers are not sized by the caller: at most
// 511 characters and the terminator are written. Desktop family only.
#include <cstdint>

#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class CKvQyedInitGet;
class QyEdJig;

namespace Kv {
int qyedGetPoint(const double* base, const TCHAR* prompt, double out[3],
                 QyEdGetPointWorldDraw* draw = nullptr, bool world = false);
// The rectangle's other corner; a ratio other than 0 holds the width to height ratio (its sign
// is not used). ORTHOMODE is off while it runs.
int qyedGetCorner(const double base[3], const TCHAR* prompt, double out[3], double ratio = 0.0);
// typed (may be null): whether a number was typed rather than points picked.
int qyedGetDist(const double* base, const TCHAR* prompt, double* out,
                QyEdGetPointWorldDraw* draw = nullptr, bool* typed = nullptr);
int qyedGetReal(const TCHAR* prompt, double* out);
// Radians; typed numbers are degrees.
int qyedGetAngle(const double* base, const TCHAR* prompt, double* out,
                 QyEdGetPointWorldDraw* draw = nullptr);
int qyedGetInt(const TCHAR* prompt, int32_t* out);
// spaces 1: a space belongs to the text rather than ending it.
int qyedGetString(int spaces, const TCHAR* prompt, TCHAR* out);
// A chosen keyword answers 5100, its text in out and kept as the input string.
int qyedGetKword(const TCHAR* prompt, TCHAR* out);
// The input string into out, which empties it: a keyword answer is read once. 5100, -5001
// without an active document.
int qyedGetInput(TCHAR* out);
// The input result of a drag status for a caller running its own jig; a keyword's text
// becomes the input string of the document the options were taken from.
int ProceQyEdJigResult(int status, CKvQyedInitGet* options, QyEdJig* jig);

// The text on the active document's command line, unchanged; 5100.
int qyutPrompt(const TCHAR* text);
// The formatted text on the active document's command line; 5100. The format is the
// caller's own text, never one that came from outside.
int qyutPrintf(const TCHAR* format, ...);
// A message box with an OK button, none in server mode; 1.
int qyedAlert(const TCHAR* text);

// Fixed notation with precision decimals (3 for a negative precision); with trim, trailing
// zeros and then a trailing point go. The unit is not used. 5100.
int qydbRToS(double value, int unit, int precision, TCHAR* out, bool trim);
CString qydbRToS(double value, int unit, int precision, bool trim);
// The angle in radians as a plain number with the same precision, not trimmed. 5100.
int qydbAngToS(double angle, int unit, int precision, TCHAR* out);
CString qydbAngToS(double angle, int unit, int precision);

// The point at the distance in the direction of the angle (about Z; z kept).
void qyutPolar(const double point[3], double angle, double distance, double out[3]);
double qyutDistance(const double first[3], const double second[3]);
double qyutDistance(const QyGePoint3d& first, const QyGePoint3d& second);
// The direction from the first to the second point on the XY plane, in [0, 2 pi).
double qyutAngle(const double first[3], const double second[3]);
double qyutAngle(const QyGePoint3d& first, const QyGePoint3d& second);
}  // namespace Kv
