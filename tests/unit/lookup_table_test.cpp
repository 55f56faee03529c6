// The shared table of lookup cases, run against the library and against the reference model.
#include <gtest/gtest.h>

#include <utility>

#include "lookup/lookup_record_field.h"
#include "plugin/plugin_api.h"
#include "tests/cases/lookup_cases.h"
#include "tests/reference/reference_model.h"

namespace vqcases {
// Name the case in test output instead of dumping its bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}
}  // namespace vqcases

namespace {

using vqcases::Getter;
using vqcases::LookupCase;

class LookupTable : public testing::TestWithParam<LookupCase> {};

TEST_P(LookupTable, LibraryGivesTheWrittenAnswer) {
  const vqcases::Getters getters{GetTitle, GetMaker, GetVersion, GetCountry, GetYear};
  EXPECT_EQ(vqcases::RunCase(GetParam(), getters), "");
}

// A text getter that searches on one path, for holding every vector width to the table.
template <vq::SearchPath kPath, int kField>
int GetterOn(const char* listText, const char* key, int keyKind, char*& buffer, int bufferSize) {
  return vq::LookupRecordFieldOn(kPath, listText, key, keyKind, buffer, bufferSize, kField);
}
template <vq::SearchPath kPath>
constexpr vqcases::Getters kGettersOn{
    GetterOn<kPath, vq::FieldTitle>, GetterOn<kPath, vq::FieldMaker>,
    GetterOn<kPath, vq::FieldVersion>, GetterOn<kPath, vq::FieldCountry>, GetYear};

// The text getters' rows on every path this processor runs, not only on the one the dispatch
// picks (the year rows read their field through the picked path).
TEST_P(LookupTable, EveryPathGivesTheWrittenAnswer) {
  const std::pair<vq::SearchPath, const vqcases::Getters*> paths[] = {
      {vq::SearchPath::Scalar, &kGettersOn<vq::SearchPath::Scalar>},
      {vq::SearchPath::Sse2, &kGettersOn<vq::SearchPath::Sse2>},
      {vq::SearchPath::Avx2, &kGettersOn<vq::SearchPath::Avx2>},
      {vq::SearchPath::Avx512, &kGettersOn<vq::SearchPath::Avx512>}};
  for (const auto& [path, getters] : paths) {
    if (!vq::SearchPathUsable(path)) continue;
    EXPECT_EQ(vqcases::RunCase(GetParam(), *getters), "") << vq::SearchPathName(path);
  }
}

// The model must agree with the hand-written answers too, or the randomized tests that lean on
// it would prove nothing.
TEST_P(LookupTable, ReferenceModelGivesTheWrittenAnswer) {
  const LookupCase& c = GetParam();
  static constexpr int kFields[] = {1, 2, 6, 14};
  if (c.getter == Getter::Year) {
    EXPECT_EQ(vqref::Year(c.text, c.key, c.kind), c.expected);
    return;
  }
  const std::string initial(static_cast<std::size_t>(c.bufferSize > 0 ? c.bufferSize : 0), 'x');
  const vqref::CopyAnswer answer = vqref::TextGetter(
      c.text, c.key, c.kind, kFields[static_cast<int>(c.getter)], c.bufferSize, initial);
  EXPECT_EQ(answer.result, c.expected);
  if (c.written != nullptr) {
    EXPECT_EQ(answer.buffer.c_str(), std::string(c.written));
  }
}

std::string CaseName(const testing::TestParamInfo<LookupCase>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char* p = info.param.name; *p != '\0'; ++p) {
    const char c = *p;
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += alnum ? c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LookupTable,
                         testing::ValuesIn(vqcases::kLookupCases,
                                           vqcases::kLookupCases + vqcases::kLookupCaseCount),
                         CaseName);

}  // namespace
