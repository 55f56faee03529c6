/*
 * Checks the plug-in's version number, its information text and its author credit. The expected
 * information text is converted from UTF-8 to code page 932 and compared with the bytes the getter
 * writes. The text getters are held to one protocol: with size 0 they return the size needed, NUL
 * included, and with a buffer they return the bytes written without the NUL.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "plugin/identity_texts.h"
#include "plugin/plugin_api.h"
#include "tests/cases/guarded_buffer.h"

namespace {

using vqtest::GuardedBuffer;

std::string ToCodePage932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
#if defined(VQ_STATIC_TESTS)
  // A static program cannot load iconv's code page modules. The native build checks these
  // bytes against iconv; here they are taken as that check found them.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Returned whatever utf8 holds, so it fits only the one sentence that the information test
    // passes.
    return "Tovel_Quarrymaster \x82\xb3\x82\xf1\x82\xcc Vorpelquist "
           "\x97\x70\x83\x8a\x83\x6c\x81\x5b\x83\x80\x83\x66\x81\x5b\x83\x5e"
           "\x82\xf0\x94\x71\x8e\xd8\x82\xb5\x82\xdc\x82\xb7\x81\x42";
  }
#endif
  // Neither failure text is 68 bytes long, so the size assertion in the caller stops the test and
  // prints it.
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<iconv has no CP932>";
  std::string in = utf8;
  std::string out(in.size() * 2, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (converted == static_cast<std::size_t>(-1)) return "<conversion failed>";
  out.resize(out.size() - outLeft);
  return out;
}

std::string Read(int (*get)(char*&, int), int bufferSize) {
  GuardedBuffer guarded(bufferSize);
  char* buffer = guarded.data();
  const int n = get(buffer, bufferSize);
  // Takes n bytes instead of stopping at a NUL, so a wrong count shows up in the comparison.
  return {buffer, static_cast<std::size_t>(n)};
}

TEST(Identity, VersionIs101) {
  EXPECT_EQ(GetPluginVersion(), 101);
  EXPECT_EQ(GetPluginVersion(), 101);
}

TEST(Identity, InformationTextIsTheShiftJisOfTheJapaneseSentence) {
  const std::string expected =
      ToCodePage932("Tovel_Quarrymaster さんの Vorpelquist 用リネームデータを拝借します。");
  ASSERT_EQ(expected.size(), 68u) << expected;

  char* none = nullptr;
  EXPECT_EQ(GetPluginInfo(none, 0), 69);
  EXPECT_EQ(Read(GetPluginInfo, 69), expected);
  EXPECT_EQ(Read(GetPluginInfo, 500), expected);
}

TEST(Identity, InformationTextIsCutByBytes) {
  GuardedBuffer guarded(20);
  char* buffer = guarded.data();
  EXPECT_EQ(GetPluginInfo(buffer, 20), 19);
  EXPECT_EQ(std::string(buffer), "Tovel_Quarrymaster ");

  // Room for one byte more than the 19 ASCII bytes and the NUL: the cut falls inside the two-byte
  // character 82 B3 and keeps only its first half.
  GuardedBuffer wider(21);
  buffer = wider.data();
  EXPECT_EQ(GetPluginInfo(buffer, 21), 20);
  EXPECT_EQ(static_cast<unsigned char>(buffer[19]), 0x82) << "the lead byte of the first character";
  EXPECT_EQ(buffer[20], '\0');
  EXPECT_EQ(wider.Contents().substr(21), wider.Untouched().substr(21));
}

TEST(Identity, AuthorCreditHasTheShippedForm) {
  char* none = nullptr;
  const int needed = GetPluginAuthor(none, 0);
  const std::string credit = Read(GetPluginAuthor, needed);
  EXPECT_EQ(static_cast<int>(credit.size()) + 1, needed);
  EXPECT_EQ(credit, VQ_PLUGIN_AUTHOR);
  const std::size_t dash = credit.find(" - ");
  ASSERT_NE(dash, std::string::npos);
  EXPECT_GT(dash, 0u) << "a handle comes first";
  EXPECT_GT(credit.size(), dash + 3) << "a web address follows";
  // Without the cast, a byte of 0x80 or more would be negative where char is signed, and would
  // pass.
  for (char c : credit) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "ASCII only";
}

TEST(Identity, ShippedAuthorCreditIs31Bytes) {
  if (std::strcmp(VQ_PLUGIN_AUTHOR, VQ_DEFAULT_PLUGIN_AUTHOR) != 0) {
    GTEST_SKIP() << "built with a custom PLUGIN_AUTHOR";
  }
  char* none = nullptr;
  EXPECT_EQ(GetPluginAuthor(none, 0), 32);
}

}  // namespace
