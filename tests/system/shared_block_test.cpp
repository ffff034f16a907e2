#include "system/shared_block.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "system/process.h"

namespace ventrolo::sys {
namespace {

using namespace std::chrono_literals;

std::string UniqueName(std::string_view what) { return fmt::format("ventrolo_test_{}_{}", CurrentProcessId(), what); }

TEST(SharedBlock, IsSeenUnderItsNameAndRemovedWithItsCreator) {
  const std::string name = UniqueName("block");
  const std::filesystem::path file = "/dev/shm/" + name;
  {
    SharedMemoryBlock block = SharedMemoryBlock::Create(name, 65536);
    EXPECT_EQ(block.Size(), 65536u);
    EXPECT_EQ(block.Bytes()[100], std::byte{0});
    block.Bytes()[100] = std::byte{0x5A};
    EXPECT_THROW(SharedMemoryBlock::Create(name, 16), std::system_error);
    {
      const SharedMemoryBlock other = SharedMemoryBlock::Open(name);
      EXPECT_EQ(other.Size(), 65536u);
      EXPECT_EQ(other.Bytes()[100], std::byte{0x5A});
    }
    EXPECT_TRUE(std::filesystem::exists(file));  // the user of a block leaves it
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_THROW(SharedMemoryBlock::Open(name), std::system_error);
  for (const std::string_view bad : {"", "a/b", "../x", "with blank"}) {
    EXPECT_THROW(SharedMemoryBlock::Create(bad, 16), std::system_error) << bad;
  }
}

TEST(NamedEvent, StaysSetAndWakesAWaiter) {
  const std::string name = UniqueName("event");
  NamedEvent event = NamedEvent::Create(name);
  const NamedEvent seen = NamedEvent::Open(name);
  EXPECT_FALSE(seen.IsSet());
  EXPECT_FALSE(seen.Wait(10ms));
  std::thread setter([&] {
    std::this_thread::sleep_for(50ms);
    event.Set();
  });
  EXPECT_TRUE(seen.Wait(5s));
  setter.join();
  event.Set();
  EXPECT_TRUE(seen.IsSet());
  EXPECT_TRUE(seen.Wait(0ms));
  EXPECT_TRUE(event.IsSet());
}

}  // namespace
}  // namespace ventrolo::sys
