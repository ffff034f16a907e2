// How an engine hands the module table its entries: a table of records by name and ordinal, exported
// under the one name that the table asks a shared object for.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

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

/// A record of an image resource (the bytes of an image file) and of a text resource (a string literal).
#define VENTROLO_ICON_RESOURCE(id, bytes) \
  { static_cast<std::uint32_t>(ventrolo::sys::ResourceKind::Icon), id, bytes, std::size(bytes) }
#define VENTROLO_STRING_RESOURCE(id, text)                                                                             \
  {                                                                                                                    \
    static_cast<std::uint32_t>(ventrolo::sys::ResourceKind::String), id, reinterpret_cast<const unsigned char*>(text), \
        std::char_traits<char>::length(text)                                                                           \
  }

/// Exports the table (an array of ModuleResourceRecord) as the shared object's resources.
#define VENTROLO_MODULE_RESOURCES(table)                                                       \
  extern "C" __attribute__((visibility("default"))) const ventrolo::sys::ModuleResourceRecord* \
  ventrolo_module_resources(std::size_t* count) {                                              \
    *count = std::size(table);                                                                 \
    return table;                                                                              \
  }
