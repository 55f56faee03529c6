// The identity entry points: version number, author credit and information text.

#include <cstddef>

#include "plugin/copy_out.h"
#include "plugin/identity_texts.h"
#include "plugin/plugin_api.h"

namespace {

constexpr int kPluginVersion = VQ_PLUGIN_VERSION;

constexpr char kAuthorCredit[] = VQ_PLUGIN_AUTHOR;

// "Tovel_Quarrymaster さんの Vorpelquist 用リネームデータを拝借します。" in Shift_JIS (code page
// 932), 68 bytes, no line end. Written as escapes so the source file's own encoding cannot change
// it.
constexpr char kInformationText[] =
    "Tovel_Quarrymaster "
    "\x82\xb3\x82\xf1\x82\xcc"  // さんの
    " Vorpelquist "
    "\x97\x70\x83\x8a\x83\x6c\x81\x5b\x83\x80\x83\x66\x81\x5b\x83\x5e"  // 用リネームデータ
    "\x82\xf0\x94\x71\x8e\xd8\x82\xb5\x82\xdc\x82\xb7\x81\x42";         // を拝借します。
static_assert(sizeof(kInformationText) - 1 == 68);

template <std::size_t N>
int CopyOutConstant(const char (&text)[N], char*& buffer, int bufferSize) noexcept {
  return vq::CopyOutText(text, N - 1, buffer, bufferSize);
}

}  // namespace

extern "C" {

int VQ_CALL GetPluginVersion() {
  return kPluginVersion;
}

int VQ_CALL GetPluginAuthor(char*& buffer, int bufferSize) {
  return CopyOutConstant(kAuthorCredit, buffer, bufferSize);
}

int VQ_CALL GetPluginInfo(char*& buffer, int bufferSize) {
  return CopyOutConstant(kInformationText, buffer, bufferSize);
}

}  // extern "C"
