// Before a picture leaves as a molfile, SD file or another format of that family: what the V2000 form
// cannot hold is refused, what the file cannot keep is listed and confirmed, and the questions whose
// answers set the writer's switches are asked (coordinate bonds, group labels, atom numbers, polymer
// labels). Each question has a key under which its answer can be remembered; the format name, without
// blanks, completes the key.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ventrolo {

class TPicture;

/// The picture to export: the caller's, or a copy that the checks had to change.
struct TMolfileExportTarget {
  explicit TMolfileExportTarget(TPicture& callers) : picture(&callers) {}
  TPicture* picture;
  std::unique_ptr<TPicture> ownedCopy;
};

struct TMolfileExportOptions {
  bool interactive = true;
  /// The V3000 form may be written: no size limit.
  bool allowV3000 = false;
};

/// The V2000 limits: atoms, and bonds counted from the nine that the counts line reserves.
inline constexpr int kMaxV2000Atoms = 999;
inline constexpr int kV2000ReservedBonds = 9;

/// The checks and questions; false when the export must not take place. losses receives the lines that
/// tell what the file cannot keep. why receives the reason of a refusal.
bool ConfirmMolfileExportLosses(TMolfileExportTarget& target, std::string_view formatName,
                                TMolfileExportOptions options, std::string& losses, std::string& why);
/// The checks, then in interactive use the list of losses to confirm.
bool ConfirmMolfileExport(TMolfileExportTarget& target, std::string_view formatName, TMolfileExportOptions options,
                          std::string& why);

/// Too many atoms or bonds for the V2000 form in the molecules of the picture.
bool ExceedsV2000(const TPicture& picture);

}  // namespace ventrolo
