/*
 * Checks how grammar text is divided into coloured spans, first on the analyzer alone and then
 * through the editor. Analyze takes UTF-16 text and returns spans with a start, a length and a
 * class; the tests find a piece of text and ask which span covers it. In the editor the colours
 * arrive later and are announced by the ColouringApplied signal, so that test must wait for it
 * before looking at classes.
 */
#include "ide/text/SyntaxAnalizer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QString>

#include "ide/text/RtEditCtrl.h"

namespace tarvolex::ide {
namespace {

// Lines end in a bare LF, so an index into this text equals an editor position, where a break also
// counts one.
const char16_t kGrammar[] =
    u"// A tiny sum language\n"
    u"%tokens\n"
    u"'[0-9]+'     Num;\n"
    u"'\\+'         Plus '+';\n"
    u"'[ \\t\\r\\n]+' %ignore;\n"
    u"%left Plus;\n"
    u"%production Sum\n"
    u"Sum : Sum Plus Sum | Num ;\n"
    u"/* the end */\n";

// The class of the span covering the first occurrence of the text (kPlain when none).
SyntaxClass ClassAt(const std::vector<SyntaxSpan>& spans, const std::u16string& text, const std::u16string& part,
                    std::size_t from = 0) {
  // Only the first occurrence at or after from is looked up, and it must lie wholly inside one
  // span. Text that crosses a span border counts as plain.
  const std::size_t at = text.find(part, from);
  EXPECT_NE(at, std::u16string::npos);
  for (const SyntaxSpan& span : spans) {
    if (span.start <= static_cast<int>(at) && static_cast<int>(at + part.size()) <= span.start + span.length)
      return span.kind;
  }
  return SyntaxClass::kPlain;
}

struct ClassCase {
  const char16_t* part;
  SyntaxClass kind;
};

TEST(SyntaxAnalizerTest, ClassifiesTheGrammarLanguage) {
  const std::u16string text = kGrammar;
  const std::vector<SyntaxSpan> spans = SyntaxAnalizer().Analyze(text);
  // "Num;" is plain because it runs over an identifier and a punctuation span, while its two parts
  // have classes of their own.
  const ClassCase cases[] = {
      {u"// A tiny sum language", SyntaxClass::kComment}, {u"%tokens", SyntaxClass::kKeyword},
      {u"'[0-9]+'", SyntaxClass::kString},                {u"Num;", SyntaxClass::kPlain},
      {u"Num", SyntaxClass::kIdentifier},                 {u";", SyntaxClass::kPunctuation},
      {u"'+'", SyntaxClass::kString},                     {u"%ignore", SyntaxClass::kKeyword},
      {u"%left", SyntaxClass::kKeyword},                  {u"%production", SyntaxClass::kKeyword},
      {u":", SyntaxClass::kPunctuation},                  {u"|", SyntaxClass::kPunctuation},
      {u"/* the end */", SyntaxClass::kComment},
  };
  for (const ClassCase& row : cases) {
    EXPECT_EQ(ClassAt(spans, text, row.part), row.kind) << QString::fromStdU16String(row.part).toStdString();
  }
  // Spans may leave gaps, for example at blanks, but must not overlap or go back.
  for (std::size_t i = 1; i < spans.size(); ++i) {
    EXPECT_LE(spans[i - 1].start + spans[i - 1].length, spans[i].start) << "spans ascend without overlap";
  }
}

TEST(SyntaxAnalizerTest, MarksASyntaxErrorAndColoursTheRest) {
  // The ")" cannot stand in this rule. It alone is looked up as the error, while text before and
  // after it must keep its normal classes.
  const std::u16string text = u"%tokens\n'a' A;\n%production S\nS : A ) ;\n// after\n'x' B;\n";
  const std::vector<SyntaxSpan> spans = SyntaxAnalizer().Analyze(text);
  EXPECT_EQ(ClassAt(spans, text, u")"), SyntaxClass::kError);
  EXPECT_EQ(ClassAt(spans, text, u"// after"), SyntaxClass::kComment);
  EXPECT_EQ(ClassAt(spans, text, u"'x'"), SyntaxClass::kString);
  EXPECT_EQ(ClassAt(spans, text, u"%production"), SyntaxClass::kKeyword);
}

TEST(SyntaxAnalizerTest, CancelledAnalysisGivesNothing) {
  // The flag is set before the analysis starts, so not even a partial result may come back.
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(SyntaxAnalizer(&cancel).Analyze(kGrammar).empty());
  EXPECT_TRUE(SyntaxAnalizer().Analyze(u"").empty());
}

TEST(SyntaxAnalizerTest, EditorColoursOutsideUndoAndTheModifiedFlag) {
  CRtEditCtrl editor;
  editor.resize(520, 260);
  // The spy is connected before the text is set, so that the signal of the first colouring cannot
  // be missed.
  QSignalSpy applied(&editor, &CRtEditCtrl::ColouringApplied);
  const QString text = QString::fromStdU16String(kGrammar).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  editor.SetText(text);
  // wait runs the event loop until the signal comes, at most ten seconds. Stopping here on failure
  // keeps the checks below from reading uncoloured text.
  ASSERT_TRUE(applied.wait(10000));
  // The signal's first argument is the revision of the text that was coloured.
  EXPECT_EQ(editor.GetAppliedColouringRevision(), applied.last().at(0).toInt());
  // The editor was given CRLF breaks but counts each as one position, so the offsets are taken
  // from the LF text.
  const QString plain = QString::fromStdU16String(kGrammar);  // editor positions: one unit a break
  EXPECT_EQ(editor.GetSyntaxClassAt(plain.indexOf(u"%tokens")), SyntaxClass::kKeyword);
  EXPECT_EQ(editor.GetSyntaxClassAt(plain.indexOf(u"/* the")), SyntaxClass::kComment);
  // Colouring changes formats in the document, and must show up neither as an edit nor as an undo
  // step.
  EXPECT_FALSE(editor.IsModified());
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(editor.GetText(), text);

  editor.show();
  const QImage image = editor.grab().toImage();
  // The folder is a string literal macro joined to the file name at compile time. It must exist,
  // as saving the image fails otherwise.
  EXPECT_TRUE(image.save(QStringLiteral(TARVO_SCREENSHOT_DIR "/editor-grammar-coloured.png")));

  // An edit colours again, with a newer revision; test-file mode drops the colours.
  const int first = editor.GetAppliedColouringRevision();
  editor.SetSel(0, 0);
  editor.insertPlainText(QStringLiteral("%pragma\r\n"));
  ASSERT_TRUE(applied.wait(10000));
  EXPECT_GT(editor.GetAppliedColouringRevision(), first);
  EXPECT_EQ(editor.GetSyntaxClassAt(0), SyntaxClass::kKeyword);
  // The colours must be gone as soon as the mode changes; no signal is awaited here.
  editor.SetTestFileMode(true);
  EXPECT_EQ(editor.GetSyntaxClassAt(0), SyntaxClass::kPlain);
}

}  // namespace
}  // namespace tarvolex::ide
