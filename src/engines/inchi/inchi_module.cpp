#include "engines/inchi/inchi_module.h"

#include <inchi_api.h>

#include <string>

#include "system/modules.h"

namespace ventrolo {
namespace {

/// A 27-character key and its terminating zero fit the key buffer of the entries' callers.
constexpr int kNoExtraHash = 0;

/// Every option word that begins with "/" begins with "-" instead.
std::string LibraryOptions(const char* options) {
  std::string text = options ? options : "";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/' && (i == 0 || text[i - 1] == ' ')) text[i] = '-';
  }
  return text;
}

/// Points a record's option text at the library's form of it for the life of the guard.
template <typename Record>
class LibraryOptionText {
 public:
  explicit LibraryOptionText(Record& record) : record_(record), saved_(record.szOptions) {
    text_ = LibraryOptions(saved_);
    record_.szOptions = text_.data();
  }
  ~LibraryOptionText() { record_.szOptions = saved_; }
  LibraryOptionText(const LibraryOptionText&) = delete;
  LibraryOptionText& operator=(const LibraryOptionText&) = delete;

 private:
  Record& record_;
  char* saved_;
  std::string text_;
};

int FullInchi(inchi_Input* input, inchi_Output* output) {
  if (!input || !output) return inchi_Ret_ERROR;
  LibraryOptionText options(*input);
  return GetINCHI(input, output);
}

int StandardInchi(inchi_Input* input, inchi_Output* output) {
  if (!input || !output) return inchi_Ret_ERROR;
  LibraryOptionText options(*input);
  return GetStdINCHI(input, output);
}

void FreeFullInchi(inchi_Output* output) {
  if (output) FreeINCHI(output);
}

void FreeStandardInchi(inchi_Output* output) {
  if (output) FreeStdINCHI(output);
}

int StructFromInchi(inchi_InputINCHI* input, inchi_OutputStruct* output) {
  if (!input || !output) return inchi_Ret_ERROR;
  LibraryOptionText options(*input);
  return GetStructFromINCHI(input, output);
}

void FreeStruct(inchi_OutputStruct* output) {
  if (output) FreeStructFromINCHI(output);
}

int FullKey(const char* inchi, char* key) {
  if (!inchi || !key) return INCHIKEY_INVALID_INCHI;
  return GetINCHIKeyFromINCHI(inchi, kNoExtraHash, kNoExtraHash, key, nullptr, nullptr);
}

int StandardKey(const char* inchi, char* key) {
  if (!inchi || !key) return INCHIKEY_INVALID_STD_INCHI;
  return GetStdINCHIKeyFromStdINCHI(inchi, key);
}

template <typename Function>
sys::BuiltinEntry Entry(const char* name, Function function) {
  return {name, 0, reinterpret_cast<sys::EntryPoint>(function)};
}

}  // namespace

void RegisterInchiEngine() {
  sys::RegisterBuiltinModule(
      kInchiFullLibrary, {Entry("_FreeINCHI@4", &FreeFullInchi), Entry("_GetINCHI@8", &FullInchi),
                          Entry("_GetStructFromINCHI@8", &StructFromInchi),
                          Entry("_FreeStructFromINCHI@4", &FreeStruct), Entry("_GetINCHIKeyFromINCHI@8", &FullKey)});
  sys::RegisterBuiltinModule(kInchiStandardLibrary,
                             {Entry("_FreeStdINCHI@4", &FreeStandardInchi), Entry("_GetStdINCHI@8", &StandardInchi),
                              Entry("_GetStdINCHIKeyFromStdINCHI@8", &StandardKey)});
}

}  // namespace ventrolo
