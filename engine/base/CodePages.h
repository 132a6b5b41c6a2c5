// The engine's code pages: signatures and byte order of the Unicode pages, conversion of
// UTF-16 text to the bytes of a code page and back with detection of unmarked bytes, and
// the single-byte projection the token classes match 8-bit text with.
//
// Code pages are Windows numbers in an int: 1200 UTF-16 LE, 1201 UTF-16 BE, 65000 UTF-7,
// 65001 UTF-8, 0 the system's ANSI page (a setting of the platform layer, 1252 unless
// set), -1 "detect" (input of DecodeText and ReadTextFile only), -2 "no code page".
//
// These functions are compiled into the engine and into the environment alike; they
// keep no state and may run on any thread. Byte buffers they hand out come from malloc
// and are freed by the caller with free.
#pragma once

#include <string>
#include <vector>

#include "engine/base/CPINFOEXArray.h"
#include "engine/base/Export.h"
#include "platform/CodePage.h"

namespace tarvolex {

inline constexpr int kCodePageUtf16LittleEndian = platform::kCodePageUtf16LittleEndian;
inline constexpr int kCodePageUtf16BigEndian = platform::kCodePageUtf16BigEndian;
inline constexpr int kCodePageUtf7 = platform::kCodePageUtf7;
inline constexpr int kCodePageUtf8 = platform::kCodePageUtf8;
inline constexpr int kCodePageAnsi = platform::kCodePageAnsi;
inline constexpr int kCodePageDetect = platform::kCodePageDetect;
inline constexpr int kCodePageNone = platform::kCodePageNone;

// 1200 when the first zero byte stands at an odd index, 1201 at an even one (0 included),
// -2 without a zero byte or for a length of 0 or less.
int GuessUtf16ByteOrder(const unsigned char* bytes, int length);

// Whether the buffer starts with the signature of the code page (FF FE for 1200, FE FF
// for 1201, EF BB BF for 65001, 2B 2F 76 and one of 38 39 2B 2F for 65000); when it does
// the signature length receives 2, 2, 3 or 4, else it is left as it was. Every other
// code page gives false.
bool DetectSignature(const unsigned char* bytes, int length, int codePage, int& signatureLength);

// Swaps the two bytes of each of the first count units in place; nothing for count <= 0.
void SwapByteOrder(char16_t* units, int count);

// The single-byte projection of count units: true when every unit has a byte in the code
// page. 1200 copies the units, 1201 copies and swaps them. -2, -1, 65000, 65001, unknown
// and multi-byte pages give false, and so do a null text and a count of 0 or less. For a
// single-byte page the optional out receives, per unit, its byte sign-extended to 16 bits
// (0xE9 becomes 0xFFE9), a unit the page lacks being given as a blank; the result then
// says whether any was.
TARVOCORE_API bool EncodeToByteChars(const char16_t* text, int count, int codePage, char16_t* out);

// Encodes the zero-terminated text (null counts as empty) in the code page; 1200, 1201,
// 65000 and 65001 are preceded by their signature when asked (65000 encodes U+FEFF and
// the text as one stream, which starts 2B 2F 76), no other page ever is. The bytes come from malloc (never null on success, even for an
// empty result). Conversion is strict: false, with no bytes, for -2, an unsupported page
// or a character the page cannot hold; failureReason, when given, then receives why.
TARVOCORE_API bool EncodeText(const char16_t* text, int codePage, bool withSignature, unsigned char*& bytes, int& length,
                              std::u16string* failureReason = nullptr);

// Decodes length bytes in the code page, or with code page -1 detects the encoding (a
// signature, then a UTF-16 guess from zero bytes, then the fallback page; a fallback of
// -2 gives an empty text) and stores the page found in codePage. signatureFound tells
// whether a signature was there; stripSignature leaves it out of the text. UTF-16 drops
// an odd last byte; bad bytes decode to U+FFFD; the text ends at its first zero character.
TARVOCORE_API std::u16string DecodeText(const unsigned char* bytes, unsigned length, int& codePage,
                                        int fallbackCodePage, bool& signatureFound, bool stripSignature);

// The page that code page 0 stands for (1252 unless set): what "the system ANSI code page"
// means wherever a fallback page is named.
TARVOCORE_API int GetSystemAnsiCodePage();

}  // namespace tarvolex
