// Files, folders and the program's place on the disk, in the forms that paths take here: "/" separates
// folders, and a folder named with a trailing separator ends with one "/".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo {

/// The program's folder with a trailing separator.
std::filesystem::path GetAppDir();
/// The full file name of the running program.
std::filesystem::path GetModuleLongName();
/// The system's temporary folder with a trailing separator.
std::filesystem::path GetTempDir();

/// The path without leading and trailing blanks and with exactly one separator at its end; empty stays
/// empty.
std::filesystem::path AddBackslash(const std::filesystem::path& folder);
/// A relative name gets the folder in front; an absolute one is answered unchanged.
std::filesystem::path MakeFullPath(const std::filesystem::path& folder, const std::filesystem::path& name);
/// The path made absolute against the current folder, without "." and ".." steps; the path itself when the
/// current folder cannot be read.
std::filesystem::path AbsoluteFileName(const std::filesystem::path& path);
/// Whether an existing file opens for reading and writing (it is there, a file, and this process may change it).
bool OpensForWriting(const std::filesystem::path& file);
/// The folder part up to the last separator, without it; empty when there is none ("/" for a file at the root).
std::filesystem::path ExtractDir(const std::filesystem::path& path);
/// The part after the last separator.
std::string ExtractNameOf(const std::filesystem::path& path);
/// The extension of a name without its dot; empty when it has none.
std::string ExtractExtNoDot(const std::filesystem::path& name);
/// The name without its extension.
std::filesystem::path RemoveExt(const std::filesystem::path& name);
/// The name with its extension replaced, or appended when it has none; extension with or without a dot.
std::filesystem::path ReplaceExt(const std::filesystem::path& name, std::string_view extension);

/// Walks up from folder (the program's folder when empty) to the installation root; the result ends with a
/// separator, empty when there is none.
std::filesystem::path FindInstallRoot(const std::filesystem::path& folder = {});
/// The user's data folder of the program plus subFolder, with a trailing separator; made when create is set.
std::filesystem::path GetCommonDataPath(const std::filesystem::path& subFolder, bool create);

/// A new, empty, uniquely named file in the process's private temporary folder, deleted at exit:
/// prefix, two hexadecimal numbers and the extension ("." put in front when missing). Raises EFail when no
/// file can be made.
std::filesystem::path MakeTempFileName(std::string_view prefix, std::string_view extension);
std::filesystem::path NewTempFileName();

/// -1 when the file cannot be read.
std::int64_t FileSizeByName(const std::filesystem::path& path);
/// A size for people to read: "0 bytes", "1 byte", "900 bytes", "1.5 KB", "2.25 MB", "3 GB" (1 KB = 1024 bytes).
std::string FileSizeText(std::int64_t size);
bool PathIsFolder(const std::filesystem::path& path);
/// True when none of the first 10240 bytes is a control character other than tab, line feed, carriage
/// return, code 26 and code 0; false when the file cannot be read.
bool IsTextFile(const std::filesystem::path& path);
/// Deletes the files of the folder (and its subfolders when recursive), then the folder; true when it is gone.
bool DeleteFolderTree(const std::filesystem::path& folder, bool recursive);
/// True for a path on a network file system.
bool IsNetworkPath(const std::filesystem::path& path);

}  // namespace ventrolo
