#include "edmol/bridge/total_selection.h"

#include <memory>

#include "document/pages/picture.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr int kSelectionLimit = 10;
constexpr int kSelectionDelta = 10;

}  // namespace

TTotalSelectionColl::TTotalSelectionColl(TPicture& picture)
    : TColl<TSelectionColl>(kSelectionLimit, kSelectionDelta), picture_(&picture) {}

void TTotalSelectionColl::Save() {
  FreeAll();
  for (TGraphObject* object : picture_->Objects()) {
    const auto* mol = dynamic_cast<const TEdMol*>(object);
    if (mol == nullptr) continue;
    auto selection = std::make_unique<TSelectionColl>();
    selection->Capture(*mol);
    Insert(std::move(selection));
  }
}

void TTotalSelectionColl::Restore(bool clearFirst) {
  for (TSelectionColl* selection : *this) selection->Restore(nullptr, clearFirst);
}

void TTotalSelectionColl::Assign(const TColl<TSelectionColl>& source) {
  if (&source == this) return;
  FreeAll();
  if (const auto* snapshot = dynamic_cast<const TTotalSelectionColl*>(&source)) picture_ = snapshot->picture_;
  for (const TSelectionColl* selection : source) Insert(std::make_unique<TSelectionColl>(*selection));
}

}  // namespace ventrolo
