#include "tools/vq-host/item.h"

#include "tools/vq-host/shift_jis.h"

namespace vqhost {

Item LookUp(const PluginLibrary& plugin, const std::string& listText, const std::string& key,
            int kind) {
  using Field = PluginLibrary::Field;
  return {key,
          plugin.Text(Field::Title, listText, key, kind),
          plugin.Text(Field::Maker, listText, key, kind),
          plugin.Text(Field::Version, listText, key, kind),
          plugin.Text(Field::Country, listText, key, kind),
          plugin.Year(listText, key, kind)};
}

std::string Show(const std::string& bytes, bool raw) {
  return raw ? bytes : ShiftJisToUtf8(bytes);
}

}  // namespace vqhost
