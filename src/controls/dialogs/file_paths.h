// Paths around the file dialogs: fitting one into a pixel width, resolving one against the program's
// folder, choosing a folder, and the caption of a document window.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/window.h"

namespace ventrolo {

/// The width of a text in pixels.
using TextWidthFn = std::function<std::int32_t(std::string_view)>;

/// Fits the path into the width by putting "..." for a part of it: first for the middle of its folders
/// (keeping the root and the name), else for its folder part, else for the end of the name.
std::string ShortenPathToWidth(std::string_view path, std::int32_t maxWidth, const TextWidthFn& width);

/// "\" becomes "/"; a relative path is taken from the program's folder.
std::filesystem::path ProgramRelativePath(std::string_view path);

/// The folder browser, starting in `folder`; on success `folder` holds the choice. A trailing separator of
/// the start folder is dropped.
bool BrowseForFolder(QWidget* owner, std::filesystem::path& folder, std::string_view title);

/// The caption of a window for a document: the application part of `caption` (what stands before its
/// first " - "), then " - " and the name with a mark when modified, or the name in brackets when not.
std::string DocumentCaption(std::string_view caption, std::string_view fileName, bool modified);

}  // namespace ventrolo
