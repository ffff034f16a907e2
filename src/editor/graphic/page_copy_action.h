// The actions and the recording tracer of graphic editing. Every edit that the page handler announces is
// recorded as a copy of the page's objects taken before the change (in a page of the list's undo
// document, the page's monomers beside them); executing the action puts the copy back and answers an
// action that holds the state it replaced, so that the edit can be redone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/graphic/graph_action_list.h"
#include "edmol/objects/monomer_snapshot.h"

namespace ventrolo {

class TPageCopyAction : public TBaseActionInfo {
 public:
  /// Copies the objects of the handler's current page.
  static std::unique_ptr<TPageCopyAction> Record(TGraphActionList& list, TLocalHandler* localHandler, std::string name);

  std::unique_ptr<TBaseActionInfo> Execute() override;
  bool RestoreContext() override;

  /// The document page whose objects the copy holds.
  std::int32_t PageIndex() const { return pageIndex_; }
  std::int32_t CopiedCount() const { return copied_; }

 private:
  TPageCopyAction(TGraphActionList& list, TLocalHandler* localHandler);
  bool CopyPage();

  std::int32_t pageIndex_ = 0;
  std::int32_t copied_ = 0;
  /// The page's monomers as they stood, beside the copies of its molecules.
  TMonomerSnapshot monomers_;
};

/// The name the menu shows for an action code.
std::string DrawActionName(std::uint8_t code);

/// Records one action for each edit announced while its list is idle; the mode that drags announces its
/// edit once, at the first change.
class TDrawActionRecorder : public TBaseDrawActionTracer {
 public:
  using TBaseDrawActionTracer::TBaseDrawActionTracer;

  void TraceAction(std::uint8_t code, std::uint8_t sub) override;
  void TraceActionWith(std::uint8_t code, std::uint8_t sub, std::int32_t a, std::int32_t b) override;

 private:
  void Record(std::uint8_t code);
};

}  // namespace ventrolo
