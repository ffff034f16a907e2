#include "app/help/help_documents.h"

#include <QWidget>
#include <array>
#include <system_error>

#include "app/frame/frame_messages.h"
#include "app/shell/shell_open.h"
#include "base/files.h"
#include "base/numbers.h"
#include "owl/message_box.h"
#include "screen/look/menu_items.h"
#include "screen/look/menu_tree.h"
#include "system/resources.h"
#include "system/safe_file.h"

namespace ventrolo {
namespace {

constexpr std::string_view kListFile = "doclist.txt";
constexpr std::string_view kListResource = "DOCLIST";
constexpr std::string_view kSubmenuCaption = "&Documents";
constexpr std::string_view kFolderMark = "#\\";
constexpr std::string_view kWebMark = "://";
constexpr std::string_view kBoxCaption = "Ventrolo";
/// The error look and the OK button.
constexpr std::array<std::int32_t, 2> kFailureCodes{mbc::kError, mbc::kOk};

struct DocumentLine {
  std::string selector;
  std::string menuPath;
  std::string document;
};

/// Splits the line into its fields; the fields that it lacks keep their values from the line before.
void SplitLine(std::string_view line, DocumentLine& fields) {
  const std::size_t first = line.find('\t');
  if (first == std::string_view::npos) {
    fields.document = std::string(line);
    return;
  }
  fields.selector = std::string(line.substr(0, first));
  const std::string_view rest = line.substr(first + 1);
  const std::size_t second = rest.find('\t');
  if (second == std::string_view::npos) {
    fields.document = std::string(rest);
    return;
  }
  fields.menuPath = std::string(rest.substr(0, second));
  fields.document = std::string(rest.substr(second + 1));
}

/// The document with the program folder in place of its mark; a file path with the family's backslashes
/// gets this system's delimiter.
std::string ResolveDocument(std::string document, const std::filesystem::path& folder) {
  if (document.find(kWebMark) != std::string::npos) return document;
  if (const std::size_t at = document.find(kFolderMark); at != std::string::npos)
    document.replace(at, kFolderMark.size(), AddBackslash(folder).string());
  for (char& c : document) {
    if (c == '\\') c = '/';
  }
  return document;
}

std::unique_ptr<TQORMenuItem> Separator() { return TQORMenuItem::CreateEx("-", nullptr, kMfSeparator, 0); }

/// The item of the parent whose caption is alike, or a new submenu of that caption at its end.
TQORMenuItem* SubmenuNamed(TQORMenuItem& parent, std::string_view caption) {
  for (int i = 0; i < parent.Count(); ++i) {
    TQORMenuItem* item = parent.Item(i);
    if (item->Count() > 0 && CaptionCompare(item->Caption, caption) == 0) return item;
  }
  parent.Add(TQORMenuItem::CreateEx(caption, nullptr, kMfPopup, 0));
  return parent.Item(parent.Count() - 1);
}

}  // namespace

bool DocumentSelectorMatches(std::string_view selector, std::int32_t programId, std::string_view fullProgramName) {
  if (selector.empty()) return false;
  std::uint32_t number = 0;
  if (selector.front() >= '0' && selector.front() <= '9' && TextToCardinal(selector, number))
    return number == static_cast<std::uint32_t>(programId);
  if (selector.back() == '*') {
    const std::string_view prefix = selector.substr(0, selector.size() - 1);
    return fullProgramName.substr(0, prefix.size()) == prefix;
  }
  return selector == fullProgramName;
}

THelpMenuDocuments::THelpMenuDocuments(QWidget* window) : window_(window) {}

THelpMenuDocuments::THelpMenuDocuments(QWidget* window, TQORMenuItem* menu, std::int32_t programId,
                                       std::string_view fullProgramName, const std::filesystem::path& folder)
    : window_(window) {
  const std::filesystem::path where = folder.empty() ? GetAppDir() : folder;
  std::optional<std::string> text;
  try {
    text = sys::ReadWholeFile(where / kListFile);
  } catch (const std::system_error&) {
  }
  if (!text) {
    if (const auto shipped = sys::FindResource(sys::kResourceData, kListResource)) text = std::string(*shipped);
  }
  if (text) Build(menu, programId, fullProgramName, *text, where);
}

THelpMenuDocuments THelpMenuDocuments::FromText(QWidget* window, TQORMenuItem* menu, std::int32_t programId,
                                                std::string_view fullProgramName, std::string_view text,
                                                const std::filesystem::path& folder) {
  THelpMenuDocuments documents(window);
  documents.Build(menu, programId, fullProgramName, text, folder);
  return documents;
}

void THelpMenuDocuments::Build(TQORMenuItem* menu, std::int32_t programId, std::string_view fullProgramName,
                               std::string_view text, const std::filesystem::path& folder) {
  TQORMenuItem* submenu = nullptr;
  DocumentLine fields;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    SplitLine(line, fields);
    if (fields.document.empty() || fields.selector.empty()) continue;
    if (!DocumentSelectorMatches(fields.selector, programId, fullProgramName)) continue;
    const std::string document = ResolveDocument(fields.document, folder);
    std::error_code error;
    if (document.find(kWebMark) == std::string::npos && !std::filesystem::is_regular_file(document, error)) continue;
    if (!submenu) {
      TQORMenuItem* web = MenuFindById(menu, cmd::kWebSite);
      TQORMenuItem* help = MenuSubMenuAt(menu, 0);
      if (!web || !help || web->Parent() != help) return;
      const int place = help->IndexOf(web);
      help->Insert(place + 1, Separator());
      help->Insert(place, TQORMenuItem::CreateEx(kSubmenuCaption, nullptr, kMfPopup, 0));
      help->Insert(place + 1, Separator());
      submenu = help->Item(place);
    }
    TQORMenuItem* parent = submenu;
    std::string_view path = fields.menuPath;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
      parent = SubmenuNamed(*parent, path.substr(0, slash));
      path = path.substr(slash + 1);
    }
    parent->Add(TQORMenuItem::CreateEx(path, nullptr, 0,
                                       cmd::kFirstHelpDocument + static_cast<std::int32_t>(documents_.size())));
    documents_.push_back(document);
  }
}

void THelpMenuDocuments::OpenDocument(int index) const {
  if (index < 0 || index >= static_cast<int>(documents_.size())) return;
  const std::string& document = documents_[static_cast<std::size_t>(index)];
  const ShellOpenResult result = ShellOpen(document);
  if (result != ShellOpenResult::Opened)
    MsgBox(window_, ShellOpenFailureText(document, result), kBoxCaption, kFailureCodes);
}

}  // namespace ventrolo
