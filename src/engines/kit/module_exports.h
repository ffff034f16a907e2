// How an engine hands the module table its entries: a table of records by name and ordinal, exported
// under the one name that the table asks a shared object for.
#pragma once

#include <cstddef>
#include <iterator>

#include "system/modules.h"

/// A record of an entry named as its function.
#define VENTROLO_ENTRY(function) \
  { #function, 0, reinterpret_cast < ventrolo::sys::EntryPoint>(&function) }

/// Exports the table (an array of ModuleEntryRecord) as the shared object's list of entries.
#define VENTROLO_MODULE_ENTRIES(table)                                                                               \
  extern "C" __attribute__((visibility("default"))) const ventrolo::sys::ModuleEntryRecord* ventrolo_module_entries( \
      std::size_t* count) {                                                                                          \
    *count = std::size(table);                                                                                       \
    return table;                                                                                                    \
  }
