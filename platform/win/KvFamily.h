#pragma once

// Which family this translation unit is built for. Code whose values differ between the families
// tests this with `if constexpr`, so that both branches compile in both builds; the preprocessor
// switch stays only where a class layout or a signature differs.
namespace kv {
#ifdef KV_SERVER_FAMILY
inline constexpr bool kServerFamily = true;
#else
inline constexpr bool kServerFamily = false;
#endif
}  // namespace kv
