// The base of the filters that exchange structures with files of other programs: molfiles, reaction
// files and CML. Each works for a drawing view through its interaction handler and its structure local
// handler, which place an imported structure on the page; without a view a filter still imports into new
// pictures and exports documents.
#pragma once

#include <memory>
#include <string>

#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

class TEdMol;
class TMolLocalHandler;
class TPageStruct;

class TBaseMolFilter : public TGrExpImpFilter {
 public:
  TBaseMolFilter(TGrBaseHandler* handler, std::uint8_t flags, std::string description, std::string mask,
                 TMolLocalHandler* localHandler);

  /// The molecule of the file made for the picture, not inserted; null when there is none.
  virtual std::unique_ptr<TEdMol> ReadMolecule(const std::filesystem::path& fileName, TPicture& picture,
                                               bool showErrors);

  TMolLocalHandler* LocalHandler() const { return localHandler_; }
  /// The page format of the view's current page, else the program's default page.
  std::unique_ptr<TPageStruct> ImportPageFormat() const;
  /// Imports ask no questions and show no messages (imports from scripts).
  bool QuietImport = false;

 private:
  TMolLocalHandler* localHandler_;
};

/// Shows the read-error message for the file unless quiet.
void TellFileReadError(const std::filesystem::path& fileName, bool quiet);

}  // namespace ventrolo
