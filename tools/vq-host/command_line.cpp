#include "tools/vq-host/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "tools/vq-host/check.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/native_paths.h"
#include "tools/vq-host/options.h"
#include "tools/vq-host/plugin_library.h"

namespace vqhost {
namespace {

constexpr const char* kCommands[] = {"lookup", "check", "info"};

// The commands and options, parsed into `options`.
struct Parser {
  explicit Parser(Options& options);

  CLI::App app{
      "Looks items up in rename data through the Vorpelquist_to_Quillmoor plug-in, as "
      "the host application does.",
      "vq-host"};
  CLI::App* lookup = nullptr;
  CLI::App* check = nullptr;
  CLI::App* info = nullptr;
  bool version = false;
};

Parser::Parser(Options& options) {
  // A command is required, unless --version asks only for the versions (checked after parsing).
  app.require_subcommand(0, 1);
  // The same options on every platform: on Windows, CLI11 would otherwise read an argument that
  // starts with a slash (a path, say) as an option.
  app.allow_windows_style_options(false);
  app.fallthrough();
  app.footer("A rename data file given alone, or dropped on the program, is checked.");

  app.add_option("--plugin", options.pluginPath, "The plug-in library to load")
      ->capture_default_str();
  app.add_flag("--version", version,
               "Show vq-host's version, and the plug-in's file and version number");
  app.add_flag("--raw", options.raw,
               "Print the plug-in's bytes unchanged instead of converting Shift_JIS to UTF-8");

  lookup = app.add_subcommand("lookup", "Title, maker, version, year and country of keys");
  lookup->add_option("DATA", options.dataPath, "Rename data file")->required();
  lookup->add_option("KEY", options.keys, "Keys to look up; - reads keys from standard input")
      ->required();
  lookup->add_option("--kind", options.kind, "Key kind passed to the plug-in")
      ->capture_default_str();
  lookup->add_option("--format", options.format, "Output format")
      ->check(CLI::IsMember({"table", "csv", "json"}))
      ->capture_default_str();
  lookup->add_flag("--exhaustive", options.exhaustive,
                   "Hand the plug-in the whole text for every key (slow; the default hands a key "
                   "that stands as a whole field only the lines that can hold its match, with "
                   "the same result)");

  check = app.add_subcommand(
      "check", "Look every record's own key up and report what does not come back to it");
  check->add_option("DATA", options.dataPath, "Rename data file")->required();
  check->add_option("--key-field", options.keyField, "Field that holds each record's key")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  check->add_option("--kind", options.kind, "Key kind passed to the plug-in")
      ->capture_default_str();
  check->add_flag("--exhaustive", options.exhaustive,
                  "Hand the plug-in the whole text for every key (slow; the default hands over "
                  "only the lines that can hold the match, with the same result)");

  info = app.add_subcommand("info", "The plug-in's version, author credit and information");
}

// Parses the arguments; on an error prints it in one line. Returns the exit status to stop with,
// or -1 to go on.
int Parse(Parser& parser, const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  try {
    parser.app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp& e) {
    return parser.app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return parser.app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::string message = e.what();
    for (char& c : message) {
      if (c == '\n') c = ' ';
    }
    std::fprintf(stderr, "vq-host: %s (try vq-host --help)\n", message.c_str());
    return kUsageError;
  }
  if (!parser.version && parser.app.get_subcommands().empty()) {
    std::fprintf(stderr, "vq-host: A subcommand is required (try vq-host --help)\n");
    return kUsageError;
  }
  return -1;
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

int RunCommandLine(const std::vector<std::string>& arguments, bool ownConsole) {
  Options options;
  options.pluginPath = DefaultPluginPath(arguments.empty() ? "vq-host" : arguments.front());
  Parser parser(options);

  if (arguments.size() <= 1 && ownConsole) {
    std::fputs(parser.app.help().c_str(), stdout);
    return kUsageError;
  }
  if (const int status = Parse(parser, arguments); status >= 0) return status;

  if (options.raw && options.format == "json") {
    std::fprintf(stderr, "vq-host: --raw cannot be combined with --format json\n");
    return kUsageError;
  }

  // --version: vq-host's own first, then the file the plug-in was loaded from and its number.
  if (parser.version) std::printf("vq-host %s\n", VQ_VERSION);
  const PluginLibrary plugin(options.pluginPath);
  if (!plugin.loaded()) {
    std::fprintf(stderr, "vq-host: cannot use the plug-in %s: %s\n", options.pluginPath.c_str(),
                 plugin.error().c_str());
    return kUsageError;
  }

  if (parser.version) {
    std::printf("plug-in: %s (GetPluginVersion %d)\n", options.pluginPath.c_str(),
                plugin.Version());
    return 0;
  }
  if (parser.info->parsed()) return RunInfo(plugin, options, std::cout);
  if (parser.lookup->parsed()) return RunLookup(plugin, options, std::cin, std::cout);
  return RunCheck(plugin, options, std::cout);
}

}  // namespace vqhost
