#pragma once
// The names of the three review symbols: the blocks of the mark library and the kinds of the
// symbol marks.
namespace CKvReviewcomments {

inline constexpr const wchar_t* kQuerySymbol = L"SmartMarkQRed";
inline constexpr const wchar_t* kCrossSymbol = L"SmartMarkErrRed";
inline constexpr const wchar_t* kTickSymbol = L"SmartMarkYesGreen";

}  // namespace CKvReviewcomments
