// The bytes that an object stores, for tests that compare stored forms or load them back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/mem_stream.h"

namespace ventrolo::test {

/// Stores the object into memory; a stream error fails the test.
template <typename T>
std::string Stored(T& object) {
  TMemStream stream;
  object.Store(stream);
  EXPECT_TRUE(stream.IsOK());
  return stream.ToString();
}

}  // namespace ventrolo::test
