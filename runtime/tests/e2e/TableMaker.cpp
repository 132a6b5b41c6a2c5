// Build-time helper of the run-time library's end-to-end test: compiles
// grammar files with the engine, parses their sample texts with the engine's
// own driver, and writes a header with the lexer and parse tables (as the
// code generator would store them), the texts as 8-bit bytes, and what the
// engine's driver reported for each text.
//
// Usage: TableMaker <output.h> { <name> <grammar> <code page> <input> }...
// Code page 1200 keeps the grammar's characters; a single-byte page switches
// the lexer to it before the table is stored and encodes the text in it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/testing/CodePageFixture.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "platform/CodePage.h"

namespace tarvolex {
namespace {

// What a parse reported, as one line of event words: T<token>@<offset>+<length>
// for each token, R<production> for each reduce, E@<offset> for an error stop.
class EventParser : public ParserBase {
 public:
  std::string events;

 protected:
  StackData* OnReduce(int production) override {
    Add("R" + std::to_string(production));
    return nullptr;
  }
  void OnAcceptToken(int token, const TextInfo& info) override {
    Add("T" + std::to_string(token) + "@" + std::to_string(info.offset) + "+" + std::to_string(info.length));
  }
  bool OnErrorStop(const TErrorInfo& error, bool /*recoverable*/) override {
    Add("E@" + std::to_string(error.position.offset));
    return false;
  }

 private:
  void Add(const std::string& word) { events += (events.empty() ? "" : " ") + word; }
};

bool ReadFile(const std::string& path, std::u16string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = FromUtf8(buffer.str());
  return true;
}

void WriteInts(std::ostream& out, const std::string& name, const std::vector<int>& ints) {
  out << "static const int " << name << "[] = {";
  for (size_t i = 0; i < ints.size(); ++i) {
    out << (i % 16 == 0 ? "\n  " : " ") << ints[i] << ",";
  }
  out << "\n};\n";
}

// Printable ASCII as it is, every other byte as a three-digit octal escape.
std::string CLiteral(const std::vector<unsigned char>& bytes) {
  std::string literal = "\"";
  for (unsigned char byte : bytes) {
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
      literal += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      literal += escape;
      if (byte == '\n') {
        literal += "\"\n    \"";
      }
    }
  }
  return literal + "\"";
}

// The same for UTF-16 text: other units as hexadecimal escapes, each ending
// the literal piece so that no following character extends it.
std::string WideLiteral(const std::u16string& text) {
  std::string literal = "u\"";
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\' && unit != u'?') {
      literal += static_cast<char>(unit);
    } else if (unit == u'\n') {
      literal += "\\xA\"\n    u\"";
    } else {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\x%X\" u\"", static_cast<unsigned>(unit));
      literal += escape;
    }
  }
  return literal + "\"";
}

struct Job {
  std::string name;
  std::string grammarPath;
  int codePage = 1200;
  std::string inputPath;
};

bool MakeCase(const Job& job, std::ostream& out, std::string& caseRows) {
  std::u16string grammarText;
  std::u16string input;
  if (!ReadFile(job.grammarPath, grammarText) || !ReadFile(job.inputPath, input)) {
    return false;
  }
  CYaccParser compiler;
  compiler.SetText(grammarText.c_str());
  LexerExt lexer;
  DfaTable table;
  const bool built = compiler.Parse() && compiler.InitLexer(&lexer) && compiler.InitDfaTable(&table);
  for (const ErrMessage& message : MessageQueue::Messages()) {
    if (message.MsgType() == 2) {
      std::cerr << job.grammarPath << ": " << ToUtf8(message.GetText()) << "\n";
    }
  }
  MessageQueue::Cleanup();
  if (!built) {
    return false;
  }

  // The engine's driver runs on the grammar's characters.
  std::vector<int> lexerInts;
  std::vector<int> dfaInts;
  lexer.Store(lexerInts);
  table.Store(dfaInts);
  EventParser reference;
  if (!reference.InitLexer(lexerInts.data(), static_cast<int>(lexerInts.size())) ||
      !reference.InitDfaTable(dfaInts.data(), static_cast<int>(dfaInts.size()))) {
    std::cerr << job.name << ": the engine refuses its own tables\n";
    return false;
  }

  if (job.codePage != 1200) {
    CPINFOEXArray pages = testing::CodePageList({job.codePage});
    lexer.InitEncodingTables(pages);
    if (!lexer.SetActiveEncoding(static_cast<unsigned>(job.codePage))) {
      std::cerr << job.name << ": the tokens cannot switch to code page " << job.codePage << "\n";
      return false;
    }
    lexerInts.clear();
    lexer.Store(lexerInts);
  }
  WriteInts(out, "k" + job.name + "Lexer", lexerInts);
  WriteInts(out, "k" + job.name + "Dfa", dfaInts);

  // The sample is accepted; the same text with a stray ")" at its end is not.
  const std::u16string texts[] = {input, input + u" ) "};
  for (int i = 0; i < 2; ++i) {
    reference.events.clear();
    reference.SetText(texts[i].c_str());
    const bool accepted = reference.Parse();
    std::vector<unsigned char> bytes;
    if (!platform::ConvertToCodePage(job.codePage == 1200 ? 28591 : job.codePage, texts[i], bytes).Ok()) {
      std::cerr << job.name << ": the text does not fit one byte per character\n";
      return false;
    }
    const std::string index = std::to_string(i);
    out << "static const char k" << job.name << "Text" << index << "[] =\n    " << CLiteral(bytes) << ";\n";
    // The 16-bit library parses the grammar's own characters only.
    std::string wide = "nullptr";
    if (job.codePage == 1200) {
      out << "static const char16_t k" << job.name << "WideText" << index << "[] =\n    " << WideLiteral(texts[i])
          << ";\n";
      wide = "k" + job.name + "WideText" + index;
    }
    caseRows += "    {\"" + job.name + (i ? " broken" : " sample") + "\", k" + job.name + "Lexer, sizeof k" +
                job.name + "Lexer / sizeof(int), k" + job.name + "Dfa, sizeof k" + job.name +
                "Dfa / sizeof(int), k" + job.name + "Text" + index + ", " + wide + ", " +
                (accepted ? "true" : "false") + ",\n     \"" + reference.events + "\"},\n";
  }
  return true;
}

}  // namespace
}  // namespace tarvolex

int main(int argc, char** argv) {
  if (argc < 6 || (argc - 2) % 4 != 0) {
    std::cerr << "usage: TableMaker <output.h> { <name> <grammar> <code page> <input> }...\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Generated by TableMaker from the engine's tables; do not edit.\n#pragma once\n\n"
         "struct EndToEndCase {\n  const char* name;\n  const int* lexer;\n  int lexerLength;\n"
         "  const int* dfa;\n  int dfaLength;\n  const char* text;\n  const char16_t* wideText;\n"
         "  bool accepted;\n"
         "  const char* events;\n};\n\n";
  std::string rows;
  for (int i = 2; i < argc; i += 4) {
    tarvolex::Job job{argv[i], argv[i + 1], std::atoi(argv[i + 2]), argv[i + 3]};
    if (!tarvolex::MakeCase(job, out, rows)) {
      return 1;
    }
  }
  out << "\nstatic const EndToEndCase kEndToEndCases[] = {\n" << rows << "};\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  return file ? 0 : 1;
}
