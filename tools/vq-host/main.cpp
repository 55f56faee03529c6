// vq-host: a stand-in for the host application. It loads the plug-in at run time and calls only
// its exported entry points, exactly as the host does, so what it shows is what the host gets.
//
//   vq-host lookup DATA KEY... [--kind N] [--format table|csv|json]
//   vq-host check DATA [--key-field N] [--kind N] [--exhaustive]
//   vq-host info
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/vq-host/check.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/console.h"
#include "tools/vq-host/options.h"
#include "tools/vq-host/plugin_library.h"

using vqhost::kUsageError;

int main(int argc, char** argv) {
  vqhost::PrepareStandardStreams();
  CLI::App app{
      "Looks items up in rename data through the Vorpelquist_to_Quillmoor plug-in, as "
      "the host application does.",
      "vq-host"};
  app.require_subcommand(1);
  // The same options on every platform: on Windows, CLI11 would otherwise read an argument that
  // starts with a slash (a path, say) as an option.
  app.allow_windows_style_options(false);
  app.fallthrough();

  vqhost::Options options;
  options.pluginPath = vqhost::DefaultPluginPath(argv[0]);
  app.add_option("--plugin", options.pluginPath, "The plug-in library to load")
      ->capture_default_str();
  app.add_flag("--raw", options.raw,
               "Print the plug-in's bytes unchanged instead of converting Shift_JIS to UTF-8");

  CLI::App* lookup =
      app.add_subcommand("lookup", "Title, maker, version, year and country of keys");
  lookup->add_option("DATA", options.dataPath, "Rename data file")->required();
  lookup->add_option("KEY", options.keys, "Keys to look up; - reads keys from standard input")
      ->required();
  lookup->add_option("--kind", options.kind, "Key kind passed to the plug-in")
      ->capture_default_str();
  lookup->add_option("--format", options.format, "Output format")
      ->check(CLI::IsMember({"table", "csv", "json"}))
      ->capture_default_str();

  CLI::App* check = app.add_subcommand(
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

  CLI::App* info =
      app.add_subcommand("info", "The plug-in's version, author credit and information");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::string message = e.what();
    for (char& c : message) {
      if (c == '\n') c = ' ';
    }
    std::fprintf(stderr, "vq-host: %s (try vq-host --help)\n", message.c_str());
    return kUsageError;
  }

  if (options.raw && options.format == "json") {
    std::fprintf(stderr, "vq-host: --raw cannot be combined with --format json\n");
    return kUsageError;
  }

  vqhost::PluginLibrary plugin(options.pluginPath);
  if (!plugin.loaded()) {
    std::fprintf(stderr, "vq-host: cannot use the plug-in %s: %s\n", options.pluginPath.c_str(),
                 plugin.error().c_str());
    return kUsageError;
  }

  if (info->parsed()) return vqhost::RunInfo(plugin, options, std::cout);
  if (lookup->parsed()) return vqhost::RunLookup(plugin, options, std::cin, std::cout);
  return vqhost::RunCheck(plugin, options, std::cout);
}
