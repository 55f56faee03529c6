#include "tools/vq-host/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <climits>
#include <iostream>
#include <optional>
#include <span>
#include <utility>

#include "tools/vq-host/check.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/language.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/native_paths.h"
#include "tools/vq-host/options.h"
#include "tools/vq-host/output_streams.h"
#include "tools/vq-host/plugin_library.h"
#include "tools/vq-host/rename_data_file.h"

namespace vqhost {
namespace {

constexpr const char* kCommands[] = {"lookup", "check", "info"};

// The option values as typed: each is checked here, so that a bad one gets a plain sentence in
// the user's language rather than the parser's own wording.
struct Typed {
  std::string kind = "0";
  std::string keyField = "0";
  std::string format = "table";
  std::string language;
};

// CLI11 reads the command line into `options` and `typed`; the help, every message and every
// check of a value are vq-host's own (messages.h). Arguments it does not know are kept (extras)
// and reported here.
struct Parser {
  Parser(Options& options, Typed& typed);

  CLI::App app{"", "vq-host"};
  CLI::App* lookup = nullptr;
  CLI::App* check = nullptr;
  CLI::App* info = nullptr;
  bool version = false;
  bool help = false;
};

Parser::Parser(Options& options, Typed& typed) {
  app.require_subcommand(0, 1);
  // The same options on every platform: on Windows, CLI11 would otherwise read an argument that
  // starts with a slash (a path, say) as an option.
  app.allow_windows_style_options(false);
  app.fallthrough();
  app.allow_extras();
  // An option given twice takes its last value, as people expect of a command line.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_help_flag();
  app.add_flag("-h,--help", help);
  app.add_option("--plugin", options.pluginPath);
  app.add_option("--language", typed.language);
  app.add_flag("--version", version);
  app.add_flag("--raw", options.raw);

  lookup = app.add_subcommand("lookup");
  lookup->allow_extras();
  lookup->add_option("DATA", options.dataPath);
  lookup->add_option("KEY", options.keys);
  lookup->add_option("--kind", typed.kind);
  lookup->add_option("--format", typed.format);
  lookup->add_flag("--exhaustive", options.exhaustive);

  check = app.add_subcommand("check");
  check->allow_extras();
  check->add_option("DATA", options.dataPath);
  check->add_option("--key-field", typed.keyField);
  check->add_option("--kind", typed.kind);
  check->add_flag("--exhaustive", options.exhaustive);

  info = app.add_subcommand("info");
  info->allow_extras();
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A usage error's sentence; it points at the help unless it may be said to a user who dropped
// something on the program (a folder, or several files), who types no command.
struct Refusal {
  std::string sentence;
  bool seeHelp = true;

  Refusal() = default;
  // A sentence alone points at the help.
  Refusal(std::string told, bool pointAtHelp = true)
      : sentence(std::move(told)), seeHelp(pointAtHelp) {}
  bool empty() const { return sentence.empty(); }
};

// One line on standard error.
int UsageError(const Refusal& refusal, Language language) {
  Complain(language,
           refusal.sentence + (refusal.seeHelp ? Say(language, text::kTryHelp) : std::string()));
  return kUsageError;
}

// What is wrong with `value` typed for the option `name`, or nothing when the option takes it
// (or vq-host checks no value of it). A number typed with a + sign is told to leave it out.
std::string BadValue(const std::string& name, const std::string& value, Language language) {
  const bool plus = !value.empty() && value.front() == '+';
  if (name == "--kind" && !WholeNumber(value)) {
    return Say(language, plus ? text::kBadWholeNumberPlus : text::kBadWholeNumber, {name, value});
  }
  if (name == "--key-field") {
    if (const std::optional<int> field = WholeNumber(value); !field || *field < 0) {
      return Say(language, plus ? text::kBadFieldNumberPlus : text::kBadFieldNumber, {value});
    }
  }
  if (name == "--format" && value != "table" && value != "csv" && value != "json") {
    return Say(language, text::kBadFormat, {value});
  }
  return {};
}

// The commands that take the option `name`, joined by `join` (kBoth: "check and lookup", or
// kEither: "check or lookup"); empty for none.
std::string CommandsTaking(const Parser& parser, const std::string& name, const Message& join,
                           Language language) {
  std::vector<std::string> names;
  for (const CLI::App* command : {parser.check, parser.lookup, parser.info}) {
    if (command->get_option_no_throw(name) != nullptr) names.push_back(command->get_name());
  }
  if (names.size() == 2) return Say(language, join, {names[0], names[1]});
  return names.empty() ? std::string() : names.front();
}

// The first command that takes the option `name` (CommandsTaking names it first).
const CLI::App* FirstTaking(const Parser& parser, const std::string& name) {
  for (const CLI::App* command : {parser.check, parser.lookup, parser.info}) {
    if (command->get_option_no_throw(name) != nullptr) return command;
  }
  return nullptr;
}

// Whether `name` is one of vq-host's options, its own or a command's.
bool NamesAnOption(const Parser& parser, const std::string& name) {
  return parser.app.get_option_no_throw(name) != nullptr || FirstTaking(parser, name) != nullptr;
}

// Arguments that nothing takes, each shown in quotes: their count, and the list.
std::pair<std::string, std::string> TooMany(std::span<const std::string> arguments,
                                            Language language) {
  std::string shown;
  for (const std::string& argument : arguments) {
    if (!shown.empty()) shown += Say(language, text::kArgumentsApart);
    shown += Say(language, text::kArgumentShown, {argument});
  }
  return {std::to_string(arguments.size()), shown};
}

bool IsOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-';
}

// "-3": a value, not an option.
bool IsNegativeNumber(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-' && argument[1] >= '0' && argument[1] <= '9';
}

// A file or a folder: what a user may drop on the program beside the file it checks.
bool IsPath(const std::string& argument) {
  return IsRegularFile(argument) || IsFolder(argument);
}

// A path with spaces typed without quotes arrives as several arguments: the first of `pieces`
// joined by single spaces with as few of those after it as name a file, or nothing.
std::optional<std::string> JoinedPath(std::span<const std::string> pieces) {
  if (pieces.empty()) return std::nullopt;
  std::string joined = pieces.front();
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    joined += " " + pieces[i];
    if (IsRegularFile(joined)) return joined;
  }
  return std::nullopt;
}

// `command`'s command line with the user's own file, in double quotes where it holds a space,
// and lookup's keys, or the usage's word for them where none was typed (lookup takes none):
// vq-host check "C:\My Data\a.csv", vq-host lookup a.csv 1F2E3D4C, vq-host lookup a.csv KEY...
std::string OwnExample(const CLI::App& command, const std::string& path,
                       std::span<const std::string> keys, Language language) {
  const bool quoted = path.find(' ') != std::string::npos;
  std::string example =
      "vq-host " + command.get_name() + " " + (quoted ? "\"" + path + "\"" : path);
  if (command.get_name() == "lookup") {
    for (const std::string& key : keys) example += " " + key;
    if (keys.empty()) example += " " + Say(language, text::kUsageKeys);
  }
  return example;
}

// The command line that shows where `command`'s option goes, as typed (`option`, with its value,
// or nothing), with the user's own file and keys where a file was typed (`file`), else the
// usage's words: "vq-host check FILE --kind 3", "vq-host lookup r.csv KEY... --format csv".
std::string Example(const CLI::App& command, const std::string& option, Language language,
                    const std::string& file = {}, std::span<const std::string> keys = {}) {
  std::string example = OwnExample(command, file, keys, language);
  if (file.empty()) {
    example = "vq-host " + command.get_name() + " " + Say(language, text::kUsageFile);
    if (command.get_name() == "lookup") example += " " + Say(language, text::kUsageKeys);
  }
  return option.empty() ? example : example + " " + option;
}

// An option that is not vq-host's, or not the command's: which commands take it, if any. One
// that the command given takes was typed before it, and one typed with no command at all (before
// or after the file) lacks the command: either way the example puts it after the command (the
// first that takes it, where none was given), with the value typed (after its "=", or the
// argument after it), or N; a value the option does not take is refused first, so that the
// example never shows one. The example shows the file typed, and lookup's keys, where a file
// was. `left` starts at the option.
std::string MisplacedOption(const Parser& parser, const Options& options,
                            std::span<const std::string> left, Language language) {
  const std::string& argument = left.front();
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  const std::string takers = CommandsTaking(parser, name, text::kBoth, language);
  if (takers.empty()) {
    // -kind for --kind, as other programs spell their options.
    const std::string twoHyphens = "-" + name;
    const bool oneHyphen = name.size() > 2 && name[1] != '-';
    if (oneHyphen && NamesAnOption(parser, twoHyphens)) {
      return Say(language, text::kOneHyphen, {name, twoHyphens});
    }
    return Say(language, text::kUnknownOption, {name});
  }
  const std::vector<CLI::App*> given = parser.app.get_subcommands();
  const CLI::App& command = given.empty() ? *FirstTaking(parser, name) : *given.front();
  const CLI::Option* option = command.get_option_no_throw(name);
  if (option == nullptr) {
    return Say(language, text::kOptionOfOther, {name, command.get_name(), takers});
  }
  std::string typed = name;
  if (option->get_expected_max() != 0) {
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (left.size() > 1 && (!IsOption(left[1]) || IsNegativeNumber(left[1]))) {
      value = left[1];
    }
    if (value) {
      if (std::string bad = BadValue(name, *value, language); !bad.empty()) return bad;
    }
    typed += " " + value.value_or("N");
  }
  if (given.empty()) {
    // With no file among the arguments, the sentence asks for a file too; with one, the example
    // shows it.
    const std::vector<std::string> rest = parser.app.remaining();
    const bool fileGiven = std::any_of(rest.begin(), rest.end(), IsPath);
    const auto file = std::find_if(rest.begin(), rest.end(), IsRegularFile);
    return Say(language, fileGiven ? text::kCommandFirst : text::kCommandAndFile,
               {Example(command, typed, language, file == rest.end() ? std::string() : *file),
                CommandsTaking(parser, name, text::kEither, language)});
  }
  const std::string file = IsRegularFile(options.dataPath) ? options.dataPath : std::string();
  return Say(language, text::kOptionAfterCommand,
             {name, command.get_name(), Example(command, typed, language, file, options.keys)});
}

// The first argument that nothing took: an option of no command or of another one, or typed
// before its command; a folder where a file goes, with no file beside it (dropped on the program,
// say); a command that is none; a file without its command, alone or with a command's option
// (which the sentence shows, as for an option typed before the file); a file or folder beside the
// file check takes (two files dropped on the program, or a file and a folder, in whichever order
// Explorer hands them over); or arguments too many, each named (a mistyped file name, say, or a
// key: following that sentence works).
Refusal Unplaced(const Parser& parser, const Options& options, Language language) {
  const std::vector<std::string> before = parser.app.remaining();
  std::vector<std::string> left = before;
  for (const CLI::App* command : {parser.lookup, parser.check, parser.info}) {
    for (const std::string& argument : command->remaining()) left.push_back(argument);
  }
  if (left.empty()) return {};
  const std::string& first = left.front();
  if (IsOption(first)) return MisplacedOption(parser, options, left, language);
  const bool noCommand = parser.app.get_subcommands().empty();
  // A file before its command (vq-host FILE check), where the command has no file of its own:
  // the example shows the file, and lookup's keys, as typed (a path with spaces in quotes).
  for (const CLI::App* command : {parser.check, parser.lookup}) {
    if (!command->parsed() || before.empty() || IsPath(options.dataPath)) continue;
    const std::optional<std::string> path =
        IsRegularFile(before.front()) ? std::optional(before.front()) : JoinedPath(before);
    if (!path) continue;
    std::vector<std::string> keys;
    if (!options.dataPath.empty()) keys.push_back(options.dataPath);
    keys.insert(keys.end(), options.keys.begin(), options.keys.end());
    return Say(language, text::kCommandFirst,
               {OwnExample(*command, *path, keys, language), command->get_name()});
  }
  // A path with spaces, typed without quotes, whose pieces name a file: with no command, or
  // after check (lookup takes the pieces as its keys: CheckValues).
  if (noCommand && !IsPath(first)) {
    if (const std::optional<std::string> path = JoinedPath(left)) {
      return Say(language, text::kQuotePath, {OwnExample(*parser.check, *path, {}, language)});
    }
  }
  if (parser.check->parsed() && !options.dataPath.empty() && options.dataPath != "-" &&
      !IsPath(options.dataPath)) {
    std::vector<std::string> pieces{options.dataPath};
    pieces.insert(pieces.end(), left.begin(), left.end());
    if (const std::optional<std::string> path = JoinedPath(pieces)) {
      return Say(language, text::kQuotePath, {OwnExample(*parser.check, *path, {}, language)});
    }
    std::string whole = options.dataPath;
    for (const std::string& piece : left) whole += " " + piece;
    const auto [count, shown] = TooMany(left, language);
    return Say(language, text::kUnexpectedInPath,
               {count, shown, OwnExample(*parser.check, whole, {}, language)});
  }
  const auto others = std::next(left.begin(), noCommand ? 1 : 0);
  if (noCommand && IsFolder(first) && std::none_of(others, left.end(), IsRegularFile)) {
    return {Say(language, text::kIsFolder, {first}), false};
  }
  if (noCommand && !IsPath(first)) return Say(language, text::kNotCommand, {first});
  if (noCommand) {
    const auto option = std::find_if(others, left.end(), [](const std::string& argument) {
      return IsOption(argument) && !IsNegativeNumber(argument);
    });
    if (option != left.end()) {
      return MisplacedOption(parser, options, {option, left.end()}, language);
    }
    if (others == left.end()) {
      return Say(language, text::kCommandFirst,
                 {Example(*parser.check, "", language, first),
                  Say(language, text::kEither, {"check", "lookup"})});
    }
  }
  if ((noCommand || parser.check->parsed()) && std::any_of(others, left.end(), IsPath)) {
    return {Say(language, text::kOneFileAtATime), false};
  }
  const auto [count, shown] = TooMany({others, left.end()}, language);
  return Say(language, text::kUnexpected, {count, shown});
}

// What CLI11 would take without a word: "--", which vq-host does not use (a file whose name
// starts with - is given as ./-name, or .\-name on Windows), and a flag given a value
// (--exhaustive=1, --raw=maybe), which it would take to set or clear the flag.
std::string RefusedArgument(const Parser& parser, const std::vector<std::string>& arguments,
                            Language language) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--" || argument.rfind("--=", 0) == 0) {
      return Say(language, text::kNoEndOfOptions);
    }
    const std::size_t equals = argument.find('=');
    if (argument.rfind("--", 0) != 0 || equals == std::string::npos) continue;
    const std::string name = argument.substr(0, equals);
    for (const CLI::App* app : {&parser.app, static_cast<const CLI::App*>(parser.lookup),
                                static_cast<const CLI::App*>(parser.check)}) {
      const CLI::Option* option = app->get_option_no_throw(name);
      if (option != nullptr && option->get_expected_max() == 0) {
        return Say(language, text::kTakesNoValue, {name});
      }
    }
  }
  return {};
}

// An option typed with a slash, as Windows' own commands take them (/kind for --kind), wherever
// it landed: among the arguments nothing took, as the file, or as one of lookup's keys. Only the
// name of a real option counts, and only where it names no file or folder ("/kind" is C:\kind
// on Windows). Empty for none.
std::string SlashedOption(const Parser& parser, const Options& options, Language language) {
  std::vector<std::string> typed = parser.app.remaining();
  for (const CLI::App* command : {parser.lookup, parser.check, parser.info}) {
    for (const std::string& argument : command->remaining()) typed.push_back(argument);
  }
  typed.push_back(options.dataPath);
  typed.insert(typed.end(), options.keys.begin(), options.keys.end());
  for (const std::string& argument : typed) {
    if (argument.size() < 3 || argument[0] != '/' || IsPath(argument)) continue;
    const std::string name = "--" + argument.substr(1, argument.find('=') - 1);
    if (NamesAnOption(parser, name)) {
      return Say(language, text::kOneHyphen, {argument.substr(0, argument.find('=')), name});
    }
  }
  return {};
}

// Checks what was typed and fills in the rest of `options`; returns a usage error.
Refusal CheckValues(const Parser& parser, const Typed& typed, Options& options) {
  const Language language = options.language;
  if (!typed.language.empty() && !LanguageNamed(typed.language)) {
    return Say(language, text::kBadLanguage, {typed.language});
  }
  if (std::string slashed = SlashedOption(parser, options, language); !slashed.empty()) {
    return slashed;
  }
  if (Refusal unplaced = Unplaced(parser, options, language); !unplaced.empty()) return unplaced;
  for (const auto& [name, value] :
       {std::pair{"--kind", &typed.kind}, std::pair{"--key-field", &typed.keyField},
        std::pair{"--format", &typed.format}}) {
    if (std::string bad = BadValue(name, *value, language); !bad.empty()) return bad;
  }
  options.kind = *WholeNumber(typed.kind);
  options.keyField = *WholeNumber(typed.keyField);
  options.format = typed.format;
  if (!parser.version && parser.app.get_subcommands().empty()) {
    return Say(language, text::kNoCommand);
  }
  for (const CLI::App* command : {parser.lookup, parser.check}) {
    if (command->parsed() && options.dataPath.empty()) {
      return Say(language, text::kNeedsData, {command->get_name()});
    }
    // A file named "-" is still reached as ./-, as any name that starts with -.
    if (command->parsed() && options.dataPath == "-") {
      // lookup reads its keys there, which is what a "-" before the file was likely meant for.
      if (command == parser.lookup) return Say(language, text::kKeysFromStandardInput);
      return Say(language, text::kDataFromStandardInput, {command->get_name()});
    }
  }
  // lookup's file a path with spaces typed without quotes: its pieces were taken as keys.
  if (parser.lookup->parsed() && !IsPath(options.dataPath)) {
    std::vector<std::string> pieces{options.dataPath};
    pieces.insert(pieces.end(), options.keys.begin(), options.keys.end());
    if (const std::optional<std::string> path = JoinedPath(pieces)) {
      // The keys are what follows the pieces of the path.
      std::size_t words = 1;
      for (std::string joined = pieces.front(); joined != *path; joined += " " + pieces[words++]) {
      }
      return Say(language, text::kQuotePath,
                 {OwnExample(*parser.lookup, *path,
                             std::span<const std::string>(pieces).subspan(words), language)});
    }
  }
  if (parser.lookup->parsed() && options.keys.empty()) return Say(language, text::kNeedsKey);
  for (const std::string& key : options.keys) {
    if (key != "-" && TrimKey(key).empty()) return Say(language, text::kBlankKey, {key});
  }
  if (options.raw && options.format == "json") return Say(language, text::kRawJson);
  return {};
}

// Parses the arguments into `options`. Returns the exit status to stop with, or nothing to go on.
std::optional<int> Parse(Parser& parser, const Typed& typed, Options& options,
                         const std::vector<std::string>& arguments) {
  const Language language = options.language;
  if (const std::string refused = RefusedArgument(parser, arguments, language); !refused.empty()) {
    return UsageError(refused, language);
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  try {
    parser.app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ArgumentMismatch& e) {
    // An option at the end of the line without its value; CLI11 names the option first.
    const std::string what = e.what();
    return UsageError(Say(language, text::kNeedsValue, {what.substr(0, what.find(':'))}), language);
  } catch (const CLI::ParseError& e) {
    // CLI11's own text is English: it stands in parentheses in a sentence of ours.
    return UsageError(Say(language, text::kCommandLineUnreadable, {e.what()}), language);
  }
  if (parser.help) return std::nullopt;
  if (const Refusal error = CheckValues(parser, typed, options); !error.empty()) {
    return UsageError(error, language);
  }
  return std::nullopt;
}

// The help names the plug-in loaded by default, whatever --plugin says.
void PrintHelp(Language language, const std::string& defaultPlugin) {
  std::cout << Say(language, text::kHelp,
                   {VQ_VERSION, defaultPlugin, Say(language, text::kLanguageName),
                    Say(language, text::kUserLanguage)});
}

// What Windows users type as Windows' own programs take it: /? and -? for the help, and a
// command in any letter case (CHECK, Check). The command is the first argument that is neither
// an option nor the value of one.
std::vector<std::string> AsWindowsUsersType(std::vector<std::string> arguments) {
  constexpr const char* kTakesValue[] = {"--plugin", "--language", "--kind", "--key-field",
                                         "--format"};
  bool commandSeen = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string& argument = arguments[i];
    if (argument == "/?" || argument == "-?") {
      argument = "--help";
      continue;
    }
    if (commandSeen) continue;
    if (IsOption(argument)) {
      for (const char* name : kTakesValue) {
        if (argument == name) ++i;
      }
      continue;
    }
    commandSeen = true;
    std::string lower = argument;
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    for (const char* command : kCommands) {
      if (lower == command) argument = lower;
    }
  }
  return arguments;
}

}  // namespace

std::vector<std::string> CheckDroppedFile(std::vector<std::string> arguments) {
  if (arguments.size() != 2) return arguments;
  const std::string& only = arguments[1];
  if (only.empty() || only[0] == '-') return arguments;
  for (const char* command : kCommands) {
    if (only == command) return arguments;
  }
  if (IsRegularFile(only)) arguments.insert(arguments.begin() + 1, "check");
  return arguments;
}

int RunCommandLine(const std::vector<std::string>& typed, Language language, bool ownConsole) {
  const std::vector<std::string> arguments = AsWindowsUsersType(typed);
  Options options;
  options.language = language;
  const std::string defaultPlugin =
      DefaultPluginPath(arguments.empty() ? "vq-host" : arguments.front());
  options.pluginPath = defaultPlugin;
  Typed values;
  Parser parser(options, values);

  // Double-clicked: how to use it and where the help is, in three lines, rather than the help,
  // which would scroll them out of the window.
  if (arguments.size() <= 1 && ownConsole) {
    std::cout << Say(language, text::kDropAFile) << '\n';
    return kUsageError;
  }
  if (const std::optional<int> status = Parse(parser, values, options, arguments)) return *status;
  if (parser.help) {
    PrintHelp(language, defaultPlugin);
    return 0;
  }
  // Standard output's encoding follows from what it will carry (output_streams.h); the help is
  // text to read, whatever else was asked for.
  SetOutputForm(options.raw                ? OutputForm::ShiftJis
                : options.format == "csv"  ? OutputForm::Csv
                : options.format == "json" ? OutputForm::Json
                                           : OutputForm::Report);

  // --version: vq-host's own first, then the file the plug-in was loaded from and its number.
  if (parser.version) std::cout << "vq-host " << VQ_VERSION << '\n';
  const PluginLibrary plugin(options.pluginPath, options.pluginPath == defaultPlugin, language);
  if (!plugin.loaded()) {
    Complain(language, plugin.error() + PathHint(options.pluginPath, language));
    return kUsageError;
  }

  if (parser.version) {
    std::cout << Say(language, text::kPluginVersion,
                     {options.pluginPath, std::to_string(plugin.Version())})
              << '\n';
    return 0;
  }
  if (parser.info->parsed()) return RunInfo(plugin, options, std::cout);
  if (parser.lookup->parsed()) return RunLookup(plugin, options, std::cin, std::cout);
  return RunCheck(plugin, options, std::cout);
}

}  // namespace vqhost
