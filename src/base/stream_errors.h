// The error codes of streams. They are negative; 0 is a good stream. A stream keeps the first error
// it meets (the status is sticky) and does nothing more until Reset.
#pragma once

namespace ventrolo {

enum StreamErrorCode : int {
  kStreamOK = 0,
  kStreamAccessError = -1,      ///< a seek or another access the device refused
  kStreamInitError = -2,        ///< the stream could not be opened or made
  kStreamReadError = -3,        ///< a read beyond the end, or a length that the data cannot hold
  kStreamWriteError = -4,       ///< the device refused a write (full disk, read-only stream)
  kStreamGetError = -5,         ///< an object of an unknown or missing type id
  kStreamPutError = -6,         ///< an object without a registered type id
  kStreamBadData = -7,          ///< a stored value outside its field (length above its maximum, bad block)
  kStreamNoReadBlock = -8,      ///< EndReadBlock with no block open
  kStreamNoWriteBlock = -9,     ///< an EndWrite… call with no block open
  kStreamNoBaseStream = -10,    ///< a wrapping stream without the stream it wraps
  kStreamBadCompactInt = -20,   ///< a compact integer whose byte count is above 4
  kStreamBadSizedValue = -22,   ///< a sized value whose header is above 32
  kStreamWrongBlockKind = -24,  ///< a block closed by the operation of another kind, or a size mismatch
  kStreamNoBlockOpen = -26,     ///< BlockHasMore with no read block open
};

/// Codes below this raise EBaseStream when the global raise switch is on.
inline constexpr int kStreamGlobalRaiseBelow = -7;

}  // namespace ventrolo
