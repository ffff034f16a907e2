// Paths as UTF-8 text, the form in which the desktop hands out file names and the recent lists keep them.
// Paths never pass through the documents' code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace ventrolo
