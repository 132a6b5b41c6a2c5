// TokenEncodingTable: one character or one text of a token encoded in every
// installed code page. Engine only: the run-time library matches bytes as they
// are and carries no code pages.
#pragma once

#include <vector>

#include "engine/base/CPDArray.h"
#include "engine/base/Export.h"

namespace tarvolex {

// One CPD per code page of the environment's list, in the list's order. A
// character's block is 4 bytes: its encoded 16-bit unit, zero-extended. A
// text's block is 2n + 2 bytes: its n encoded units and a zero unit. A page that
// cannot hold the character or the whole text keeps its entry without data.
//
// The units are those of EncodeToByteChars: the UTF-16 unit itself in 1200, the
// byte-swapped unit in 1201, the byte sign-extended to 16 bits in a single-byte
// page; every other page (multi-byte, UTF-7, UTF-8) has no data. Values outside
// 0..0xFFFF are no UTF-16 units and are never encoded.
//
// Note on grammar characters: once a token has switched to a page, the units it
// matches (and stores in the lexer table) are encoded ones. It keeps the
// grammar's characters from before its first switch and always builds its
// tables from those, so tables rebuilt after a switch still encode characters,
// not bytes, and switching again (back to 1200 too) never encodes twice.
class TARVOCORE_API TokenEncodingTable {
 public:
  // Rebuilds the table for one character.
  void InitForChar(const CPINFOEXArray& codePages, int character);
  // Rebuilds the table for a text. The empty text is its zero unit alone, so it
  // has data in every page that encodes units at all.
  void InitForText(const CPINFOEXArray& codePages, const std::vector<int>& text);

  // The encoded unit of the character in the page, -1 without data.
  int GetEncodedChar(int codePage) const;
  // The zero-terminated encoded text in the page, null without data. The units
  // belong to the table and live until its next Init.
  const char16_t* GetEncodedText(int codePage) const;

  const CPDArray& GetTable() const { return table_; }

 private:
  CPDArray table_;
};

}  // namespace tarvolex
