// Loads the built plug-in the way a host does, by file name, and calls only its exported names.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "tests/cases/lookup_cases.h"

namespace {

// How a C host sees the entry points: `buffer` is the address of its pointer variable.
using CAuthorFn = int (*)(char**, int);
using CGetterFn = int (*)(const char*, const char*, int, char**, int);

class LoadedPlugin : public testing::Test {
 protected:
  static void SetUpTestSuite() { handle_ = dlopen(VQ_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL); }
  static void TearDownTestSuite() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
  }

  template <class Fn>
  static Fn Resolve(const char* name) {
    return reinterpret_cast<Fn>(dlsym(handle_, name));
  }

  static void* handle_;
};

void* LoadedPlugin::handle_ = nullptr;

TEST_F(LoadedPlugin, LoadsAndResolvesEveryEntryPoint) {
  ASSERT_NE(handle_, nullptr) << dlerror();
  for (const char* name : {"GetPluginVersion", "GetPluginAuthor", "GetPluginInfo", "GetTitle",
                           "GetMaker", "GetVersion", "GetCountry", "GetYear"}) {
    EXPECT_NE(dlsym(handle_, name), nullptr) << name;
  }
  EXPECT_EQ(dlsym(handle_, "_ZN2vq11CopyOutTextEPKcmRPci"), nullptr) << "internals stay hidden";
}

TEST_F(LoadedPlugin, RunsTheSharedCaseTable) {
  ASSERT_NE(handle_, nullptr) << dlerror();
  const vqcases::Getters getters{
      Resolve<vqcases::TextGetterFn>("GetTitle"), Resolve<vqcases::TextGetterFn>("GetMaker"),
      Resolve<vqcases::TextGetterFn>("GetVersion"), Resolve<vqcases::TextGetterFn>("GetCountry"),
      Resolve<vqcases::YearFn>("GetYear")};
  for (std::size_t i = 0; i < vqcases::kLookupCaseCount; ++i) {
    const vqcases::LookupCase& c = vqcases::kLookupCases[i];
    EXPECT_EQ(vqcases::RunCase(c, getters), "") << c.name;
  }
}

TEST_F(LoadedPlugin, IdentityThroughTheLoader) {
  ASSERT_NE(handle_, nullptr) << dlerror();
  EXPECT_EQ(Resolve<int (*)()>("GetPluginVersion")(), 101);
  char buffer[80];
  char* pointer = buffer;
  EXPECT_EQ(Resolve<CAuthorFn>("GetPluginInfo")(&pointer, sizeof buffer), 68);
  EXPECT_EQ(std::memcmp(buffer, "Tovel_Quarrymaster \x82\xb3", 21), 0);
}

// A C host may hand over a null address or a null pointer; that is answered like a size query.
TEST_F(LoadedPlugin, NullBufferArgumentsAreSizeQueries) {
  ASSERT_NE(handle_, nullptr) << dlerror();
  const char* text = "h\nK,title\n";
  char* nullPointer = nullptr;
  for (const char* name : {"GetTitle", "GetMaker"}) {
    auto getter = Resolve<CGetterFn>(name);
    const int expected = std::strcmp(name, "GetTitle") == 0 ? 6 : -768;
    EXPECT_EQ(getter(text, "K", 0, nullptr, 100), expected) << name;
    EXPECT_EQ(getter(text, "K", 0, &nullPointer, 100), expected) << name;
  }
  EXPECT_EQ(Resolve<CAuthorFn>("GetPluginInfo")(nullptr, 10), 69);
  const auto author = Resolve<CAuthorFn>("GetPluginAuthor");
  EXPECT_EQ(author(&nullPointer, 10), author(&nullPointer, 0));
  EXPECT_EQ(nullPointer, nullptr);
}

}  // namespace
