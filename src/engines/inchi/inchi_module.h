// The InChI libraries of the program, built in: the full and the standard build answer under their file
// names through the module table, with the IUPAC library behind them. The entries take the library's own
// records; option words written with "/" are handed on with the "-" that the library expects here.
#pragma once

namespace ventrolo {

/// The file names the InChI wrapper asks for.
inline constexpr const char* kInchiFullLibrary = "INCHI_DLL.DLL";
inline constexpr const char* kInchiStandardLibrary = "LIBSTDINCHI.DLL";

/// Registers both libraries in the module table; start-up calls it once.
void RegisterInchiEngine();

}  // namespace ventrolo
