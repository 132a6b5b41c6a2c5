// FirstBytes: the bytes with which a token's non-empty matches can begin, so
// the 8-bit lexer can answer "no match" for most tokens at a text position
// without walking their token trees.
//
// Note on first bytes: the analysis runs once per lexer table over every
// token tree of the run-time's 8-bit build. Every node that cannot match the
// empty text learns the set of its possible first bytes (a superset: a
// construct the analysis does not follow allows every byte), and a node
// that always matches exactly one byte of a set (characters, ranges, pairs,
// one-character strings, and choices or exclusions of those) learns that it
// is decided by the byte alone. Token::MatchesAt consults both before it
// runs the node's matcher, and the lexer consults each token's set before it
// matches the token at all, so no match is hidden or changed.
#pragma once

#include "engine/kernel/CharTokens.h"
#include "engine/kernel/CompositeTokens.h"
#include "engine/kernel/StringTokens.h"
#include "engine/kernel/Token.h"

namespace TARVO_KERNEL_NS {

namespace firstbytes {

struct Facts {
  bool known = false;       // the set was computed (not every byte for lack of analysis)
  bool nullable = true;     // the token may match the empty text
  bool singleByte = false;  // exactly one byte of the set, whenever it matches
};

template <typename CharT>
Facts Analyse(TokenT<CharT>* token, ByteSet& bytes, int depth);

// Analyses a child into its own set, which it also keeps.
template <typename CharT>
Facts AnalyseChild(TokenT<CharT>* child, ByteSet& bytes, int depth) {
  bytes = ByteSet();
  return Analyse(child, bytes, depth + 1);
}

template <typename CharT>
Facts AnalyseNode(TokenT<CharT>* token, ByteSet& bytes, int depth) {
  static_assert(sizeof(CharT) == 1, "first-byte sets serve 8-bit text");
  Facts facts;
  if (!token || depth > kMaxTokenNesting || token->GetSpecialKind() != kSpecialOrdinary) {
    return facts;
  }
  switch (token->GetKind()) {
    case kCharToken:
    case kCharRangeToken:
    case kDoubleCharToken: {
      // One character: ask the token itself about each byte.
      CharT probe[2] = {0, 0};
      for (unsigned byte = 0; byte < 256; ++byte) {
        probe[0] = static_cast<CharT>(byte);
        token->SetText(probe, 1);
        if (token->Match(0) > 0) {
          bytes.Add(byte);
        }
      }
      token->SetText(nullptr, 0);
      return Facts{true, false, true};
    }
    case kAnyCharToken:
      bytes.AddAll();
      return Facts{true, false, true};
    case kStringToken:
    case kDoubleStringToken:
    case kNcStringToken: {
      auto* text = dynamic_cast<StringTokenT<CharT>*>(token);
      if (!text) {
        return facts;
      }
      if (text->GetLength() == 0) {
        // The case-free form never matches the empty text; the others always do.
        return Facts{true, token->GetKind() != kNcStringToken, false};
      }
      const unsigned first = static_cast<unsigned>(text->GetChars()[0]) & 0xFF;
      if (token->GetKind() == kNcStringToken) {
        for (unsigned byte = 0; byte < 256; ++byte) {
          if (FoldCaseFor<CharT>(byte) == FoldCaseFor<CharT>(first)) {
            bytes.Add(byte);
          }
        }
      } else {
        bytes.Add(first);
        if (auto* pair = dynamic_cast<DoubleStringTokenT<CharT>*>(token)) {
          bytes.Add(static_cast<unsigned>(pair->GetSecondChars()[0]) & 0xFF);
        }
      }
      // A char set may take one more character in after the text.
      return Facts{true, false, text->GetLength() == 1 && !text->GetCharSetToken()};
    }
    case kLoopToken: {
      auto* loop = dynamic_cast<LoopTokenT<CharT>*>(token);
      if (!loop) {
        return facts;
      }
      ByteSet child;
      const Facts inner = AnalyseChild(loop->GetChild(), child, depth);
      if (loop->GetMax() <= 0) {
        return Facts{true, true, false};
      }
      if (!inner.known) {
        return facts;
      }
      bytes.Merge(child);
      return Facts{true, inner.nullable || loop->GetMin() <= 0, false};
    }
    case kListToken: {
      auto* list = dynamic_cast<ArrayTokenT<CharT>*>(token);
      if (!list) {
        return facts;
      }
      // A sequence begins with its first child that cannot match empty; the
      // later children are analysed for their own sets only.
      const auto& children = list->GetChildren();
      Facts result{true, true, false};
      bool prefix = true;
      for (int i = 0; i < children.GetCount(); ++i) {
        ByteSet child;
        const Facts inner = AnalyseChild(children.GetAt(i), child, depth);
        if (!prefix) {
          continue;
        }
        if (!inner.known) {
          result.known = false;
          prefix = false;
          continue;
        }
        bytes.Merge(child);
        if (!inner.nullable) {
          result.nullable = false;
          result.singleByte = children.GetCount() == 1 && inner.singleByte;
          prefix = false;
        }
      }
      return result;
    }
    case kOrToken:
    case kOrTokenExt: {
      auto* choice = dynamic_cast<ArrayTokenT<CharT>*>(token);
      if (!choice) {
        return facts;
      }
      auto* ext = dynamic_cast<OrTokenExtT<CharT>*>(token);
      const bool exclusion = ext && ext->IsExclusion();
      const auto& children = choice->GetChildren();
      Facts result{true, false, true};
      for (int i = 0; i < children.GetCount(); ++i) {
        ByteSet child;
        const Facts inner = AnalyseChild(children.GetAt(i), child, depth);
        result.known = result.known && inner.known;
        result.nullable = result.nullable || inner.nullable;
        result.singleByte = result.singleByte && inner.known && !inner.nullable && inner.singleByte;
        bytes.Merge(child);
      }
      if (exclusion) {
        // One character that no child matches: the complement of single-byte
        // children, else any byte.
        if (result.known && result.singleByte) {
          bytes.Invert();
        } else {
          bytes.AddAll();
        }
        return Facts{true, false, result.known && result.singleByte};
      }
      return result;
    }
    case kExtToken: {
      // The first child's matches, some removed by the second.
      auto* ext = dynamic_cast<ExtTokenT<CharT>*>(token);
      if (!ext) {
        return facts;
      }
      ByteSet second;
      (void)AnalyseChild(ext->GetSecond(), second, depth);
      const Facts first = Analyse(ext->GetFirst(), bytes, depth + 1);
      return Facts{first.known, first.nullable, false};
    }
    default:
      return facts;
  }
}

template <typename CharT>
Facts Analyse(TokenT<CharT>* token, ByteSet& bytes, int depth) {
  const Facts facts = AnalyseNode(token, bytes, depth);
  if (!facts.known) {
    bytes.AddAll();
  } else if (!facts.nullable) {
    token->SetFirstBytes(bytes, facts.singleByte);
  }
  return facts;
}

}  // namespace firstbytes

// The first bytes of the token tree's non-empty matches (every byte for a
// token without object, the special tokens and whatever the analysis does
// not follow); every node of the tree keeps its own set. Matching a
// single-character token against probe bytes replaces its text: the caller
// gives the tree its text again afterwards.
template <typename CharT>
ByteSet FirstBytesOf(TokenT<CharT>* token) {
  ByteSet bytes;
  if (!token) {
    bytes.AddAll();
    return bytes;
  }
  (void)firstbytes::Analyse(token, bytes, 0);
  return bytes;
}

}  // namespace TARVO_KERNEL_NS
