// The run-time library's kernel (namespace tarvort) for 8-bit text under its
// documented names. Include it before any other kernel header of the
// translation unit: it chooses the kernel's namespace.
#pragma once

#ifndef TARVO_KERNEL_NS
// The name must be settled before the includes below, since a macro takes effect where a header is
// read. A value set earlier wins, but code that spells out tarvort, as ParserBaseA.h does, then no
// longer finds the templates. The aliases at the end are fixed to char; ParserBaseA names
// ParserBaseT<TCHAR> instead, so it follows the 16-bit build.
#define TARVO_KERNEL_NS tarvort
#endif
#ifndef TARVO_KERNEL_RUNTIME
// Also has to precede the kernel headers. Units linked into one program should agree on both
// macros, or one template name could end up with two different definitions.
#define TARVO_KERNEL_RUNTIME 1
#endif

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

using Token = TokenT<char>;
using CTokenArray = CTokenArrayT<char>;
using CharToken = CharTokenT<char>;
using AnyCharToken = AnyCharTokenT<char>;
using CharRangeToken = CharRangeTokenT<char>;
using DoubleCharToken = DoubleCharTokenT<char>;
using StringToken = StringTokenT<char>;
using NcStringToken = NcStringTokenT<char>;
using DoubleStringToken = DoubleStringTokenT<char>;
using LoopToken = LoopTokenT<char>;
using ArrayToken = ArrayTokenT<char>;
using ListToken = ListTokenT<char>;
using OrToken = OrTokenT<char>;
using OrTokenExt = OrTokenExtT<char>;
using ExtToken = ExtTokenT<char>;
using HelperToken = HelperTokenT<char>;
using TokenAnalyser = TokenAnalyserT<char>;
using Lexer = LexerT<char>;
using ParserBase = ParserBaseT<char>;

}  // namespace TARVO_KERNEL_NS
