#include "system/shared_block.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <system_error>
#include <utility>

#include "system/system_error.h"

namespace ventrolo::sys {
namespace {

/// Only this user may open what the program shares.
constexpr mode_t kSharedMode = 0600;

/// The system's name of the object: a slash and the name.
std::string SystemName(std::string_view name) {
  if (!IsValidSharedName(name)) ThrowSystemError("cannot share an object named", std::string(name), EINVAL);
  return "/" + std::string(name);
}

std::byte* Map(int fd, std::size_t size, std::string_view name) {
  void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (data == MAP_FAILED) {
    const int error = errno;
    ::close(fd);
    ThrowSystemError("cannot map the shared block", std::string(name), error);
  }
  ::close(fd);
  return static_cast<std::byte*>(data);
}

sem_t* AsSemaphore(void* semaphore) { return static_cast<sem_t*>(semaphore); }

}  // namespace

bool IsValidSharedName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxSharedNameLength && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// SharedMemoryBlock

SharedMemoryBlock SharedMemoryBlock::Create(std::string_view name, std::size_t size) {
  const std::string systemName = SystemName(name);
  const int fd = ::shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kSharedMode);
  if (fd < 0) ThrowSystemError("cannot create the shared block", std::string(name));
  SharedMemoryBlock block;
  block.name_ = name;
  block.owner_ = true;
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    const int error = errno;
    ::close(fd);
    ::shm_unlink(systemName.c_str());
    ThrowSystemError("cannot size the shared block", std::string(name), error);
  }
  try {
    block.data_ = Map(fd, size, name);
  } catch (...) {
    ::shm_unlink(systemName.c_str());
    throw;
  }
  block.size_ = size;
  return block;
}

SharedMemoryBlock SharedMemoryBlock::Open(std::string_view name) {
  const std::string systemName = SystemName(name);
  const int fd = ::shm_open(systemName.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) ThrowSystemError("cannot open the shared block", std::string(name));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
    const int error = errno != 0 ? errno : EINVAL;
    ::close(fd);
    ThrowSystemError("cannot read the size of the shared block", std::string(name), error);
  }
  SharedMemoryBlock block;
  block.name_ = name;
  block.data_ = Map(fd, static_cast<std::size_t>(info.st_size), name);
  block.size_ = static_cast<std::size_t>(info.st_size);
  return block;
}

SharedMemoryBlock::SharedMemoryBlock(SharedMemoryBlock&& other) noexcept
    : name_(std::move(other.name_)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      owner_(std::exchange(other.owner_, false)) {}

SharedMemoryBlock& SharedMemoryBlock::operator=(SharedMemoryBlock&& other) noexcept {
  if (this != &other) {
    Release();
    name_ = std::move(other.name_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    owner_ = std::exchange(other.owner_, false);
  }
  return *this;
}

SharedMemoryBlock::~SharedMemoryBlock() { Release(); }

void SharedMemoryBlock::Release() {
  if (data_) ::munmap(data_, size_);
  if (owner_) ::shm_unlink(("/" + name_).c_str());
  data_ = nullptr;
  size_ = 0;
  owner_ = false;
}

// NamedEvent

NamedEvent NamedEvent::Create(std::string_view name) {
  const std::string systemName = SystemName(name);
  sem_t* semaphore = ::sem_open(systemName.c_str(), O_CREAT | O_EXCL, kSharedMode, 0u);
  if (semaphore == SEM_FAILED) ThrowSystemError("cannot create the event", std::string(name));
  NamedEvent event;
  event.name_ = name;
  event.semaphore_ = semaphore;
  event.owner_ = true;
  return event;
}

NamedEvent NamedEvent::Open(std::string_view name) {
  const std::string systemName = SystemName(name);
  sem_t* semaphore = ::sem_open(systemName.c_str(), 0);
  if (semaphore == SEM_FAILED) ThrowSystemError("cannot open the event", std::string(name));
  NamedEvent event;
  event.name_ = name;
  event.semaphore_ = semaphore;
  return event;
}

NamedEvent::NamedEvent(NamedEvent&& other) noexcept
    : name_(std::move(other.name_)),
      semaphore_(std::exchange(other.semaphore_, nullptr)),
      owner_(std::exchange(other.owner_, false)) {}

NamedEvent& NamedEvent::operator=(NamedEvent&& other) noexcept {
  if (this != &other) {
    Release();
    name_ = std::move(other.name_);
    semaphore_ = std::exchange(other.semaphore_, nullptr);
    owner_ = std::exchange(other.owner_, false);
  }
  return *this;
}

NamedEvent::~NamedEvent() { Release(); }

void NamedEvent::Release() {
  if (semaphore_) ::sem_close(AsSemaphore(semaphore_));
  if (owner_) ::sem_unlink(("/" + name_).c_str());
  semaphore_ = nullptr;
  owner_ = false;
}

// The event is set while the semaphore's count is above zero; a waiter that takes the count gives it back.
void NamedEvent::Set() {
  if (!IsSet()) ::sem_post(AsSemaphore(semaphore_));
}

bool NamedEvent::IsSet() const {
  int value = 0;
  return semaphore_ && ::sem_getvalue(AsSemaphore(semaphore_), &value) == 0 && value > 0;
}

bool NamedEvent::Wait(std::chrono::milliseconds timeout) const {
  if (!semaphore_) return false;
  timespec deadline{};
  ::clock_gettime(CLOCK_REALTIME, &deadline);
  const auto total = std::chrono::nanoseconds(timeout).count() + deadline.tv_nsec;
  deadline.tv_sec += static_cast<time_t>(total / 1'000'000'000);
  deadline.tv_nsec = static_cast<long>(total % 1'000'000'000);
  for (;;) {
    if (::sem_timedwait(AsSemaphore(semaphore_), &deadline) == 0) {
      ::sem_post(AsSemaphore(semaphore_));
      return true;
    }
    if (errno != EINTR) return false;
  }
}

}  // namespace ventrolo::sys
