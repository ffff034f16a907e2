// Keeps tests and benchmarks away from the user's files, settings and screen.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo::test {

/// A new empty folder that is removed with all it holds.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Points the home and XDG folders of the process at an empty place, and Qt at its offscreen platform.
class Sandbox {
 public:
  Sandbox();

 private:
  TempFolder home_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace ventrolo::test
