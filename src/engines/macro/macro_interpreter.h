// The macro interpreter: Lua 5.4 with the program's recorded commands as functions, carried out through the
// documents and the exchange filters, so that a recorded macro replays without a window.
//
//   local doc = ventrolo.open(path)      a document read as File > Open reads it
//   local doc = ventrolo.new()           an empty document
//   doc:save()  doc:save_as(path)        our own document format
//   doc:export(path [, format])          through the filter of that description, else of the extension
//   doc:export_molfile(path)             the current page's structures as one molfile
//   doc:export_pdf(path)                 the whole document as PDF
//   doc:import(path)                     a file's content placed on the current page, as File > Import does
//   doc:page_count()  doc:file_name()   the document's own file; nil before it was saved
//   doc:close()
//   ventrolo.message(text)               the message that the program shows at the end
//   ventrolo.stop_requested()            true once the program asked the macro to stop
//
// The parameters are the table `arg` (arg[1], arg[2], …) and the chunk's `...`; the first value the macro
// returns is its result. A failing command raises a Lua error with the reason; an error that the macro does
// not catch fails the run with that message. A stop request ends the macro at its next few instructions.
#pragma once

#include <filesystem>
#include <functional>
#include <span>

#include "app/macro/macro_block.h"

namespace ventrolo {

/// Runs the macro file; every failure, a file that is no Lua macro included, is in the result.
TMacroResult RunMacroFile(const std::filesystem::path& file, std::span<const MacroValue> params,
                          const std::function<bool()>& stopRequested = {});

}  // namespace ventrolo
