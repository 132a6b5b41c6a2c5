// Writes the fuzz targets' seed corpora, one folder per target, from the
// repository's files and the engine's built-in tables:
//   fuzz_seed_writer OUT_DIR FILE...
// Each file seeds the targets of its kind: grammar files (.grm), XML files
// (.xml, .vproj and the project files of the generated test projects),
// templates (a folder "templates" on the path) and parser sources (Parser.cpp,
// .cs, .java, .vb); other files are left out.
// A grammar file's sample input (a file beside it named after it, such as
// Calculator.input.txt) is added after a form feed, as the grammar target
// reads it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/CodePages.h"
#include "engine/base/Format.h"
#include "engine/codegen/LzwDecoder.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "fuzz/BuiltinLanguages.h"
#include "platform/CodePage.h"
#include "platform/RegistryFormat.h"
#include "tools/lzwpack/LzwEncoder.h"

using namespace tarvolex;
namespace fs = std::filesystem;

namespace {

// Counts bytes, not characters, so a cut can split a UTF-8 sequence. TextOf reads the broken tail
// as U+FFFD, which leaves the seed usable.
constexpr std::size_t kSampleLimit = 2000;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, the same result as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// A seed with the same folder and name replaces the earlier one, so callers must build names that
// differ within a target's folder.
void WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// The inverse of fuzz::IntsOf: 258 (0x102) becomes 02 01 00 00 and -1 becomes FF FF FF FF. The
// cast to unsigned keeps the shifts free of sign extension.
std::string IntsAsBytes(const int* ints, std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const auto value = static_cast<std::uint32_t>(ints[i]);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
  return bytes;
}

// Low byte first, one code unit at a time, so surrogates pass through unpaired or not: U+20AC
// becomes AC 20, and U+1F600 becomes 3D D8 00 DE.
std::string Utf16AsBytes(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

struct Seeds {
  fs::path out;
  // Gathered from the grammar files and the built-in texts before being written; the set drops
  // expressions that several grammars share.
  std::set<std::u16string> expressions;
};

// The text seeds are written before compiling, so a grammar that the compiler refuses still seeds
// the grammar target. Only the expressions and the two table seeds depend on a successful parse.
void AddGrammarFile(Seeds& seeds, const fs::path& file) {
  const std::string text = ReadFile(file);
  const std::string stem = file.stem().string();
  WriteSeed(seeds.out / "grammar", stem + ".grm", text);
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // The dot belongs to the prefix: for Calculator.grm it admits Calculator.input.txt but not
    // Calculator2.txt. The grammar file itself matches too and has to be excluded.
    if (name.rfind(stem + ".", 0) == 0 && entry.path() != file)
      WriteSeed(seeds.out / "grammar", name, text + "\f" + ReadFile(entry.path()).substr(0, kSampleLimit));
  }

  const std::u16string grammarText = FromUtf8(text);
  CYaccParser compiler;
  compiler.SetText(grammarText.c_str());
  if (!compiler.Parse()) {
    std::fprintf(stderr, "seed writer: %s does not compile\n", file.string().c_str());
    // The queue is reached through static calls, not through this compiler, so it is cleared here
    // as well as at the end, before the next grammar compiles.
    MessageQueue::Cleanup();
    return;
  }
  for (const TokenDeclaration* token : compiler.GetGrammar().GetTokenDeclarations())
    if (token && !token->Expression().empty()) seeds.expressions.insert(token->Expression().GetText());
  LexerExt lexer;
  DfaTable table;
  // The lexer comes first, in the order the grammar target uses, and the parse table is not
  // attempted if the lexer fails.
  if (compiler.InitLexer(&lexer) && compiler.InitDfaTable(&table)) {
    std::vector<int> ints;
    lexer.Store(ints);
    WriteSeed(seeds.out / "lexer-table", stem, IntsAsBytes(ints.data(), ints.size()));
    // The vector is reused, and the next seed must hold the parse table's ints alone.
    ints.clear();
    table.Store(ints);
    // The leading zero byte makes the parse-table target pick language 0, so this table runs with
    // the grammar language's lexer, not with the lexer built above.
    WriteSeed(seeds.out / "dfa-table", stem, std::string(1, '\0') + IntsAsBytes(ints.data(), ints.size()));
  }
  MessageQueue::Cleanup();
}

// Must run after the last AddFile call, because it also writes out the expressions collected from
// the grammar files.
void AddBuiltinTables(Seeds& seeds) {
  const auto& languages = fuzz::BuiltinLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const fuzz::BuiltinLanguage& language = languages[i];
    WriteSeed(seeds.out / "lexer-table", language.name, IntsAsBytes(language.lexer.data(), language.lexer.size()));
    // The leading byte is the language's index, which the target's modulo maps back to the same
    // entry, so a built-in table meets its own lexer.
    WriteSeed(seeds.out / "dfa-table", language.name,
              std::string(1, static_cast<char>(i)) + IntsAsBytes(language.dfa.data(), language.dfa.size()));
  }
  // Positions 1 and 2 are the token expressions and macro references in BuiltinLanguages();
  // reordering that list changes what is collected here. The texts at position 0 are whole
  // grammars, not expressions.
  for (const std::u16string& text : languages[1].texts) seeds.expressions.insert(text);
  for (const std::u16string& text : languages[2].texts) seeds.expressions.insert(text);
  int number = 0;
  for (const std::u16string& expression : seeds.expressions)
    WriteSeed(seeds.out / "token-expression", "expression-" + std::to_string(number++), ToUtf8(expression));
}

void AddRegistryText(Seeds& seeds) {
  platform::RegistryKeyNode root;
  // The values cover a quote, tab, backslash, control character and lone surrogate in one string,
  // plus a binary value without bytes. The last key created has no values at all.
  platform::RegistryKeyNode& properties = root.Create({u"Software", u"Brindlecote", u"Tarvolex", u"Properties"});
  (void)properties.SetValue(platform::RegistryValue::String(u"Font", u"Consolas \"Mono\"\t\\ \u00e9\x01\xd800"));
  (void)properties.SetValue(platform::RegistryValue::Dword(u"Tab Size", 4));
  (void)properties.SetValue(platform::RegistryValue::Binary(u"Bar State", {0x00, 0xAB, 0xFF}));
  (void)properties.SetValue(platform::RegistryValue::Binary(u"Empty", {}));
  (void)root.Create({u"Software", u"Brindlecote", u"Tarvolex", u"Recent Files"});
  WriteSeed(seeds.out / "registry-text", "tree", platform::FormatRegistryText(root));
  // Bypasses the formatter to mix line ends, repeat the name x with another type, and include a
  // malformed line and an unclosed key header.
  WriteSeed(seeds.out / "registry-text", "hand-written",
            "; comment\r\n# another\n\n[\"Software\\\\A\"]\n\"x\"=dword:ffffffff\n\"y\"=hex:\n\"x\"=sz:\"twice\"\n"
            "bad line\n[\"unterminated\n\"z\"=sz:\"\\u00e9\\n\"\n");
}

void AddTexts(Seeds& seeds) {
  const std::u16string samples[] = {
      u"%tokens 'a' A;\r\n%rules S\nS : A ;\n",
      u"caf\u00e9 \u20ac \u00a5 \u203e \u2014 \u65e5\u672c\u8a9e \uff76 \u0416 \u4e2d\u6587 \ud55c \U0001F600 +-/v8",
  };
  std::vector<int> pages = platform::EnumerateCodePages();
  pages.insert(pages.end(), {kCodePageAnsi, kCodePageDetect, kCodePageNone});
  // A seed's first byte is the position in this list, not the page number: after five enumerated
  // pages, the three appended constants would get 5, 6 and 7.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string page = std::to_string(pages[i]);
    for (std::size_t s = 0; s < std::size(samples); ++s) {
      const std::string prefix = std::string(1, static_cast<char>(i));
      WriteSeed(seeds.out / "text-codec", page + "-utf16-" + std::to_string(s),
                prefix + '\x03' + Utf16AsBytes(samples[s]));
      unsigned char* bytes = nullptr;
      int length = 0;
      // The UTF-16 seed exists for every page, this one only where encoding succeeds. The buffer
      // then belongs to the caller, and is copied before it is released with free.
      if (EncodeText(samples[s].c_str(), pages[i], true, bytes, length)) {
        const std::string encoded(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        WriteSeed(seeds.out / "text-codec", page + "-bytes-" + std::to_string(s), prefix + '\x04' + encoded);
        std::free(bytes);
      }
    }
  }
}

// A template seeds the decoder as its packed container (mode byte 0) and
// the packer as its text (mode byte 1 + 2 * (width - 9)) at the templates' width.
void AddTemplate(Seeds& seeds, const fs::path& file) {
  const std::string text = ReadFile(file);
  // The parent folder's name keeps templates with equal file names apart.
  const std::string name = file.parent_path().filename().string() + "-" + file.filename().string();
  const std::vector<unsigned char> packed = lzwpack::LzwEncode(text);
  // The container stays whole, since the decoder must reach the length its header states; only the
  // plain text seed is cut.
  WriteSeed(seeds.out / "lzw", name + ".lzw", std::string(1, '\0') + std::string(packed.begin(), packed.end()));
  // Odd selects packing, and the target's shift by one recovers the offset: with a minimum of 9,
  // width 12 gives mode 7, and 7 >> 1 = 3 leads back to 12.
  const char mode = static_cast<char>(1 + 2 * (lzwpack::kTemplateCodeWidth - kLzwMinCodeWidth));
  WriteSeed(seeds.out / "lzw", name + ".txt", std::string(1, mode) + text.substr(0, kSampleLimit));
}

// A parser source seeds the scanner of its language (first byte 1 for
// Visual Basic, 0 for the C-like ones).
void AddParserSource(Seeds& seeds, const fs::path& file) {
  const bool vb = file.extension() == ".vb";
  // These files are all called Parser, so the folder two levels up tells them apart:
  // Calc/src/Parser.cs becomes Calc-Parser.cs.
  const std::string name = file.parent_path().parent_path().filename().string() + "-" + file.filename().string();
  WriteSeed(seeds.out / "source-scanner", name, std::string(1, vb ? '\1' : '\0') + ReadFile(file));
}

void AddFile(Seeds& seeds, const fs::path& file) {
  const std::string extension = file.extension().string();
  const std::string stem = file.stem().string();
  const std::string path = file.generic_string();
  if (extension == ".grm") {
    AddGrammarFile(seeds, file);
  } else if (path.find("/templates/") != std::string::npos) {
    AddTemplate(seeds, file);
  } else if (stem == "Parser" && (extension == ".cpp" || extension == ".cs" || extension == ".java" || extension == ".vb")) {
    AddParserSource(seeds, file);
  } else if (extension == ".xml" || extension == ".vproj" || extension == ".vcproj" || extension == ".csproj" ||
             extension == ".vbproj" || extension == ".jpx") {
    WriteSeed(seeds.out / "xml", file.parent_path().filename().string() + "-" + file.filename().string(),
              ReadFile(file));
    // A .vproj file is both XML and a project, so it seeds two targets.
    if (extension == ".vproj") WriteSeed(seeds.out / "project-file", file.filename().string(), ReadFile(file));
  }
}

void AddXmlTexts(Seeds& seeds) {
  // Mixes line ends, quote styles and reference forms. The backslash in z does not escape the
  // quote in XML, which leaves a stray one, and the last references name characters XML does not
  // allow.
  WriteSeed(seeds.out / "xml", "hand-written",
            "<?xml version=\"1.0\"?>\r\n<!-- c -->\n<a x=\"1\" y='&amp;&#65;&#x42;'>\n\t<b>&lt; v &gt;</b>\n"
            "\t<c/>\n\t<d z=\"\\\"\"><e>&#x1;&#xD800;</e></d>\n</a>\n");
}

// Project files as the environment writes them and as damage leaves them.
void AddProjectTexts(Seeds& seeds) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  WriteSeed(seeds.out / "project-file", "hand-written",
            head + "<project name=\"Calc\" cp=\"1252\">\r\n"
                   "\t<fileinfo type=\"grammar\" wnd=\"true\" cp=\"65001\">\r\n"
                   "\t\t<path>.\\Calc.grm</path>\r\n\t\t<breakpoints>3,7</breakpoints>\r\n\t</fileinfo>\r\n"
                   "\t<fileinfo type=\"test\" batch=\"true\" wnd=\"false\" cp=\"-1\">\r\n"
                   "\t\t<path>/abs/t.txt</path>\r\n\t\t<breakpoints></breakpoints>\r\n\t</fileinfo>\r\n"
                   "\t<code type=\"cpp\">\r\n\t\t<class>P</class>\r\n"
                   "\t\t<files>\r\n\t\t\t<file>P.h</file>\r\n\t\t\t<file>P.cpp</file>\r\n\t\t</files>\r\n"
                   "\t\t<code_folder>./Parser</code_folder>\r\n"
                   "\t\t<test_proj_folder>./Test</test_proj_folder>\r\n\t</code>\r\n</project>\r\n");
  // Holds numbers past the int range (2147483648 is one above the 32-bit maximum), an empty list
  // item, a second grammar entry and a code element without children.
  WriteSeed(seeds.out / "project-file", "damaged",
            head + "<project cp=\"99999999999\"><fileinfo type=\"grammar\" cp=\"x\"><path>../a/./b</path>"
                   "<breakpoints>-1,+2,,2147483648</breakpoints></fileinfo><fileinfo type=\"grammar\">"
                   "<path></path></fileinfo><code type=\"vb\"/></project>");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR FILE...\n", argv[0]);
    return 2;
  }
  Seeds seeds{argv[1], {}};
  // Deletes the whole output folder, so seeds of earlier runs do not linger; OUT_DIR must hold
  // nothing else worth keeping.
  fs::remove_all(seeds.out);
  for (int i = 2; i < argc; ++i) AddFile(seeds, argv[i]);
  AddBuiltinTables(seeds);
  AddRegistryText(seeds);
  AddTexts(seeds);
  AddXmlTexts(seeds);
  AddProjectTexts(seeds);
  // Also reached when a grammar did not compile; that shows only on stderr.
  return 0;
}
