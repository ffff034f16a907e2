// The numbers with which the standard buttons end a dialog.
#pragma once

namespace ventrolo::ui {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace ventrolo::ui
