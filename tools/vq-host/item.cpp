/*
 * Gathers the plug-in's answers for one key into an Item, and words its texts and result codes for
 * people.
 */
#include "tools/vq-host/item.h"

#include "tools/vq-host/messages.h"
#include "tools/vq-host/output_streams.h"
#include "tools/vq-host/shift_jis.h"

namespace vqhost {

Item LookUp(const PluginLibrary& plugin, const std::string& listText, const std::string& key,
            int kind) {
  using Field = PluginLibrary::Field;
  // Filled by position: the four texts share one type, so a swapped pair would still compile and
  // land in the wrong fields.
  return {key,
          plugin.Text(Field::Title, listText, key, kind),
          plugin.Text(Field::Maker, listText, key, kind),
          plugin.Text(Field::Version, listText, key, kind),
          plugin.Text(Field::Country, listText, key, kind),
          plugin.Year(listText, key, kind)};
}

std::string Show(const std::string& bytes, bool raw) {
  return raw ? CarryBytes(bytes) : ShiftJisToUtf8(bytes);
}

std::string ResultText(int code, Language language) {
  switch (code) {
    case -0x200:
      return Say(language, text::kNoRecordCode);
    case -0x300:
      return Say(language, text::kNoFieldCode);
    case -0x301:
      return Say(language, text::kYearOutOfRange);
    default:
      // The number goes in as decimal: -0x302 would read -770.
      return Say(language, text::kResultCode, {std::to_string(code)});
  }
}

// Only -0x300 is worded differently for a year; other codes go through ResultText.
std::string YearResultText(int code, Language language) {
  return code == -0x300 ? Say(language, text::kNoYearCode) : ResultText(code, language);
}

}  // namespace vqhost
