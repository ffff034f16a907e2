// The module table: libraries asked for by their file name ("BRELCO.dll") and entries by name or ordinal.
// A library is answered from the built-in modules registered at start-up, else from a shared object in the
// program's folder whose name is the file name's stem with ".so" (or "lib" + stem + ".so"), compared without
// regard to case, else it is not there. A shared object may list its ordinals by exporting
// ventrolo_module_entries (see ModuleEntryRecord), and may take the services of the program that loads it by
// exporting ventrolo_module_attach (see ModuleHostServices).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo::sys {

/// An entry's address; the caller converts it to the entry's own type.
using EntryPoint = void (*)();

struct BuiltinEntry {
  std::string name;
  /// 0 when the entry has no ordinal.
  std::uint16_t ordinal = 0;
  EntryPoint address = nullptr;
};

extern "C" {
/// What ventrolo_module_entries of a shared object answers, with the number of records in *count.
struct ModuleEntryRecord {
  const char* name;
  std::uint16_t ordinal;
  EntryPoint address;
};
using ModuleEntriesFunction = const ModuleEntryRecord* (*)(std::size_t* count);

/// What a shared object's ventrolo_module_attach gets right after loading: the program's global memory
/// blocks, so that a block handed to one of its entries by handle can be read and rewritten there.
struct ModuleHostServices {
  std::uint32_t version;
  /// The block's address until the matching unlock; nullptr for an unknown handle.
  unsigned char* (*lock_block)(std::uintptr_t handle);
  int (*unlock_block)(std::uintptr_t handle);
  std::size_t (*block_size)(std::uintptr_t handle);
  /// Non-zero when the unlocked block now has the size; it may have moved.
  int (*resize_block)(std::uintptr_t handle, std::size_t size);
};
using ModuleAttachFunction = void (*)(const ModuleHostServices* services);

/// A resource that a shared object carries: an image file's bytes (ResourceKind::Icon) or a UTF-8 text
/// (ResourceKind::String), found by kind and id. What ventrolo_module_resources answers, with the number of
/// records in *count.
struct ModuleResourceRecord {
  std::uint32_t kind;
  std::uint32_t id;
  const unsigned char* data;
  std::size_t size;
};
using ModuleResourcesFunction = const ModuleResourceRecord* (*)(std::size_t* count);
}
inline constexpr const char* kModuleResourcesSymbol = "ventrolo_module_resources";
inline constexpr const char* kModuleEntriesSymbol = "ventrolo_module_entries";
inline constexpr const char* kModuleAttachSymbol = "ventrolo_module_attach";
inline constexpr std::uint32_t kModuleHostServicesVersion = 1;

enum class ModuleHandle : std::uintptr_t { None = 0 };

enum class ResourceKind : std::uint32_t { Icon = 1, String = 2 };

struct BuiltinResource {
  ResourceKind kind = ResourceKind::String;
  std::uint32_t id = 0;
  std::string data;
};

/// Registers a built-in module under a file name; a second registration of the name replaces the first
/// for later loads.
void RegisterBuiltinModule(std::string_view fileName, std::vector<BuiltinEntry> entries,
                           std::vector<BuiltinResource> resources = {});

/// The module of that file name; ModuleHandle::None when it is not there (LastModuleError says why). A
/// name with a path in it is never looked for. Loading a module again answers the same handle.
ModuleHandle LoadModule(std::string_view fileName);
/// Looks for shared objects in folder instead of the program's folder.
ModuleHandle LoadModuleFrom(std::string_view fileName, const std::filesystem::path& folder);
/// Releases one load; the module goes with the last. False for an unknown handle.
bool FreeModule(ModuleHandle handle);

/// nullptr when the module has no such entry or the handle is unknown.
EntryPoint FindEntry(ModuleHandle handle, std::string_view name);
EntryPoint FindEntry(ModuleHandle handle, std::uint16_t ordinal);

/// The bytes of the module's resource; nothing when the module lacks it or the handle is unknown.
std::optional<std::string> FindResource(ModuleHandle handle, ResourceKind kind, std::uint32_t id);

/// Why the last load of this thread failed.
std::string LastModuleError();

}  // namespace ventrolo::sys
