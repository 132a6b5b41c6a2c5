// Common definitions of the Tarvolex parser run-time (tarvort) for generated
// C++ parsers: the export marker, the text character type, the _T literal
// macro and the token-name rows that a generated data table holds.
//
// The 8-bit library (libtarvort) parses char text; the 16-bit library
// (libtarvortu) parses char16_t text. A program chooses the 16-bit build by
// defining TARVORT_UNICODE (or _UNICODE) before including these headers and
// links libtarvortu.
#ifndef TARVORT_COMMON_H
#define TARVORT_COMMON_H

#if defined(TARVORT_BUILDING_LIBRARY)
#define TARVORT_API __attribute__((visibility("default")))
#else
#define TARVORT_API
#endif

#if defined(TARVORT_UNICODE) || defined(_UNICODE)
#ifndef TARVORT_UNICODE
#define TARVORT_UNICODE 1
#endif
#endif

// The character type of the parsed text and of token names.
#ifndef _TCHAR_DEFINED
#define _TCHAR_DEFINED
#if defined(TARVORT_UNICODE)
typedef char16_t TCHAR;
#else
typedef char TCHAR;
#endif
#endif

// A literal of the text character type.
#ifndef _T
#if defined(TARVORT_UNICODE)
#define TARVORT_WIDEN(x) u##x
#define _T(x) TARVORT_WIDEN(x)
#else
#define _T(x) x
#endif
#endif

// One row of a generated token-name table: the token's name and its alias
// (empty when the grammar gives none), in token-number order.
struct TOKNAME {
  const TCHAR* name;
  const TCHAR* alias;
};

#endif  // TARVORT_COMMON_H
