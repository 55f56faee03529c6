// vq-host lookup's shortcut (a key that stands as a whole field is handed only the lines that can
// hold its match) held to the whole-text way, on random rename data made to break it
// (random_check_data.h) and keys of every sort: the records' own fields, the colliding values
// with their near misses, pieces of the text that cross fields and lines, and keys that hold a
// comma or a line end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tool/random_check_data.h"
#include "tools/vq-host/linked_plugin.h"
#include "tools/vq-host/lookup_keys.h"

namespace {

std::string Describe(const vqhost::FieldAnswer& answer) {
  return answer.ok() ? "[" + answer.bytes + "]" : vqhost::ResultName(answer.code);
}

// Every answer of an item, as one line.
std::string Describe(const vqhost::Item& item) {
  return testing::PrintToString(item.key) + ": " + Describe(item.title) + " " +
         Describe(item.maker) + " " + Describe(item.version) + " " + Describe(item.country) + " " +
         std::to_string(item.year);
}

std::vector<std::string> Keys(vqtest::RandomCheckData& random, const std::string& text) {
  std::vector<std::string> keys;
  for (int i = 0; i < 12; ++i) {
    const int sort = random.Pick(0, 3);
    if (sort == 0 || text.empty()) {
      keys.push_back(random.Value());
      continue;
    }
    // A piece of the text, often a whole field: from a field's start to the next comma or
    // line end, else a few bytes from anywhere.
    std::size_t from = static_cast<std::size_t>(random.Pick(0, static_cast<int>(text.size()) - 1));
    if (sort <= 2) {
      const std::size_t start = text.find_last_of(",\n", from);
      from = start == std::string::npos ? 0 : start + 1;
      const std::size_t end = sort == 1 ? text.find_first_of(",\n", from) : text.find(',', from);
      keys.push_back(text.substr(from, end == std::string::npos ? end : end - from));
    } else {
      keys.push_back(text.substr(from, static_cast<std::size_t>(random.Pick(1, 6))));
    }
    if (random.Pick(0, 3) == 0) {
      for (char& c : keys.back()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c ^= 0x20;
      }
    }
  }
  return keys;
}

TEST(LookupEquivalence, ShortcutAnswersWhatTheWholeTextAnswers) {
  const vqhost::PluginLibrary& plugin = vqhost::LinkedPlugin();
  vqtest::RandomCheckData random(1215);
  int found = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = random.Text();
    const std::vector<std::string> keys = Keys(random, text);
    vqhost::LookupSettings settings;
    settings.kind = std::vector<int>{-1, 0, 1, 5, 32, 33}[static_cast<std::size_t>(round % 6)];
    settings.threads = 2;
    const std::vector<vqhost::Item> shortcut = vqhost::LookUpKeys(plugin, text, keys, settings);
    settings.exhaustive = true;
    const std::vector<vqhost::Item> whole = vqhost::LookUpKeys(plugin, text, keys, settings);
    ASSERT_EQ(shortcut.size(), keys.size());
    ASSERT_EQ(whole.size(), keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      ASSERT_EQ(Describe(shortcut[k]), Describe(whole[k]))
          << "kind " << settings.kind << ", text:\n"
          << testing::PrintToString(text);
      found += whole[k].title.ok() ? 1 : 0;
    }
  }
  // Most keys must find a record, or the shortcut would hardly be tried.
  EXPECT_GT(found, 3000 * 12 / 3);
}

}  // namespace
