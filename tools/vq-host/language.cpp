/*
 * Settles which language messages are in: the last valid --language among the arguments wins, and
 * without one the system's setting decides.
 */
#include "tools/vq-host/language.h"

#include <cstdlib>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace vqhost {

std::optional<Language> LanguageNamed(const std::string& name) {
  if (name == "en") return Language::English;
  if (name == "ja") return Language::Japanese;
  return std::nullopt;
}

Language UserLanguage() {
#if defined(_WIN32)
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese
                                                                    : Language::English;
#else
  // The POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      // Only the start counts, so "ja_JP.UTF-8" is Japanese. The first non-empty variable ends the
      // search, even when it names neither language.
      return std::string(value).rfind("ja", 0) == 0 ? Language::Japanese : Language::English;
    }
  }
  return Language::English;
#endif
}

Language ChooseLanguage(const std::vector<std::string>& arguments) {
  std::optional<Language> chosen;
  // Argument 0 is the program's own name.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<Language> named;
    if (argument == "--language" && i + 1 < arguments.size()) {
      named = LanguageNamed(arguments[i + 1]);
    } else if (argument.rfind("--language=", 0) == 0) {
      // 11 is the length of "--language=".
      named = LanguageNamed(argument.substr(11));
    }
    // An unknown name leaves an earlier choice standing: "--language=ja --language=xx" stays
    // Japanese.
    if (named) chosen = named;
  }
  return chosen ? *chosen : UserLanguage();
}

}  // namespace vqhost
