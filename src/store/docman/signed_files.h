// Files that carry an electronic signature: the questions before the manager overwrites one, the write
// that keeps the signature of the document's own file, and the warning after one was opened. Answers the
// user asked to be remembered under the keys below decide without a question; the boxes belong to the
// window in front.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ventrolo {

inline constexpr std::string_view kOverwritingSignedFileKey = "Overwriting_Signed_File";
inline constexpr std::string_view kSavingSignedFileKey = "Saving_Signed_File";
inline constexpr std::string_view kWarningFileIsSignedKey = "Warning_File_Is_Signed";

/// True when the write may go on: the file is unsigned, or the user agreed.
bool ConfirmOverwriteSignedFile(const std::filesystem::path& file);
bool ConfirmSaveSignedFile(const std::filesystem::path& file);
/// Asks ConfirmSaveSignedFile, then runs the write and puts the file's signature back into the new file.
bool SaveKeepingSignature(const std::filesystem::path& file,
                          const std::function<bool(const std::filesystem::path&)>& write);
/// Tells the user that the file is signed, by whom and when; false (and nothing shown) when it is not.
bool WarnFileIsSigned(const std::filesystem::path& file);

/// Every "%x" of the text replaced by the value.
std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder, std::string_view value);

}  // namespace ventrolo
