#include "controls/dialogs/file_paths.h"

#include <algorithm>

#include "base/path_text.h"
#include "base/strings.h"
#include "platform/ui/folder_dialog.h"
#include "system/code_page.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

constexpr std::string_view kEllipsis = "...";
constexpr std::size_t kShortestShortened = 4;
constexpr char kSeparator = '/';
constexpr std::string_view kCaptionDash = " - ";
constexpr std::string_view kModifiedMark = " *";
constexpr std::size_t kLongestCaptionName = 80;

struct Span {
  std::size_t first;
  std::size_t last;  // inclusive
};

std::int32_t CharWidth(const TextWidthFn& width, char c) { return width(std::string_view(&c, 1)); }

/// Removes characters from the middle of the span outwards, left first, until enough width is gone.
std::string CutInside(std::string_view path, Span span, std::int32_t need, const TextWidthFn& width) {
  std::ptrdiff_t left = static_cast<std::ptrdiff_t>((span.first + span.last) / 2);
  std::size_t right = static_cast<std::size_t>(left) + 1;
  const auto first = static_cast<std::ptrdiff_t>(span.first);
  bool leftTurn = true;
  while (need > 0 && (left >= first || right <= span.last)) {
    if ((leftTurn && left >= first) || right > span.last) {
      need -= CharWidth(width, path[static_cast<std::size_t>(left--)]);
    } else {
      need -= CharWidth(width, path[right++]);
    }
    leftTurn = !leftTurn;
  }
  return std::string(path.substr(0, static_cast<std::size_t>(left + 1))) + std::string(kEllipsis) +
         std::string(path.substr(right));
}

/// Without the folder part the name alone is cut at its end.
std::string CutNameEnd(std::string_view name, std::int32_t need, const TextWidthFn& width) {
  if (name.size() < kShortestShortened) return std::string(name);
  std::size_t keep = name.size();
  while (need > 0 && keep > 1) need -= CharWidth(width, name[--keep]);
  return std::string(name.substr(0, keep)) + std::string(kEllipsis);
}

}  // namespace

std::string ShortenPathToWidth(std::string_view path, std::int32_t maxWidth, const TextWidthFn& width) {
  if (path.size() < kShortestShortened) return std::string(path);
  const std::int32_t full = width(path);
  if (full <= 0 || full <= maxWidth) return std::string(path);
  const std::int32_t need = full - maxWidth + width(kEllipsis);
  const std::size_t firstSlash = path.find(kSeparator);
  if (firstSlash == std::string_view::npos) return CutInside(path, {0, path.size() - 1}, need, width);
  const std::size_t lastSlash = path.rfind(kSeparator);
  const std::size_t first = firstSlash + 1;
  if (lastSlash > first && width(path.substr(first, lastSlash - first)) >= need) {
    return CutInside(path, {first, lastSlash - 1}, need, width);
  }
  const std::string_view folderPart = path.substr(0, lastSlash + 1);
  const std::int32_t folderWidth = width(folderPart);
  if (folderWidth >= need) return CutInside(path, {0, lastSlash}, need, width);
  return CutNameEnd(path.substr(lastSlash + 1), need - folderWidth, width);
}

std::filesystem::path ProgramRelativePath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', kSeparator);
  const std::filesystem::path result = PathFromUtf8(text);
  if (text.empty() || result.is_absolute()) return result;
  return sys::ProgramFolder() / result;
}

bool BrowseForFolder(QWidget* owner, std::filesystem::path& folder, std::string_view title) {
  std::filesystem::path start = folder;
  if (start.native().size() > 1 && start.native().back() == kSeparator) start = start.parent_path();
  std::filesystem::path chosen;
  if (!ui::RunFolderDialog(owner, title, start, chosen)) return false;
  folder = chosen;
  return true;
}

std::string DocumentCaption(std::string_view caption, std::string_view fileName, bool modified) {
  std::string_view application = caption;
  if (const std::size_t dash = application.find('-'); dash != std::string_view::npos) {
    application = application.substr(0, dash);
    while (!application.empty() && (application.back() == ' ' || application.back() == '-'))
      application.remove_suffix(1);
  }
  std::string text(application);
  if (fileName.empty()) return text;
  std::string name(fileName);
  ShortenPathVar(name, kLongestCaptionName);
  text += kCaptionDash;
  if (modified) return text + name + std::string(kModifiedMark);
  return text + "[" + name + "]";
}

}  // namespace ventrolo
