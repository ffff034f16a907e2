#include "engines/macro/macro_interpreter.h"

#include <lua.hpp>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/macro/recorded_macro.h"
#include "base/exceptions.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "filters/document_file.h"

namespace ventrolo {
namespace {

constexpr const char* kDocumentType = "ventrolo.document";
constexpr const char* kModuleName = "ventrolo";
/// Instructions between two looks at the stop flag while no stop is asked.
constexpr int kStopCheckInstructions = 1000;
/// How often the watcher asks for the stop request, and re-arms the hook once it is set.
constexpr std::chrono::milliseconds kStopPoll{10};
constexpr const char* kStoppedText = "the macro was stopped";
constexpr int kEveryEvent = LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE | LUA_MASKCOUNT;

/// Chunks are loaded as text only: a damaged binary chunk makes the virtual machine jump anywhere. The
/// standard loaders stay, each held to text; a module is found on package.path as before.
constexpr std::string_view kTextOnlyLoaders = R"lua(
local load, loadfile, searchpath, error = load, loadfile, package.searchpath, error
_G.load = function(chunk, name, _, ...) return load(chunk, name, "t", ...) end
_G.loadfile = function(file, _, ...) return loadfile(file, "t", ...) end
_G.dofile = function(file)
  local chunk, reason = loadfile(file, "t")
  if not chunk then error(reason, 2) end
  return chunk()
end
package.searchers[2] = function(name)
  local file, reason = searchpath(name, package.path)
  if not file then return reason end
  local chunk, failure = loadfile(file, "t")
  if not chunk then error(("error loading module '%s' from file '%s':\n\t%s"):format(name, file, failure), 2) end
  return chunk, file
end
)lua";

/// What the run keeps beside the Lua state: the stop flag and the message the macro sets.
struct RunContext {
  std::atomic<bool> stopped{false};
  std::string message;
};

RunContext& ContextOf(lua_State* lua) { return **static_cast<RunContext**>(lua_getextraspace(lua)); }

/// A document of the macro and the file of our own format that it was read from or last saved to, as the
/// document window keeps it: a new or imported document has none, so save needs a name first.
struct DocumentBox {
  TGraphDocument* document = nullptr;
  std::string* path = nullptr;
};

DocumentBox& CheckBox(lua_State* lua) {
  auto* box = static_cast<DocumentBox*>(luaL_checkudata(lua, 1, kDocumentType));
  if (!box->document) luaL_error(lua, "the document was closed");
  return *box;
}

TGraphDocument& CheckDocument(lua_State* lua) { return *CheckBox(lua).document; }

void PushDocument(lua_State* lua, std::unique_ptr<TGraphDocument> document, const std::filesystem::path& path) {
  auto* box = static_cast<DocumentBox*>(lua_newuserdatauv(lua, sizeof(DocumentBox), 0));
  box->document = document.release();
  box->path = new std::string(path.string());
  luaL_setmetatable(lua, kDocumentType);
}

/// Runs the body, which may raise our own failures; a failure becomes a Lua error with its text. No C++
/// object of ours is alive when the error leaves, since Lua's errors do not unwind C++ frames.
template <typename Body>
int Guarded(lua_State* lua, Body body) {
  int results = 0;
  bool failed = false;
  {
    std::string failure;
    try {
      results = body();
    } catch (const std::exception& error) {
      failure = error.what();
      failed = true;
    }
    if (failed) lua_pushlstring(lua, failure.data(), failure.size());
  }
  if (failed) return lua_error(lua);
  return results;
}

std::filesystem::path PathArgument(lua_State* lua, int index) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(lua, index, &length);
  return std::filesystem::path(std::string(text, length));
}

int Open(lua_State* lua) {
  luaL_checkstring(lua, 1);
  return Guarded(lua, [lua] {
    const std::filesystem::path path = PathArgument(lua, 1);
    PushDocument(lua, ReadDocumentFile(path), FileKindOf(path) == TFileKind::Document ? path : std::filesystem::path());
    return 1;
  });
}

int New(lua_State* lua) {
  return Guarded(lua, [lua] {
    PushDocument(lua, TGraphDocument::CreateNamed(std::nullopt), {});
    return 1;
  });
}

void SaveDocument(DocumentBox& box, const std::filesystem::path& path) {
  WriteDocumentFile(*box.document, path);
  box.document->SetFileName(path.string());
  box.document->SetModified(false);
  *box.path = path.string();
}

int SaveAs(lua_State* lua) {
  DocumentBox& box = CheckBox(lua);
  luaL_checkstring(lua, 2);
  return Guarded(lua, [lua, &box] {
    SaveDocument(box, PathArgument(lua, 2));
    return 0;
  });
}

int Save(lua_State* lua) {
  DocumentBox& box = CheckBox(lua);
  if (!lua_isnoneornil(lua, 2)) return SaveAs(lua);
  return Guarded(lua, [&box] {
    if (box.path->empty()) throw EFail("the document has no file of its own yet: save it with save_as");
    SaveDocument(box, *box.path);
    return 0;
  });
}

int Export(lua_State* lua) {
  TGraphDocument& document = CheckDocument(lua);
  luaL_checkstring(lua, 2);
  const char* format = luaL_optstring(lua, 3, "");
  return Guarded(lua, [lua, &document, format] {
    const std::filesystem::path path = PathArgument(lua, 2);
    const std::string description = format;
    if (description.empty() && FileKindOf(path) == TFileKind::Molfile) {
      ExportMolfile(*document.CurrentPicture(), path);
    } else if (description.empty() && FileKindOf(path) == TFileKind::Pdf) {
      ExportPdf(document, path);
    } else {
      // The export's questions come to the interpreter's box, which has no window and takes the default
      // answer, so an unattended replay writes the file as the user did when it was recorded.
      ExportThroughFilter(ExportingFilterFor(path, description), document, path, {.quiet = true});
    }
    return 0;
  });
}

int ExportMolfileCommand(lua_State* lua) {
  TGraphDocument& document = CheckDocument(lua);
  luaL_checkstring(lua, 2);
  return Guarded(lua, [lua, &document] {
    ExportMolfile(*document.CurrentPicture(), PathArgument(lua, 2));
    return 0;
  });
}

int ExportPdfCommand(lua_State* lua) {
  TGraphDocument& document = CheckDocument(lua);
  luaL_checkstring(lua, 2);
  return Guarded(lua, [lua, &document] {
    ExportPdf(document, PathArgument(lua, 2));
    return 0;
  });
}

int Import(lua_State* lua) {
  TGraphDocument& document = CheckDocument(lua);
  luaL_checkstring(lua, 2);
  return Guarded(lua, [lua, &document] {
    std::unique_ptr<TPicture> imported = ImportWithFilter(PathArgument(lua, 2));
    TPicture& page = *document.CurrentPicture();
    const TPageStruct* format = document.CurrentPageFormat();
    PlaceBesideContent(*imported, page, format ? format->pageWidth - format->marginRight : page.GetBoundsRect().Right);
    page.AddPicture(*imported);
    document.SetModified(true);
    return 0;
  });
}

int PageCount(lua_State* lua) {
  lua_pushinteger(lua, CheckDocument(lua).PageCount());
  return 1;
}

int FileName(lua_State* lua) {
  const std::string& name = *CheckBox(lua).path;
  if (name.empty()) {
    lua_pushnil(lua);
  } else {
    lua_pushlstring(lua, name.data(), name.size());
  }
  return 1;
}

int CloseDocument(lua_State* lua) {
  auto* box = static_cast<DocumentBox*>(luaL_checkudata(lua, 1, kDocumentType));
  delete box->document;
  delete box->path;
  box->document = nullptr;
  box->path = nullptr;
  return 0;
}

int Message(lua_State* lua) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(lua, 1, &length);
  ContextOf(lua).message.assign(text, length);
  return 0;
}

bool StopRequested(lua_State* lua) { return ContextOf(lua).stopped.load(); }

int StopRequestedCommand(lua_State* lua) {
  lua_pushboolean(lua, StopRequested(lua));
  return 1;
}

void StopHook(lua_State* lua, lua_Debug* /*debug*/) {
  if (!StopRequested(lua)) return;
  // From now on every instruction raises the stop again, so an error that pcall caught comes back at once.
  lua_sethook(lua, StopHook, kEveryEvent, 1);
  luaL_error(lua, kStoppedText);
}

/// debug.sethook as the macro sees it: the library's own until a stop is asked, and then the stop again, so
/// that not even a message handler, which runs without hooks, can take the stop hook away.
int GuardedSetHook(lua_State* lua) {
  if (StopRequested(lua)) return luaL_error(lua, kStoppedText);
  lua_pushvalue(lua, lua_upvalueindex(1));
  lua_insert(lua, 1);
  lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
  return lua_gettop(lua);
}

void GuardSetHook(lua_State* lua) {
  lua_getglobal(lua, "debug");
  lua_getfield(lua, -1, "sethook");
  lua_pushcclosure(lua, GuardedSetHook, 1);
  lua_setfield(lua, -2, "sethook");
  lua_pop(lua, 1);
}

/// Holds a stop request whatever the macro does. A thread of its own asks for the request, so that a macro
/// that removed the hook with debug.sethook is still reached: once the stop is asked, it sets the hook
/// again at every poll until the run ends.
class StopWatcher {
 public:
  StopWatcher(lua_State* lua, RunContext& context, const std::function<bool()>& stopRequested) {
    if (!stopRequested) return;
    thread_ = std::thread([this, lua, &context, &stopRequested] {
      std::unique_lock lock(mutex_);
      while (!ended_) {
        if (!context.stopped && stopRequested()) context.stopped = true;
        if (context.stopped) lua_sethook(lua, StopHook, kEveryEvent, 1);
        changed_.wait_for(lock, kStopPoll, [this] { return ended_; });
      }
    });
  }
  ~StopWatcher() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    changed_.notify_one();
    thread_.join();
  }
  StopWatcher(const StopWatcher&) = delete;
  StopWatcher& operator=(const StopWatcher&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;
  std::thread thread_;
};

void OpenInterface(lua_State* lua) {
  static constexpr luaL_Reg kDocumentMethods[] = {
      {"save", Save},
      {"save_as", SaveAs},
      {"export", Export},
      {"export_molfile", ExportMolfileCommand},
      {"export_pdf", ExportPdfCommand},
      {"import", Import},
      {"page_count", PageCount},
      {"file_name", FileName},
      {"close", CloseDocument},
      {nullptr, nullptr},
  };
  luaL_newmetatable(lua, kDocumentType);
  luaL_newlib(lua, kDocumentMethods);
  lua_setfield(lua, -2, "__index");
  lua_pushcfunction(lua, CloseDocument);
  lua_setfield(lua, -2, "__gc");
  lua_pop(lua, 1);

  static constexpr luaL_Reg kFunctions[] = {
      {"open", Open}, {"new", New}, {"message", Message}, {"stop_requested", StopRequestedCommand}, {nullptr, nullptr},
  };
  luaL_newlib(lua, kFunctions);
  lua_setglobal(lua, kModuleName);
}

void PushValue(lua_State* lua, const MacroValue& value) {
  std::visit(
      [lua](const auto& item) {
        using Item = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<Item, std::monostate>) {
          lua_pushnil(lua);
        } else if constexpr (std::is_same_v<Item, std::int32_t>) {
          lua_pushinteger(lua, item);
        } else if constexpr (std::is_same_v<Item, std::string>) {
          lua_pushlstring(lua, item.data(), item.size());
        } else if constexpr (std::is_same_v<Item, bool>) {
          lua_pushboolean(lua, item);
        } else {
          lua_pushnumber(lua, item);
        }
      },
      value);
}

/// An integer outside 32 bits is passed on as a double, the other type that holds it.
MacroValue ValueAt(lua_State* lua, int index) {
  switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
      return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
      if (lua_isinteger(lua, index)) {
        const lua_Integer number = lua_tointeger(lua, index);
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
          return static_cast<std::int32_t>(number);
      }
      return static_cast<double>(lua_tonumber(lua, index));
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(lua, index, &length);
      return std::string(text, length);
    }
    default:
      return std::monostate{};
  }
}

std::string ErrorText(lua_State* lua) {
  std::size_t length = 0;
  const char* text = lua_tolstring(lua, -1, &length);
  return text ? std::string(text, length) : std::string("an error without a message");
}

struct LuaCloser {
  void operator()(lua_State* lua) const { lua_close(lua); }
};

TMacroResult Failure(std::string message) {
  TMacroResult result;
  result.Flags = kMacroFailedFlag;
  result.Message = std::move(message);
  return result;
}

}  // namespace

TMacroResult RunMacroFile(const std::filesystem::path& file, std::span<const MacroValue> params,
                          const std::function<bool()>& stopRequested) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return Failure(fmt::format("The macro {} was not run: there is no such file", file.string()));
  }
  std::unique_ptr<lua_State, LuaCloser> state(luaL_newstate());
  if (!state) return Failure("The macro interpreter could not start: too little memory");
  lua_State* lua = state.get();
  RunContext context;
  *static_cast<RunContext**>(lua_getextraspace(lua)) = &context;
  luaL_openlibs(lua);
  if (luaL_dostring(lua, kTextOnlyLoaders.data()) != LUA_OK) {
    return Failure("The macro interpreter could not start: " + ErrorText(lua));
  }
  GuardSetHook(lua);
  OpenInterface(lua);
  if (luaL_loadfilex(lua, file.c_str(), "t") != LUA_OK) {
    const std::string reason = ErrorText(lua);
    if (file.extension() != kMacroFileExtension) {
      return Failure(fmt::format("{} is no Lua macro, and this interpreter runs only macros written in Lua 5.4 ({})",
                                 file.string(), reason));
    }
    return Failure(fmt::format("The macro {} could not be read: {}", file.string(), reason));
  }
  lua_createtable(lua, static_cast<int>(params.size()), 1);
  lua_pushlstring(lua, file.c_str(), file.native().size());
  lua_rawseti(lua, -2, 0);
  for (std::size_t i = 0; i < params.size(); ++i) {
    PushValue(lua, params[i]);
    lua_rawseti(lua, -2, static_cast<lua_Integer>(i + 1));
  }
  lua_setglobal(lua, "arg");
  for (const MacroValue& value : params) PushValue(lua, value);
  lua_sethook(lua, StopHook, LUA_MASKCOUNT, kStopCheckInstructions);
  int status = LUA_OK;
  {
    const StopWatcher watcher(lua, context, stopRequested);
    status = lua_pcall(lua, static_cast<int>(params.size()), 1, 0);
  }
  lua_sethook(lua, nullptr, 0, 0);
  // A macro that caught the stop and ended anyway was still stopped.
  if (StopRequested(lua)) return Failure("The macro was stopped");
  if (status != LUA_OK) return Failure(ErrorText(lua));
  TMacroResult result;
  result.Value = ValueAt(lua, -1);
  result.Message = std::move(context.message);
  return result;
}

}  // namespace ventrolo
