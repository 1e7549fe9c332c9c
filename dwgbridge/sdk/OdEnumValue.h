#pragma once
// A number from outside (a file's group, a value another database kept, another enumeration's
// value) as a value of an enumeration whose values run from first to last. A number beyond them
// is no value of an enumeration without a fixed underlying type at all, so it is never cast: it
// gives the fallback, the value the enumeration has when nothing sets it.
#include <type_traits>

template <class E, class N>
constexpr E OdEnumValue(N number, E first, E last, E fallback) {
  static_assert(std::is_enum_v<E> && (std::is_integral_v<N> || std::is_enum_v<N>));
  const long long n = static_cast<long long>(number);
  return n >= static_cast<long long>(first) && n <= static_cast<long long>(last) ? static_cast<E>(n)
                                                                                 : fallback;
}
