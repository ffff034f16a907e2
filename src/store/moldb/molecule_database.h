// A molecule database: one container file whose entries are each a molecule record and a data record,
// found through a table of entries and two indexes, one by entry ID (the order of the records) and one by
// molecular weight. The root record that points to them is named by the container's cookie "MolDBRoot".
// The layout is in docs/formats.md, "Molecule databases".
//
// Changes stay in memory and in records not yet committed until Commit: a process killed before or
// during a commit leaves the database as it was last committed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/hole_stream.h"
#include "store/moldb/data_search.h"
#include "store/moldb/mdb_index.h"
#include "store/moldb/mdb_molecule.h"
#include "store/moldb/record_data.h"

namespace ventrolo {

class TMolecule;

/// The file extension of molecule databases, and the cookie naming the root record.
inline constexpr std::string_view kMolDatabaseExtension = ".vdb";
inline constexpr std::string_view kMolDatabaseRootCookie = "MolDBRoot";

/// Weights kept as whole ten-thousandths of a dalton, so that the index orders them exactly.
inline constexpr double kWeightKeyScale = 1e4;
/// The name under which a record shows its molecular weight, and a search finds it, as if it were a field.
inline constexpr std::string_view kWeightFieldName = "Molecular weight";
/// The weight as a record shows it and a search compares it.
std::string WeightText(double weight);
/// The field that holds a record's name: the title line of the molfile that an SD record brings.
inline constexpr std::string_view kRecordNameField = "Name";

class TSDFRecord;

/// The data record of an SD record for a database: its name from the molfile's title line (unless the
/// record carries a data item of that name itself), then its data items, each a field of the same name.
TDBData DataOfSDRecord(const TSDFRecord& record, TDBDataNames& fields);

class TMoleculeDatabase {
 public:
  /// A new, empty database (an existing file is replaced once the first commit succeeds).
  static std::unique_ptr<TMoleculeDatabase> Create(const std::filesystem::path& file);
  /// Opens a database; EFail naming the file and what is wrong when it is none or is damaged.
  static std::unique_ptr<TMoleculeDatabase> Open(const std::filesystem::path& file, bool writable);
  /// The same on a container that the caller made (a memory container, say).
  static std::unique_ptr<TMoleculeDatabase> OpenOn(std::unique_ptr<THoleStream> container, bool create);

  ~TMoleculeDatabase();
  TMoleculeDatabase(const TMoleculeDatabase&) = delete;
  TMoleculeDatabase& operator=(const TMoleculeDatabase&) = delete;

  /// The number of records; records are numbered from 1 in the order of their IDs.
  int Count() const { return ids_.GlobalCount(); }
  TDBDataNames& Fields() { return fields_; }
  const TDBDataNames& Fields() const { return fields_; }
  std::string DisplayName() const { return container_->DisplayName(); }

  /// Adds an entry; EFail when the molecule has more atoms or charges than the stored form holds.
  std::int32_t Add(const TMolecule& molecule, const TDBData& data);
  std::int32_t IDOf(int number) const { return ids_.GlobalAt(number - 1); }
  /// The record's molecule and data; EFail when its record is damaged.
  std::unique_ptr<TMDBMoleculeWithTime> Molecule(int number) const;
  TDBData Data(int number) const;
  void SetData(int number, const TDBData& data);
  /// The value of a named field of a record; empty when it has none.
  std::string Value(int number, std::string_view fieldName) const;

  /// The numbers of the records that the request matches (the request is bound to the fields first);
  /// EFail naming the first condition that is not valid.
  std::vector<int> Search(TDataSearchRequest& request) const;
  /// Told the number of each record that a replace changed, before the changes are committed.
  using ReplaceProgress = std::function<void(int number)>;
  /// Replaces in every record; answers the numbers of the records that changed, and commits them.
  /// The prompt, when given, is asked before each replacement that the request's PromptOnReplace asks for.
  std::vector<int> Replace(TDataReplaceRequest& request, const ReplaceProgress& progress = {},
                           const PromptReplace& prompt = {});
  /// The numbers of the records whose weight lies in low..high, by the weight index.
  std::vector<int> ByWeight(double low, double high) const;
  double Weight(int number) const;

  /// Writes what changed and commits the container; false when it could not, the last committed state
  /// then still being the one on the disk.
  bool Commit();
  bool IsModified() const { return modified_; }
  THoleStream& Container() { return *container_; }

 private:
  struct Entry {
    std::int32_t ID = 0;
    THole Molecule;
    THole Data;
  };
  class WeightKeys;
  class WeightIndex;

  explicit TMoleculeDatabase(std::unique_ptr<THoleStream> container);
  void ReadRoot();
  void InitEmpty();
  [[noreturn]] void Damaged(std::string_view what) const;
  /// The entry of the ID, or of the record number; null when there is none.
  const Entry* FindEntry(std::int32_t id) const;
  const Entry* EntryOf(int number) const;
  /// EFail when the record has no entry.
  const Entry& EntryOrFail(int number) const;
  THole WriteRecord(const std::function<void(TBaseStream&)>& write, std::uint16_t owner);
  /// Reads the record into the container's buffer and answers the length of its data.
  /// `what` names the record in a message, with the record number when it is not 0.
  std::int64_t ReadRecordInto(const THole& location, std::uint16_t owner, std::string_view what, int number = 0) const;
  void ReadIndex(TMDBIndex& index, const THole& location, std::string_view what);
  bool WriteEntries();

  std::unique_ptr<THoleStream> container_;
  TDBDataNames fields_;
  /// In ascending order of ID; IDs are given in ascending order and never taken back.
  std::vector<Entry> entries_;
  TCurrentIDList ids_;
  std::unique_ptr<WeightKeys> weightKeys_;
  std::unique_ptr<WeightIndex> weights_;
  THole root_;
  THole fieldsRecord_;
  THole entriesRecord_;
  std::int32_t lastID_ = 0;
  bool modified_ = false;
};

}  // namespace ventrolo
