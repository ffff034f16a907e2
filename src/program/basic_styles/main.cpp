// Writes the basic panel-style file from its readable description: make_basic_styles DESCRIPTION OUTPUT.
// Lines are "name; bond length; line width; label size" in points; "#" starts a comment.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/strings.h"
#include "document/register_document.h"
#include "document/styles/panel_styles.h"

namespace {

constexpr int kFields = 4;

bool ParseNumber(std::string_view text, double& value) {
  const std::string_view trimmed = ventrolo::TrimView(text);
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return error == std::errc() && end == trimmed.data() + trimmed.size() && value > 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ventrolo;
  if (argc != 3) {
    std::cerr << "usage: make_basic_styles DESCRIPTION OUTPUT\n";
    return 1;
  }
  RegisterDocument();
  std::ifstream description(argv[1]);
  if (!description) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  const std::filesystem::path output = std::filesystem::absolute(argv[2]);
  if (!CreateNamedRecordsFile(output)) {
    std::cerr << output << ": cannot be written\n";
    return 1;
  }
  TPnlStyleList list(output, false);
  if (!list.Load()) return 1;
  std::string line;
  for (int number = 1; std::getline(description, line); ++number) {
    if (TrimView(line).empty() || TrimView(line).front() == '#') continue;
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t end = line.find(';', start);
      fields.push_back(TrimStr(std::string_view(line).substr(start, end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    double sizes[kFields - 1] = {};
    bool good = fields.size() == kFields && !fields[0].empty();
    for (int i = 0; good && i < kFields - 1; ++i) good = ParseNumber(fields[static_cast<std::size_t>(i + 1)], sizes[i]);
    if (!good) {
      std::cerr << argv[1] << ":" << number << ": expected name; bond; line; label sizes in points\n";
      return 1;
    }
    if (list.AppendRecord(fields[0], *MakePanelStyle(sizes[0], sizes[1], sizes[2])) < 0) {
      std::cerr << output << ": the style " << fields[0] << " could not be written\n";
      return 1;
    }
  }
  return 0;
}
