// The document that the document manager and its filters hand out: a spectroscopy document in a model of
// its own, with what the manager keeps about it (where it came from, how it was read, its history). A file
// may yield several documents; they are chained behind the first, which stands for all of them. Documents
// are shared: whoever keeps one holds a shared pointer, and a document holds its successor in the chain.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/lmdoc/doc_history.h"
#include "store/lmdoc/lm_doc_objects.h"
#include "store/lmdoc/lm_storage.h"

namespace ventrolo {

class TFilesOrigin;
class TMacroCommandInfo;

/// How the document came to be; the values are the manager's document modes.
enum class DocMode : std::uint16_t { NotFromFile = 0, OwnFile = 1, Imported = 2 };

/// Bits of a document's flags word.
namespace doc_flag {
/// Saved in the alternative variant of its format.
inline constexpr std::uint16_t kAlternativeVariant = 0x0004;
/// Cleared by every successful native save.
inline constexpr std::uint16_t kUnsavedNative = 0x0008;
}  // namespace doc_flag

/// Bits of a document's rights.
namespace doc_rights {
inline constexpr std::uint32_t kNoSave = 0x1;
inline constexpr std::uint32_t kNoExport = 0x2;
}  // namespace doc_rights

class TManagedDocument;
using TDocRef = std::shared_ptr<TManagedDocument>;

class TManagedDocument {
 public:
  /// A new empty document in a model of its own (on a temporary file of the process).
  static TDocRef Create();
  /// Takes a model whose root object is a document; null when the root is none.
  static TDocRef Adopt(std::unique_ptr<TLMDocBinaryModel> model);
  virtual ~TManagedDocument();
  TManagedDocument(const TManagedDocument&) = delete;
  TManagedDocument& operator=(const TManagedDocument&) = delete;

  TLMDocument& Root() const { return *root_; }
  TLMDocBinaryModel& Model() const { return *model_; }

  /// The document's own series name; empty when it has none.
  virtual std::string GetSeriesName() const { return {}; }
  /// doc_rights bits.
  virtual std::uint32_t GetRights() const { return Rights; }
  /// Called after a save changed the document's names or set them back.
  virtual void NamesChanged(bool /*changed*/) { ++NamesChangedCount; }

  std::uint16_t CachedDocType = 0;
  std::uint32_t FilterId = 0;
  std::unique_ptr<TFilesOrigin> FilesOrigin;
  bool Connected = false;
  std::uint16_t DocFlags = 0;
  DocMode Mode = DocMode::NotFromFile;
  std::filesystem::path FileName;
  std::filesystem::path SourcePath;
  TDocRef NextDocument;
  std::unique_ptr<TDocHistory> History;
  std::uint32_t Rights = 0;
  int NamesChangedCount = 0;

 protected:
  TManagedDocument(std::unique_ptr<TLMDocBinaryModel> model, TLMDocument* root);

 private:
  std::unique_ptr<TLMDocBinaryModel> model_;
  TLMDocument* root_;
};

/// The routines through which the manager reads and changes a document. Those that end in "All" and the
/// setters of path, mode, filter id and connection apply the change to the whole chain.
void SetDocFileName(TManagedDocument& doc, const std::filesystem::path& name);
void SetDocFileNameAll(TManagedDocument& doc, const std::filesystem::path& name);
void SetDocSourcePath(TManagedDocument& doc, const std::filesystem::path& path);
void SetDocMode(TManagedDocument& doc, DocMode mode);
void SetDocFilterId(TManagedDocument& doc, std::uint32_t id);
void SetDocConnected(TManagedDocument& doc, bool connected);
/// The current successor is let go; the new one (or none) takes its place.
void SetNextDocument(TManagedDocument& doc, TDocRef next);
/// The documents of the chain, the first one first.
std::vector<TManagedDocument*> DocChain(TManagedDocument& doc);

/// The entries that one AddDocHistoryEntry added, so that a failed save can take exactly them back.
class THistoryMark {
 public:
  void Undo();
  std::size_t Count() const { return added_.size(); }

 private:
  friend THistoryMark AddDocHistoryEntry(TManagedDocument& doc, const TMacroCommandInfo& command);
  std::vector<TManagedDocument*> added_;
};
/// An entry for the command in the history of every document of the chain (made on first use), with the
/// current user's login name.
THistoryMark AddDocHistoryEntry(TManagedDocument& doc, const TMacroCommandInfo& command);

/// The parameter "DocType"; the cached type when that is 0 (and then written into it).
std::uint16_t GetDocType(TManagedDocument& doc);
void SetDocType(TManagedDocument& doc, std::uint16_t type);
/// The parameter "LocalDocType", made with 1 when missing.
std::uint16_t GetLocalDocType(TManagedDocument& doc);
void SetLocalDocType(TManagedDocument& doc, std::uint16_t type);
/// The parameter "MinPackVersion"; 0 when missing.
float GetMinPackVersion(TManagedDocument& doc);
/// The parameter "VersionError"; empty when missing.
std::string GetVersionError(TManagedDocument& doc);

}  // namespace ventrolo
