#pragma once
// GCC 12 at -O2 follows a short std::string's inlined copy (operator+ on a temporary, assign,
// replace, a move out of the small buffer) down a length it cannot rule out and reports the
// memcpy in char_traits as out of the 32-byte object's bounds (-Warray-bounds), as overflowing
// or over-reading it (-Wstringop-overflow, -Wstringop-overread) or as overlapping itself
// (-Wrestrict). The copies are sound: the library takes the small-buffer path only for lengths
// that fit. Which calls it flags depends on inlining (a source parsed with or without the
// precompiled headers differs), and silencing one of these at a call makes it report another
// there, so a call it flags is wrapped in these two lines, which silence the four at that call
// and nowhere else:
//
//   ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
//   body += std::string(kCrLf) + "***** table definitions" + kCrLf;
//   ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
//
// clang and older GCC get nothing.
// clang-format off
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#define ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN                \
  _Pragma("GCC diagnostic push")                               \
  _Pragma("GCC diagnostic ignored \"-Warray-bounds\"")         \
  _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"")    \
  _Pragma("GCC diagnostic ignored \"-Wstringop-overread\"")    \
  _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define ZX_GCC_STRING_COPY_FALSE_POSITIVE_END _Pragma("GCC diagnostic pop")
#else
#define ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
#define ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
#endif
// clang-format on
