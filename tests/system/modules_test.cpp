#include "system/modules.h"

#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace ventrolo::sys {
namespace {

int Answer() { return 42; }
int Other() { return 7; }

TEST(Modules, BuiltinModulesAnswerByNameAndOrdinal) {
  RegisterBuiltinModule("BRELCO.dll", {{"Clean2D", 3, reinterpret_cast<EntryPoint>(&Answer)},
                                       {"_GetINCHI@8", 0, reinterpret_cast<EntryPoint>(&Other)}});
  const auto module = LoadModule("brelco.DLL");
  ASSERT_NE(module, ModuleHandle::None);
  EXPECT_EQ(LoadModule("BRELCO.dll"), module);
  const auto byName = reinterpret_cast<int (*)()>(FindEntry(module, "Clean2D"));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName(), 42);
  EXPECT_EQ(FindEntry(module, std::uint16_t{3}), reinterpret_cast<EntryPoint>(&Answer));
  EXPECT_EQ(FindEntry(module, "_GetINCHI@8"), reinterpret_cast<EntryPoint>(&Other));
  EXPECT_EQ(FindEntry(module, "Missing"), nullptr);
  EXPECT_EQ(FindEntry(module, std::uint16_t{4}), nullptr);
  EXPECT_EQ(FindEntry(module, std::uint16_t{0}), nullptr);
  EXPECT_TRUE(FreeModule(module));
  EXPECT_TRUE(FreeModule(module));
  EXPECT_FALSE(FreeModule(module));
  EXPECT_EQ(FindEntry(module, "Clean2D"), nullptr);
}

TEST(Modules, ASharedObjectInTheFolderStandsInForTheLibrary) {
  const test::TempFolder folder;
  std::filesystem::copy_file("/usr/lib/x86_64-linux-gnu/libz.so.1", folder / "libZPACK.so");
  const auto module = LoadModuleFrom("zpack.dll", folder.Path());
  ASSERT_NE(module, ModuleHandle::None) << LastModuleError();
  const auto version = reinterpret_cast<const char* (*)()>(FindEntry(module, "zlibVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_TRUE(std::string(version()).starts_with("1.")) << version();
  EXPECT_TRUE(FreeModule(module));
}

TEST(Modules, WhatIsNotThereIsSaidSo) {
  EXPECT_EQ(LoadModule("NOSUCHLIB.dll"), ModuleHandle::None);
  EXPECT_NE(LastModuleError().find("NOSUCHLIB.dll"), std::string::npos);
  // A path is never followed, wherever it points.
  EXPECT_EQ(LoadModuleFrom("../libz.so", "/usr/lib/x86_64-linux-gnu/x"), ModuleHandle::None);
  EXPECT_EQ(LoadModule("/usr/lib/x86_64-linux-gnu/libz.so.1"), ModuleHandle::None);
  EXPECT_EQ(LoadModule(""), ModuleHandle::None);
}

}  // namespace
}  // namespace ventrolo::sys
