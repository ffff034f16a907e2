// Structure files of the old format through the MST filter. The filter opens a path, so the case is handed
// to it as a file held in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "document/pages/picture.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/structure/mst_filter.h"
#include "support/fuzz_entry.h"

namespace ventrolo::test {
namespace {

/// A file that lives in memory only, named by its descriptor's path.
class MemoryFile {
 public:
  MemoryFile() : descriptor_(::memfd_create("fuzz-case", 0)) {
    if (descriptor_ < 0) std::abort();
  }
  ~MemoryFile() { ::close(descriptor_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  /// Makes the bytes the whole file and answers its path.
  std::string Hold(std::string_view bytes) {
    if (::ftruncate(descriptor_, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (written <= 0) std::abort();
      done += static_cast<std::size_t>(written);
    }
    return "/proc/self/fd/" + std::to_string(descriptor_);
  }

 private:
  int descriptor_;
};

}  // namespace
}  // namespace ventrolo::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ventrolo;
  static const bool prepared = test::PrepareDrawingReaders();
  (void)prepared;
  static test::MemoryFile file;
  const std::string path = file.Hold(test::FuzzBytes(data, size));
  test::ReadRefusingCleanly([&] {
    TMstFilter filter(nullptr, nullptr);
    filter.QuietImport = true;
    TPicture picture(nullptr, 300);
    filter.ReadMolecule(path, picture, false);
  });
  return 0;
}
