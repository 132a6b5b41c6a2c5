// Explicit instantiation of every kernel template for one character type;
// used by the instantiation files of the engine and the run-time library.
#pragma once

#include "engine/kernel/CharTokens.h"
#include "engine/kernel/CompositeTokens.h"
#include "engine/kernel/Lexer.h"
#include "engine/kernel/ParserBase.h"
#include "engine/kernel/StringTokens.h"
#include "engine/kernel/TokenAnalyser.h"
#include "engine/kernel/TokenFactory.h"

// Expands to explicit instantiation definitions, so the file that invokes it compiles every
// non-template member of these classes for CharT, including members nothing calls; each member
// body must therefore compile for that type. Invoke it inside TARVO_KERNEL_NS, since the names are
// unqualified, and at most once per character type and namespace in a program. The last entry has
// no semicolon because the caller writes it, as in TARVO_INSTANTIATE_KERNEL(char16_t);. The two
// function templates need their own entries, as instantiating a class does not cover free
// functions. A line comment placed between the entries would swallow the rest, because the
// backslashes join the lines first.
#define TARVO_INSTANTIATE_KERNEL(CharT)                                      \
  template class TokenT<CharT>;                                              \
  template class CTokenArrayT<CharT>;                                        \
  template class CharTokenT<CharT>;                                          \
  template class AnyCharTokenT<CharT>;                                       \
  template class CharRangeTokenT<CharT>;                                     \
  template class DoubleCharTokenT<CharT>;                                    \
  template class HelperTokenT<CharT>;                                        \
  template class StringTokenT<CharT>;                                        \
  template class NcStringTokenT<CharT>;                                      \
  template class DoubleStringTokenT<CharT>;                                  \
  template class LoopTokenT<CharT>;                                          \
  template class ArrayTokenT<CharT>;                                         \
  template class ListTokenT<CharT>;                                          \
  template class OrTokenT<CharT>;                                            \
  template class OrTokenExtT<CharT>;                                         \
  template class ExtTokenT<CharT>;                                           \
  template class TokenAnalyserT<CharT>;                                      \
  template class LexerT<CharT>;                                              \
  template class ParserBaseT<CharT>;                                         \
  template TokenT<CharT>* CreateTokenByKind<CharT>(int);                     \
  template bool TokenTreeUsesCharSet<CharT>(const TokenT<CharT>*)
