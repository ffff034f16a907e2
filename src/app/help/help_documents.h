// The Help menu's "Documents" submenu, read from the document list "doclist.txt" of the program folder
// (else the list that comes with the program). Each line holds a selector of the programs it is for, the
// entry's caption path ("Manual/Chapter 1") and the document, a file ("#\" stands for the program folder) or
// a web address; the entries open with the desktop's program for them.
//
// Line format, fields separated by tabs: Selector, MenuPath, Document. A field that a line lacks keeps the
// value of the line before: a line without a tab is one more document of the same entry.
#pragma once

#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace ventrolo {

class TQORMenuItem;

/// Document N of the list has the command cmd::kFirstHelpDocument + N.
class THelpMenuDocuments {
 public:
  /// Reads the list in the folder (the program's when empty) and adds the entries for this program to the
  /// Help menu, the first submenu of the frame menu, in front of the web-site item.
  THelpMenuDocuments(QWidget* window, TQORMenuItem* menu, std::int32_t programId, std::string_view fullProgramName,
                     const std::filesystem::path& folder = {});
  /// The same from the list's text.
  static THelpMenuDocuments FromText(QWidget* window, TQORMenuItem* menu, std::int32_t programId,
                                     std::string_view fullProgramName, std::string_view text,
                                     const std::filesystem::path& folder);

  /// Opens document index (0-based); a failure is shown. Out-of-range indices do nothing.
  void OpenDocument(int index) const;
  const std::vector<std::string>& Documents() const { return documents_; }

 private:
  explicit THelpMenuDocuments(QWidget* window);
  void Build(TQORMenuItem* menu, std::int32_t programId, std::string_view fullProgramName, std::string_view text,
             const std::filesystem::path& folder);

  QPointer<QWidget> window_;
  std::vector<std::string> documents_;
};

/// Whether a line's selector takes in the program: its id, a name prefix ending in "*", or the full name.
bool DocumentSelectorMatches(std::string_view selector, std::int32_t programId, std::string_view fullProgramName);

}  // namespace ventrolo
