// The kernel for UTF-16 text under its documented names (Token, Lexer, ...).
#pragma once

#include "engine/kernel/CharTokens.h"
#include "engine/kernel/CompositeTokens.h"
#include "engine/kernel/DfaCell.h"
#include "engine/kernel/DfaCellSet.h"
#include "engine/kernel/DfaInfoArray.h"
#include "engine/kernel/DfaRow.h"
#include "engine/kernel/DfaTable.h"
#include "engine/kernel/Lexer.h"
#include "engine/kernel/PStack.h"
#include "engine/kernel/ParserBase.h"
#include "engine/kernel/SplitPoint.h"
#include "engine/kernel/StackItem.h"
#include "engine/kernel/StringTokens.h"
#include "engine/kernel/Token.h"
#include "engine/kernel/TokenAnalyser.h"
#include "engine/kernel/TokenCache.h"
#include "engine/kernel/TokenFactory.h"

namespace TARVO_KERNEL_NS {

using Token = TokenT<char16_t>;
using CTokenArray = CTokenArrayT<char16_t>;
using CharToken = CharTokenT<char16_t>;
using AnyCharToken = AnyCharTokenT<char16_t>;
using CharRangeToken = CharRangeTokenT<char16_t>;
using DoubleCharToken = DoubleCharTokenT<char16_t>;
using StringToken = StringTokenT<char16_t>;
using NcStringToken = NcStringTokenT<char16_t>;
using DoubleStringToken = DoubleStringTokenT<char16_t>;
using LoopToken = LoopTokenT<char16_t>;
using ArrayToken = ArrayTokenT<char16_t>;
using ListToken = ListTokenT<char16_t>;
using OrToken = OrTokenT<char16_t>;
using OrTokenExt = OrTokenExtT<char16_t>;
using ExtToken = ExtTokenT<char16_t>;
using HelperToken = HelperTokenT<char16_t>;
using TokenAnalyser = TokenAnalyserT<char16_t>;
using Lexer = LexerT<char16_t>;
using ParserBase = ParserBaseT<char16_t>;

}  // namespace TARVO_KERNEL_NS
