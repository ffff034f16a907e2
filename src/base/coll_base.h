// What every collection shares, whatever it holds: Count against Limit and Delta with the growth
// rule, the error operation with its raise switches, the change hook and the choice of stream form.
#pragma once

#include <cstdint>
#include <type_traits>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;

enum CollErrorCode : int {
  kCollOK = 0,
  kCollIndexError = -1,  ///< an index outside 0..Count-1 (0..Count where inserting)
  kCollOverflow = -2,    ///< more than kMaxCollectionSize items
  kCollEmpty = -7,       ///< Pop on an empty collection
};

/// Codes below this raise EColl on every collection when the global raise switch is on.
inline constexpr int kCollGlobalRaiseBelow = -3;
inline constexpr int kMaxCollectionSize = 0x10000000;
/// The growth step of a collection whose Delta is below 1.
inline constexpr int kDefaultCollDelta = 64;
/// From this growth on, a collection grows by at least a quarter of its count.
inline constexpr int kQuarterGrowthFrom = 6;

/// How keys and values are passed: scalars by value, others by reference.
template <typename K>
using KeyArg = std::conditional_t<std::is_scalar_v<K>, K, const K&>;

/// Binary search over count sorted entries; orderAt(i) answers -1, 0 or +1 for entry i against the key.
/// True and the index of an equal entry (with duplicates, the first of them), or false and the index
/// where the key belongs.
template <typename OrderAt>
bool SortedSearch(int count, bool duplicates, OrderAt&& orderAt, int& index) {
  int low = 0;
  int high = count - 1;
  bool found = false;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int order = orderAt(middle);
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (order == 0) {
        found = true;
        if (!duplicates) low = middle;
      }
    }
  }
  index = low;
  return found;
}

enum class CollNotify : std::uint8_t { Inserted = 1, Removing = 2 };

class TCollBase : public TBaseObject {
 public:
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  /// Sets the logical capacity; never below the count.
  void SetLimit(int limit);

  /// 0, or the code of the first error since the last ResetStatus.
  int Status() const { return status_; }
  void ResetStatus() { status_ = kCollOK; }
  /// Records an error and raises EColl when the raise rules say so.
  virtual void Error(int code, std::int64_t info) const;
  void SetRaiseOnError(bool raise) { raiseOnError_ = raise; }
  bool RaiseOnError() const { return raiseOnError_; }
  static void SetGlobalRaise(bool raise);
  static bool GlobalRaise();

  void SetNotifyOff() { notifyOn_ = false; }
  void SetNotifyOn() { notifyOn_ = true; }
  bool NotifyOn() const { return notifyOn_; }

  /// The older form: a 16-bit count, limit and delta, no block around the items.
  bool OldFormat() const { return oldFormat_; }
  void SetOldFormat(bool old) { oldFormat_ = old; }
  /// What new collections take as their OldFormat.
  static void SetDefaultOldFormat(bool old);
  static bool DefaultOldFormat();

 protected:
  TCollBase(int limit, int delta);

  /// Makes room for one more item at the given count; false (after kCollOverflow) when full.
  bool GrowFor(int count);
  /// The limit after one growth from the present one.
  int NextLimit(int count) const;

  /// The header of the stream form. The count is checked against what the stream has left, assuming
  /// that every item takes at least minItemBytes; answers -1 on error.
  int LoadHeader(TBaseStream& stream, int minItemBytes);
  void StoreHeader(TBaseStream& stream, int count) const;
  void EndLoad(TBaseStream& stream) const;
  void EndStore(TBaseStream& stream) const;

 private:
  int limit_;
  int delta_;
  int growths_ = 0;
  mutable int status_ = kCollOK;
  bool raiseOnError_ = false;
  bool notifyOn_ = true;
  bool oldFormat_;
};

}  // namespace ventrolo
