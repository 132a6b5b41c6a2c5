// Every token class, and CreateTokenByKind that makes an empty one per kind code.
#pragma once

#include "engine/kernel/CharTokens.h"
#include "engine/kernel/CompositeTokens.h"
#include "engine/kernel/StringTokens.h"
#include "engine/kernel/Token.h"

namespace TARVO_KERNEL_NS {

template <typename CharT>
TokenT<CharT>* CreateTokenByKind(int kind) {
  switch (kind) {
    case kCharToken:
      return new CharTokenT<CharT>();
    case kAnyCharToken:
      return new AnyCharTokenT<CharT>();
    case kCharRangeToken:
      return new CharRangeTokenT<CharT>();
    case kLoopToken:
      return new LoopTokenT<CharT>();
    case kListToken:
      return new ListTokenT<CharT>();
    case kOrToken:
      return new OrTokenT<CharT>();
    case kOrTokenExt:
      return new OrTokenExtT<CharT>();
    case kStringToken:
      return new StringTokenT<CharT>();
    case kNcStringToken:
      return new NcStringTokenT<CharT>();
    case kExtToken:
      return new ExtTokenT<CharT>();
    case kDoubleStringToken:
      return new DoubleStringTokenT<CharT>();
    case kDoubleCharToken:
      return new DoubleCharTokenT<CharT>();
    case kEndOfFileToken:
      return new HelperTokenT<CharT>(kSpecialEndOfFile);
    case kErrorToken:
      return new HelperTokenT<CharT>(kSpecialError);
    case kTextToken:
      return new HelperTokenT<CharT>(kSpecialText);
    default:
      return nullptr;
  }
}

// Whether some token of the tree consults a char-set token while matching
// (such a token cannot serve as another's char set without recursion).
template <typename CharT>
bool TokenTreeUsesCharSet(const TokenT<CharT>* token) {
  if (!token) {
    return false;
  }
  switch (token->GetKind()) {
    case kStringToken:
    case kDoubleStringToken:
      return true;
    case kLoopToken:
      return TokenTreeUsesCharSet<CharT>(static_cast<const LoopTokenT<CharT>*>(token)->GetChild());
    case kExtToken: {
      auto* ext = static_cast<const ExtTokenT<CharT>*>(token);
      return TokenTreeUsesCharSet<CharT>(ext->GetFirst()) || TokenTreeUsesCharSet<CharT>(ext->GetSecond());
    }
    case kListToken:
    case kOrToken:
    case kOrTokenExt: {
      const auto& children = static_cast<const ArrayTokenT<CharT>*>(token)->GetChildren();
      for (int i = 0; i < children.GetCount(); ++i) {
        if (TokenTreeUsesCharSet<CharT>(children.GetAt(i))) {
          return true;
        }
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace TARVO_KERNEL_NS
