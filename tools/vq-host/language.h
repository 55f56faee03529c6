// The language vq-host speaks: Japanese for a user whose language is Japanese, English for
// everyone else, and --language to choose. Only what people read changes with it; CSV and JSON
// keep their English names, so that scripts work alike everywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vqhost {

enum class Language { English, Japanese };

// "en" or "ja"; nothing for another name.
std::optional<Language> LanguageNamed(const std::string& name);

// The user's language: on Windows the user's display language, elsewhere the first of LC_ALL,
// LC_MESSAGES and LANG that is set (a name starting with "ja" is Japanese).
Language UserLanguage();

// The language asked for with --language NAME or --language=NAME among `arguments` (the last one
// wins, as with any option), else the user's. The help and every message depend on it, so it is
// read before the command line is parsed; a name that is neither "en" nor "ja" is left for the
// parser to report. It is read after "--" too: vq-host refuses "--", in the language asked for.
Language ChooseLanguage(const std::vector<std::string>& arguments);

}  // namespace vqhost
