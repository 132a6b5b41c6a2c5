// Engine messages: conversion of compiler diagnostics, equality, item
// references, the composed texts and the table images.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/front/CItemRef.h"
#include "engine/front/FacadeTexts.h"
#include "engine/front/GPMessage.h"
#include "engine/front/ImageStream.h"
#include "engine/grammar/diagnostics/ConflictInfo.h"
#include "engine/grammar/diagnostics/ErrMessage.h"

namespace tarvolex {
namespace {

// Each case builds a diagnostic with a single coordinate, so GetCoord1() must return a default
// ItemCoord rather than null. The target is the grammar file for all three types, since
// InitMessage(source, file) is given no target of its own.
TEST(GPMessageTest, FromCompilerDiagnostic) {
  struct Case {
    ErrMessage::Type type;
    GPMessage::GPMsgType expected;
  };
  const Case cases[] = {{ErrMessage::kInformation, GPMessage::kInfo},
                        {ErrMessage::kWarning, GPMessage::kWarning},
                        {ErrMessage::kError, GPMessage::kError}};
  const CGuid file = CGuid::NewGuid();
  for (const Case& c : cases) {
    const ErrMessage source(c.type, 7, u"R", ItemCoord(10, 2, 3, 1));
    GPMessage message;
    message.InitMessage(source, file);
    EXPECT_EQ(message.GetMsgType(), c.expected);
    EXPECT_EQ(message.GetMsgTarget(), GPMessage::kGrammarFile);
    EXPECT_EQ(message.GetMsgTargetFileGuid(), file);
    EXPECT_EQ(message.GetMsgText(), source.GetText());
    ASSERT_NE(message.GetCoord0(), nullptr);
    ASSERT_NE(message.GetCoord1(), nullptr);
    EXPECT_TRUE(message.GetCoord0()->Equals(ItemCoord(10, 2, 3, 1)));
    EXPECT_TRUE(message.GetCoord1()->Equals(ItemCoord()));
    EXPECT_EQ(message.GetConflictInfo(), nullptr);
  }
}

TEST(GPMessageTest, ConflictRecordIsAnOwnedCopy) {
  // Created with new because the test ends the message with Delete(), the same call that
  // MessageDeleter makes in RecordingFacade.h.
  auto* message = new GPMessage;
  {
    auto conflict = std::make_unique<ConflictInfo>(ConflictInfo::kReduceReduce, nullptr, u"plus");
    // One path is added so that the size check after the scope also shows that the record's
    // contents were copied, not just its type and token name.
    conflict->GetFirstPaths().Add(nullptr, {});
    // The record moves into source here, and source dies at the closing brace. A message that
    // merely kept the pointer would be left with a dangling one.
    const ErrMessage source(ErrMessage::kWarning, 1, u"A", ItemCoord(), u"B", ItemCoord(), std::move(conflict));
    message->InitMessage(source, CGuid());
    ASSERT_NE(message->GetConflictInfo(), nullptr);
    EXPECT_NE(message->GetConflictInfo(), source.GetConflictInfo());
  }
  // The source and its record are gone.
  EXPECT_EQ(message->GetConflictInfo()->GetType(), ConflictInfo::kReduceReduce);
  EXPECT_EQ(message->GetConflictInfo()->GetTokenName(), u"plus");
  EXPECT_EQ(message->GetConflictInfo()->GetFirstPaths().size(), 1u);
  // Re-initialising drops the record.
  message->InitMessage(GPMessage::kInfo, GPMessage::kTestFile, CGuid(), u"x");
  EXPECT_EQ(message->GetConflictInfo(), nullptr);
  message->Delete();
}

TEST(GPMessageTest, EqualityIgnoresTheConflictRecord) {
  const CGuid file = CGuid::NewGuid();
  const ItemCoord at(4, 1, 5, 1);
  // Both messages get the same type, number, names, coordinates and file, so the conflict record
  // is the only thing that can differ. The ErrMessage is a temporary that owns the record until
  // the end of the statement.
  auto make = [&](GPMessage& m, std::unique_ptr<ConflictInfo> conflict) {
    m.InitMessage(ErrMessage(ErrMessage::kWarning, 23, u"a", at, u"S", at, std::move(conflict)), file);
  };
  GPMessage a, b;
  make(a, std::make_unique<ConflictInfo>(ConflictInfo::kShiftReduce, nullptr, u"a"));
  make(b, std::make_unique<ConflictInfo>(ConflictInfo::kReduceReduce, nullptr, u"b"));
  EXPECT_TRUE(a.Equals(b));

  // Each of the other three differs from plain in exactly one thing: a coordinate, the file guid
  // or the target. A failed check therefore points at one field.
  GPMessage plain, located, otherFile, otherTarget;
  plain.InitMessage(GPMessage::kInfo, GPMessage::kTestFile, file, u"t");
  located.InitMessage(GPMessage::kInfo, GPMessage::kTestFile, file, u"t", &at);
  otherFile.InitMessage(GPMessage::kInfo, GPMessage::kTestFile, CGuid(), u"t");
  otherTarget.InitMessage(GPMessage::kInfo, GPMessage::kGrammarFile, file, u"t");
  // Checked in both directions, because the missing coordinate is once on the left and once on the
  // right of the comparison.
  EXPECT_FALSE(plain.Equals(located));
  EXPECT_FALSE(located.Equals(plain));
  EXPECT_FALSE(plain.Equals(otherFile));
  EXPECT_FALSE(plain.Equals(otherTarget));
  GPMessage again;
  again.InitMessage(GPMessage::kInfo, GPMessage::kTestFile, file, u"t", &at);
  EXPECT_TRUE(located.Equals(again));
}

TEST(CItemRefTest, EqualityIsGrammarItemAndTextPlace) {
  // The two coordinates have equal values but different addresses. The check against &other below
  // shows that the grammar item is compared by identity, while the text place is compared by
  // value: there a last component of 2 instead of 1 is enough to differ.
  ItemCoord token(1, 1, 2, 3);
  ItemCoord other(1, 1, 2, 3);
  const CItemRef read(&token, ItemCoord(0, 1, 1, 1), CItemRef::kTokenRead);
  const CItemRef shifted(&token, ItemCoord(0, 1, 1, 1), CItemRef::kShift);
  EXPECT_TRUE(read == shifted);  // the action takes no part
  EXPECT_TRUE(read != CItemRef(&other, ItemCoord(0, 1, 1, 1)));
  EXPECT_TRUE(read != CItemRef(&token, ItemCoord(0, 1, 1, 2)));
  EXPECT_EQ(CItemRef::NIL.GetGrammarRef(), nullptr);
  EXPECT_TRUE(CItemRef::NIL.GetTextRef().Equals(ItemCoord()));
  EXPECT_EQ(CItemRef::NIL.GetAction(), CItemRef::kNone);
  CItemRef copy = read;
  // GetAction() gives write access to the stored action. The write must reach the copy only, while
  // both objects go on pointing at the same grammar item.
  copy.GetAction() = CItemRef::kReduce;
  EXPECT_EQ(read.GetAction(), CItemRef::kTokenRead);
  EXPECT_EQ(copy.GetGrammarRef(), &token);
}

// Counts the letter t on each line, so it fits only lists whose names are a single t. "t, t,\nt"
// gives {2, 1}, and an empty list gives {0} because the first line is counted from the start.
std::vector<int> LineLengths(const std::u16string& list) {
  std::vector<int> lengths{0};
  for (char16_t c : list) {
    if (c == u't') ++lengths.back();
    if (c == u'\n') lengths.push_back(0);
  }
  return lengths;
}

TEST(FacadeTextTest, TokenListLines) {
  struct Case {
    int count;
    std::vector<int> lines;
  };
  // Up to 9 names stay on one line. The split cases give the first line count / 2 + 1 names and
  // the second the rest: 20 gives 11 and 9.
  const Case cases[] = {
      {1, {1}}, {8, {8}}, {9, {9}}, {16, {9, 7}}, {20, {11, 9}}, {24, {13, 11}},
  };
  for (const Case& c : cases) {
    const std::u16string list = facade_text::LayOutTokenList(std::vector<std::u16string>(c.count, u"t"));
    EXPECT_EQ(LineLengths(list), c.lines) << c.count;
  }
  EXPECT_EQ(facade_text::LayOutTokenList({}), u"");
  EXPECT_EQ(facade_text::LayOutTokenList({u"a", u"'+'", u"_EOF_"}), u"a, '+', _EOF_");
  EXPECT_EQ(facade_text::LayOutTokenList(std::vector<std::u16string>(9, u"x")), u"x, x, x, x, x, x, x, x, x");
}

TEST(FacadeTextTest, ErrorStopTexts) {
  struct Case {
    int kind;
    bool recoverable;
    std::vector<std::u16string> expected;
    std::u16string text;
  };
  // Kind selects the family of texts: 0 a syntax error, 1 a token conflict, 2 a %text token that
  // cannot be completed. Within kind 0 an empty expected list switches to the text about an
  // invalid sequence of tokens.
  const Case cases[] = {
      {0, true, {u"a", u"'+'"},
       u"Recoverable error detected while parsing ( Line: 3,  Col: 7 ). Expected lookaheads are: \na, '+'"},
      {0, false, {u"a"}, u"Unrecoverable error detected while parsing ( Line: 3,  Col: 7 ). Expected lookaheads are: \na"},
      {0, true, {},
       u"Recoverable error detected while parsing.\nInvalid ( or incomplete ) sequence of tokens starting from "
       u"position  Line: 3,  Col: 7 ."},
      {0, false, {},
       u"Unrecoverable error detected while parsing.\nInvalid ( or incomplete ) sequence of tokens starting from "
       u"position  Line: 3,  Col: 7 ."},
      {1, false, {u"x", u"y"},
       u"Unrecoverable token conflict detected while parsing. From position line: 3,  col: 7  lexer can produce the "
       u"following tokens: \nx, y"},
      {2, false, {},
       u"Unrecoverable error detected while parsing at position  Line: 3,  Col: 7.  %text token started from this "
       u"position\ncan not be completed. Reason: valid sequence of tokens that suppose to follow the %text token "
       u"can not be detected."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(facade_text::ErrorStopText(c.kind, c.recoverable, 3, 7, c.expected), c.text) << c.kind;
  }
  EXPECT_EQ(facade_text::RecoveryNoteText(4), u"In recovery process 4 character(s) will be threated as an error.");
}

TEST(FacadeTextTest, TokenConflictStop) {
  const std::u16string head =
      u"Parsing stopped on token conflict. Text starting from line: 2,  col: 1 produces the following tokens: \n";
  // Ten names still fit on one line, so the expected text has no break after the one that ends
  // head.
  const std::vector<std::u16string> many(10, u"k");
  EXPECT_EQ(facade_text::TokenConflictStopText(2, 1, many, false), head + u"k, k, k, k, k, k, k, k, k, k");
  // The last argument adds the LR(1) hint, and with it the full stop that closes the token list.
  EXPECT_EQ(facade_text::TokenConflictStopText(2, 1, {u"Ident", u"'if'"}, true),
            head + u"Ident, 'if'.\nTry to enable LR(1) algorithm to eliminate conflict ( algorithm can be set in the "
                   u"%pragma section ).");
}

TEST(ImageStreamTest, SixteenValuesALine) {
  // Builds -1, 1, 2 and so on up to count - 1. The leading -1 shows that a negative value keeps
  // its sign.
  auto image = [](int count) {
    ImageStream values;
    for (int i = 0; i < count; ++i) values.push_back(i == 0 ? -1 : i);
    return values.GetImage(16);
  };
  EXPECT_EQ(image(0), u"");
  EXPECT_EQ(image(1), u"-1");
  EXPECT_EQ(image(16), u"-1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
  // The break follows the comma and is written only when another value comes, so 16 values end
  // without either and the 17th starts a new line.
  EXPECT_EQ(image(17), u"-1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,\n16");
  const std::u16string long33 = image(33);
  // 33 values make two full lines and one value over. The last six characters cover the second
  // break: 31, the comma, the newline and 32.
  EXPECT_EQ(long33.substr(long33.size() - 6), u"31,\n32");
}

}  // namespace
}  // namespace tarvolex
