#include "system/modules.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <optional>

#include "system/code_page.h"
#include "system/folders.h"
#include "system/global_memory.h"

namespace ventrolo::sys {

namespace {

constexpr std::string_view kSharedObjectExtension = ".so";
constexpr std::string_view kLibraryPrefix = "lib";

struct LoadedModule {
  std::string key;
  std::size_t loads = 0;
  std::vector<BuiltinEntry> entries;
  std::vector<BuiltinResource> resources;
  /// dlopen's handle for a shared object, nullptr for a built-in module.
  void* library = nullptr;
};

struct ModuleTable {
  std::mutex mutex;
  struct Builtin {
    std::vector<BuiltinEntry> entries;
    std::vector<BuiltinResource> resources;
  };
  std::map<std::string, Builtin> builtins;
  std::map<std::uintptr_t, LoadedModule> loaded;
  std::uintptr_t lastHandle = 0;
};

ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

thread_local std::string lastError;

/// The stem of "BRELCO.dll" folded to one case: "BRELCO".
std::string StemKey(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  return FoldCp1252(fileName.substr(0, dot));
}

std::optional<std::filesystem::path> FindSharedObject(std::string_view fileName, const std::filesystem::path& folder) {
  const auto stem = StemKey(fileName);
  const auto plain = stem + FoldCp1252(kSharedObjectExtension);
  const auto prefixed = FoldCp1252(kLibraryPrefix) + plain;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto name = FoldCp1252(entry.path().filename().string());
    std::error_code ignored;
    if ((name == plain || name == prefixed) && entry.is_regular_file(ignored)) return entry.path();
  }
  return std::nullopt;
}

std::vector<BuiltinEntry> ListedEntries(void* library) {
  std::vector<BuiltinEntry> entries;
  const auto list = reinterpret_cast<ModuleEntriesFunction>(::dlsym(library, kModuleEntriesSymbol));
  if (!list) return entries;
  std::size_t count = 0;
  const ModuleEntryRecord* records = list(&count);
  for (std::size_t i = 0; records && i < count; ++i) {
    entries.push_back({records[i].name ? records[i].name : "", records[i].ordinal, records[i].address});
  }
  return entries;
}

std::vector<BuiltinResource> ListedResources(void* library) {
  std::vector<BuiltinResource> resources;
  const auto list = reinterpret_cast<ModuleResourcesFunction>(::dlsym(library, kModuleResourcesSymbol));
  if (!list) return resources;
  std::size_t count = 0;
  const ModuleResourceRecord* records = list(&count);
  for (std::size_t i = 0; records && i < count; ++i) {
    const auto* bytes = reinterpret_cast<const char*>(records[i].data);
    resources.push_back({static_cast<ResourceKind>(records[i].kind), records[i].id,
                         bytes ? std::string(bytes, records[i].size) : std::string()});
  }
  return resources;
}

const ModuleHostServices& HostServices() {
  static const ModuleHostServices services{
      kModuleHostServicesVersion,
      [](std::uintptr_t handle) { return reinterpret_cast<unsigned char*>(GlobalLock(GlobalHandle{handle})); },
      [](std::uintptr_t handle) { return GlobalUnlock(GlobalHandle{handle}) ? 1 : 0; },
      [](std::uintptr_t handle) { return GlobalSize(GlobalHandle{handle}); },
      [](std::uintptr_t handle, std::size_t size) { return GlobalReAlloc(GlobalHandle{handle}, size) ? 1 : 0; }};
  return services;
}

void AttachToHost(void* library) {
  if (const auto attach = reinterpret_cast<ModuleAttachFunction>(::dlsym(library, kModuleAttachSymbol))) {
    attach(&HostServices());
  }
}

bool HasPath(std::string_view fileName) {
  return fileName.empty() || fileName.find('/') != std::string_view::npos ||
         fileName.find('\\') != std::string_view::npos || fileName == "." || fileName == "..";
}

}  // namespace

void RegisterBuiltinModule(std::string_view fileName, std::vector<BuiltinEntry> entries,
                           std::vector<BuiltinResource> resources) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  table.builtins[StemKey(fileName)] = {std::move(entries), std::move(resources)};
}

ModuleHandle LoadModule(std::string_view fileName) { return LoadModuleFrom(fileName, ProgramFolder()); }

ModuleHandle LoadModuleFrom(std::string_view fileName, const std::filesystem::path& folder) {
  if (HasPath(fileName)) {
    lastError = "\"" + std::string(fileName) + "\" is not the file name of a module";
    return ModuleHandle::None;
  }
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto key = StemKey(fileName);
  for (auto& [handle, module] : table.loaded) {
    if (module.key == key) {
      ++module.loads;
      return static_cast<ModuleHandle>(handle);
    }
  }
  LoadedModule module{key, 1, {}, {}, nullptr};
  if (const auto builtin = table.builtins.find(key); builtin != table.builtins.end()) {
    module.entries = builtin->second.entries;
    module.resources = builtin->second.resources;
  } else if (const auto path = FindSharedObject(fileName, folder)) {
    module.library = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module.library) {
      const char* reason = ::dlerror();
      lastError = reason ? reason : "cannot load " + path->string();
      return ModuleHandle::None;
    }
    module.entries = ListedEntries(module.library);
    module.resources = ListedResources(module.library);
    AttachToHost(module.library);
  } else {
    lastError = "the module " + std::string(fileName) + " is not there";
    return ModuleHandle::None;
  }
  const auto handle = ++table.lastHandle;
  table.loaded.emplace(handle, std::move(module));
  return static_cast<ModuleHandle>(handle);
}

bool FreeModule(ModuleHandle handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto it = table.loaded.find(static_cast<std::uintptr_t>(handle));
  if (it == table.loaded.end()) return false;
  if (--it->second.loads == 0) {
    if (it->second.library) ::dlclose(it->second.library);
    table.loaded.erase(it);
  }
  return true;
}

EntryPoint FindEntry(ModuleHandle handle, std::string_view name) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto it = table.loaded.find(static_cast<std::uintptr_t>(handle));
  if (it == table.loaded.end() || name.empty()) return nullptr;
  for (const auto& entry : it->second.entries) {
    if (entry.name == name) return entry.address;
  }
  if (!it->second.library) return nullptr;
  const std::string symbol(name);
  return reinterpret_cast<EntryPoint>(::dlsym(it->second.library, symbol.c_str()));
}

EntryPoint FindEntry(ModuleHandle handle, std::uint16_t ordinal) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto it = table.loaded.find(static_cast<std::uintptr_t>(handle));
  if (it == table.loaded.end() || ordinal == 0) return nullptr;
  for (const auto& entry : it->second.entries) {
    if (entry.ordinal == ordinal) return entry.address;
  }
  return nullptr;
}

std::optional<std::string> FindResource(ModuleHandle handle, ResourceKind kind, std::uint32_t id) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto it = table.loaded.find(static_cast<std::uintptr_t>(handle));
  if (it == table.loaded.end()) return std::nullopt;
  for (const auto& resource : it->second.resources) {
    if (resource.kind == kind && resource.id == id) return resource.data;
  }
  return std::nullopt;
}

std::string LastModuleError() { return lastError; }

}  // namespace ventrolo::sys
