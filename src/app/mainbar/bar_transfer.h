// Copies a whole main bar to and from the host. Every failure of the host is caught here: a read answers
// null and a write stops where it failed, so that no caller sees the host's errors.
#pragma once

#include <cstdint>
#include <memory>

namespace ventrolo {

class IQORMainBarCom;
class TMainBar;

struct TBarTransfer {
  /// The host bar's visible items, its current item and its changed flag; null without interface or on a
  /// failure. The menus are read only when asked for.
  static std::unique_ptr<TMainBar> ReadBar(IQORMainBarCom* bar, bool withMenus);
  /// Items of other programs go as references; every item's visibility and menu follow it.
  static void WriteBar(IQORMainBarCom* target, const TMainBar* bar, std::int32_t homeProgramId);
  /// Removes the visible items that other programs own.
  static void RemoveOtherPrograms(IQORMainBarCom* target, std::int32_t programId);
};

}  // namespace ventrolo
