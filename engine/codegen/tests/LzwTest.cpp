// The template container: the decoder's edge cases, the packer's round trip,
// and every template compiled into the engine.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codegen/LzwDecoder.h"
#include "engine/codegen/TemplateResources.h"
#include "engine/codegen/TemplateStore.h"
#include "tools/lzwpack/LzwEncoder.h"

namespace tarvolex {
namespace {

// A container of the given length and width holding the codes.
std::vector<unsigned char> Container(unsigned length, const std::vector<unsigned>& codes, int width = 12) {
  // The header takes 5 bytes: the decoded length, low byte first, then the code width. The codes
  // follow without gaps, lowest bit first, so one code may straddle two bytes: at width 12, 'a'
  // and 'b' (0x061 and 0x062) become the bytes 61 20 06.
  std::vector<unsigned char> bytes = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                      static_cast<unsigned char>(length >> 16),
                                      static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(width)};
  size_t bit = 0;
  for (unsigned code : codes) {
    for (int i = 0; i < width; ++i, ++bit) {
      // This must come before back() is used: the first code bit opens the byte at offset 5, so no
      // code bit lands in the width byte.
      if (bit % 8 == 0) bytes.push_back(0);
      if ((code >> i) & 1u) bytes.back() |= static_cast<unsigned char>(1u << (bit % 8));
    }
  }
  return bytes;
}

TEST(LzwDecoderTest, Containers) {
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
    bool ok;
    std::string text;
  };
  // One 12-bit code fills 2 bytes, which makes 7 with the header. Cut to 6, the data holds no
  // whole code any more, yet it must still decode to "x".
  std::vector<unsigned char> oneByte = Container(1, {'x'});
  oneByte.resize(6);  // n = 1: the byte at offset 5 alone
  // Entries are numbered from 256, and a code after the first adds one: the previous string plus
  // the first byte of the current one. In the "entry" row 'b' adds "ab" as 256. In the "chained"
  // row the codes give "a", "aa" and "aaa", 6 characters together.
  const Case cases[] = {
      {"n = 1", oneByte, true, "x"},
      {"empty", Container(0, {}), true, ""},
      {"literals", Container(3, {'a', 'b', 'c'}), true, "abc"},
      {"entry", Container(4, {'a', 'b', 256}), true, "abab"},
      // 256 is the entry this code itself adds: previous string + its first byte.
      {"code equal to the dictionary size", Container(3, {'a', 256}), true, "aaa"},
      {"chained", Container(6, {'a', 256, 257}), true, "aaaaaa"},
      {"stops at n", Container(2, {'a', 'b', 'c'}), true, "ab"},
      {"code beyond the dictionary", Container(3, {'a', 257}), false, ""},
      {"stored length past the data", Container(1000000, {'a', 'b'}), false, ""},
      {"huge stored length", Container(0xFFFFFFFFu, {'a', 256, 257}), false, ""},
      {"short header", {1, 0, 0, 0}, false, ""},
      {"no codes", {1, 0, 0, 0, 12}, false, ""},
      {"width too small", Container(2, {'a', 'b'}, 8), false, ""},
      {"width too large", Container(2, {'a', 'b'}, 17), false, ""},
  };
  for (const Case& c : cases) {
    // No row expects this text, so a decoder that left the string untouched would fail, also where
    // it refuses the data and must leave it empty.
    std::string out = "stale";
    EXPECT_EQ(LzwDecode(c.data.data(), c.data.size(), out), c.ok) << c.what;
    EXPECT_EQ(out, c.text) << c.what;
  }
}

TEST(LzwDecoderTest, DictionaryRestartsAfter3840Entries) {
  // 'a' then 3840 literals 'b' fill the dictionary (one entry after each
  // further code); the next code finds it empty, so 256 is the entry that
  // code adds ("b" + "b"), and 257 is beyond it.
  std::vector<unsigned> codes = {'a'};
  // 3840 is 4096 - 256: the entries take the codes 256 to 4095, the last one that 12 bits can
  // hold.
  codes.insert(codes.end(), 3840, 'b');
  std::vector<unsigned> restarted = codes;
  restarted.push_back(256);
  const std::vector<unsigned char> data = Container(1 + 3840 + 2, restarted);
  std::string out;
  ASSERT_TRUE(LzwDecode(data.data(), data.size(), out));
  EXPECT_EQ(out, "a" + std::string(3840 + 2, 'b'));

  // Without the restart 256 would be "ab".
  std::vector<unsigned> beforeRestart(codes.begin(), codes.end() - 1);
  // With one 'b' fewer there are 3839 entries and one free place, so 256 still names the first
  // entry, made from 'a' and the first 'b'.
  beforeRestart.push_back(256);
  const std::vector<unsigned char> early = Container(1 + 3839 + 2, beforeRestart);
  ASSERT_TRUE(LzwDecode(early.data(), early.size(), out));
  EXPECT_EQ(out.substr(out.size() - 2), "ab");

  // Right after the restart 256 is the highest code that can be resolved. One invalid code at the
  // very end is enough to refuse the container, although 3841 good ones precede it.
  restarted.back() = 257;
  const std::vector<unsigned char> beyond = Container(1 + 3840 + 2, restarted);
  EXPECT_FALSE(LzwDecode(beyond.data(), beyond.size(), out));
}

TEST(LzwDecoderTest, EncoderRoundTrip) {
  std::mt19937 random(17);
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(random() % 7 == 0 ? random() : 'a' + random() % 3);
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // The texts include every byte value, also 0 and those above 127, which are negative where char
  // is signed. Long runs of one byte make an LZW encoder send entries that the decoder is only
  // just adding.
  const std::string texts[] = {"x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", all + all + all, noise,
                               std::string(100000, '\xEF')};
  for (const std::string& text : texts) {
    const std::vector<unsigned char> packed = lzwpack::LzwEncode(text);
    std::string out;
    ASSERT_TRUE(LzwDecode(packed.data(), packed.size(), out)) << text.size();
    EXPECT_TRUE(out == text) << text.size();
    // Cut anywhere inside the codes, the container is refused.
    EXPECT_FALSE(LzwDecode(packed.data(), packed.size() - 2, out)) << text.size();
  }
}

// Binary mode keeps the line ends as stored, which the byte comparison below needs. A file that
// cannot be opened reads as an empty string, not as an error.
std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST(TemplateStoreTest, EveryNamedTemplateIsPackedFromItsFile) {
  const std::pair<const char16_t*, std::vector<const char16_t*>> named[] = {
      {u"Cpp", {u"SrcCppH", u"SrcCppCpp"}},
      {u"Cpp80", {u"CppTest_StdAfx_h", u"CppTest_StdAfx_cpp", u"CppTest_Test_cpp", u"CppTest_Test_a_vcproj",
                  u"CppTest_Test_u_vcproj", u"CppTest_Test_a_sln", u"CppTest_Test_u_sln"}},
      {u"Cpp90", {u"CppTest_StdAfx_h", u"CppTest_StdAfx_cpp", u"CppTest_Test_cpp", u"CppTest_Test_a_vcproj",
                  u"CppTest_Test_u_vcproj", u"CppTest_Test_a_sln", u"CppTest_Test_u_sln"}},
      {u"Cs", {u"SrcCs", u"SrcCsData"}},
      {u"Cs80", {u"CsFr11Test_AssemblyInfo_cs", u"CsFr11Test_TestClass_cs", u"CsFr11Test_Test_sln",
                 u"CsFr11Test_Test_csproj"}},
      {u"Cs90", {u"CsFr11Test_AssemblyInfo_cs", u"CsFr11Test_TestClass_cs", u"CsFr11Test_Test_sln",
                 u"CsFr11Test_Test_csproj"}},
      {u"Vb", {u"SrcVb", u"SrcVbData"}},
      {u"Vb80", {u"VbFr11Test_AssemblyInfo_vb", u"VbFr11Test_TestModule_vb", u"VbFr11Test_Test_sln",
                 u"VbFr11Test_Test_vbproj"}},
      {u"Vb90", {u"VbFr11Test_AssemblyInfo_vb", u"VbFr11Test_TestModule_vb", u"VbFr11Test_Test_sln",
                 u"VbFr11Test_Test_vbproj"}},
      {u"Java", {u"SrcJava", u"SrcJavaData", u"JavaTest_TestClass_java", u"JavaTest_Test_jpx",
                 u"JavaTest_Test_library"}},
  };
  int count = 0;
  for (const auto& [type, names] : named) {
    for (const char16_t* name : names) {
      ++count;
      EXPECT_FALSE(LoadTemplateText(name, type).empty())
          << std::string(name, name + std::char_traits<char16_t>::length(name));
    }
  }
  EXPECT_EQ(count, 41);

  // Every packed template decodes to its file in the repository.
  const std::filesystem::path root = std::filesystem::path(TARVO_SOURCE_DIR) / "engine/codegen/templates";
  // This walks the compiled table and not the list above, so a resource missing from that list is
  // compared too. A template edited without being packed again fails here.
  for (std::size_t i = 0; i < detail::kTemplateResourceCount; ++i) {
    const detail::TemplateResource& resource = detail::kTemplateResources[i];
    std::string decoded;
    ASSERT_TRUE(LzwDecode(resource.data, resource.size, decoded)) << resource.name;
    EXPECT_EQ(decoded, ReadFileBytes(root / resource.type / resource.name)) << resource.type << "/" << resource.name;
  }
}

// Name and type must both match, without regard to case: SrcCppH is found under Cpp but not under
// Cs, and a miss gives an empty text.
TEST(TemplateStoreTest, LookupAndAnsiText) {
  EXPECT_EQ(LoadTemplateText(u"NoSuchTemplate", u"Cpp"), u"");
  EXPECT_EQ(LoadTemplateText(u"SrcCppH", u"Cs"), u"");
  EXPECT_EQ(LoadTemplateText(u"srccpph", u"CPP"), LoadTemplateText(u"SrcCppH", u"Cpp"));
  // The signature bytes of a solution template come through as three ANSI characters.
  EXPECT_EQ(LoadTemplateText(u"CppTest_Test_a_sln", u"Cpp90").substr(0, 3), u"\u00EF\u00BB\u00BF");
}

}  // namespace
}  // namespace tarvolex
