// The commands of the test driver. Each answers the process's exit code: 0, or 1 after a message on
// standard error. Records that cannot be read are told on standard output and do not stop the command.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace ventrolo::probe {

/// One JSON line per record of a molfile or SD file: formula, weight, rings and aromatic atoms.
int Describe(const std::filesystem::path& input);

struct RewriteOptions {
  bool v3000 = false;  ///< write V3000 tables (a table beyond the V2000 limits always is)
};
/// Each record (or each molecule of a reaction file) through the molecule object and out again.
int Rewrite(const std::filesystem::path& input, const std::filesystem::path& output, RewriteOptions options);

/// One JSON line per record: the stereo descriptors by atom number of the file.
int Stereo(const std::filesystem::path& input);

/// Each input file through a document into the output file of the pair; the kind of file is chosen by the
/// extension. A file that cannot be read or written is told and the next pair follows.
int Convert(std::span<const std::string_view> pairs);

/// Says what went wrong on standard error and answers 1.
int Fail(std::string_view message);

}  // namespace ventrolo::probe
