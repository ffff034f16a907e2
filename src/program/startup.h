// The program's start-up order: every library fills its registries once, lowest layer first, before the
// application object is made.
#pragma once

namespace ventrolo {

/// Registers element tables, engines, stereo and conversion plugs, document and drawn-molecule kinds, and
/// loads the view preferences. Called once, from main.
void RegisterProgramLibraries();

}  // namespace ventrolo
