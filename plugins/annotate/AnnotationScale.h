#pragma once
// The current annotation scale: the factor every new dimension multiplies its measured lengths
// by. It is kept in the host's profile between runs and set by calibration (Kv_Setscale).
#include "platform/win/CString.h"

namespace annotate {

inline constexpr const wchar_t* kScaleSection = L"AnnoScale";
inline constexpr const wchar_t* kScaleKey = L"Curscale";

// 1.0 until the profile is read.
double CurrentAnnotationScale();
void SetCurrentAnnotationScale(double scale);
// The scale from the profile (default "1"). A stored value that is not a number above 0 (text,
// 0, negative, infinite) would make every dimension read 0 or nonsense: it reads as 1.0.
void ReadAnnotationScale();
// The text read as a decimal number from its start; 0 when it does not start with one.
double DecimalValue(const CString& text);
// Kv_Setscale: two points picked, their true distance typed; the scale becomes the typed
// distance over the picked one.
void SetScaleCommand();

}  // namespace annotate
