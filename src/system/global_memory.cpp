#include "system/global_memory.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace ventrolo::sys {

namespace {

struct Block {
  std::unique_ptr<std::byte[]> data;
  std::size_t size = 0;
  std::size_t locks = 0;
};

struct BlockTable {
  std::mutex mutex;
  std::map<std::uintptr_t, Block> blocks;
  std::uintptr_t lastHandle = 0;
};

BlockTable& Table() {
  static BlockTable table;
  return table;
}

std::unique_ptr<std::byte[]> ZeroedBytes(std::size_t size) {
  // At least one byte, so that a locked empty block still has an address.
  return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[size == 0 ? 1 : size]());
}

Block* Find(BlockTable& table, GlobalHandle handle) {
  const auto it = table.blocks.find(static_cast<std::uintptr_t>(handle));
  return it == table.blocks.end() ? nullptr : &it->second;
}

}  // namespace

GlobalHandle GlobalAlloc(std::size_t size) {
  auto data = ZeroedBytes(size);
  if (!data) return GlobalHandle::None;
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto handle = ++table.lastHandle;
  table.blocks.emplace(handle, Block{std::move(data), size, 0});
  return static_cast<GlobalHandle>(handle);
}

bool GlobalReAlloc(GlobalHandle handle, std::size_t size) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, handle);
  if (!block || block->locks > 0) return false;
  auto data = ZeroedBytes(size);
  if (!data) return false;
  std::copy_n(block->data.get(), std::min(size, block->size), data.get());
  block->data = std::move(data);
  block->size = size;
  return true;
}

bool GlobalFree(GlobalHandle handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const Block* block = Find(table, handle);
  if (!block || block->locks > 0) return false;
  table.blocks.erase(static_cast<std::uintptr_t>(handle));
  return true;
}

std::byte* GlobalLock(GlobalHandle handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, handle);
  if (!block) return nullptr;
  ++block->locks;
  return block->data.get();
}

bool GlobalUnlock(GlobalHandle handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, handle);
  if (!block || block->locks == 0) return false;
  --block->locks;
  return true;
}

std::size_t GlobalSize(GlobalHandle handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const Block* block = Find(table, handle);
  return block ? block->size : 0;
}

std::size_t GlobalLockCount(GlobalHandle handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const Block* block = Find(table, handle);
  return block ? block->locks : 0;
}

}  // namespace ventrolo::sys
