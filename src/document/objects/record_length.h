// The length field of object and style records: a length from 1 to 255 is one byte holding it; 0 and
// lengths of 256 and more are a 0 byte followed by the length as a 32-bit value.
#pragma once

#include <cstdint>

namespace ventrolo {

class TBaseStream;

void WriteRecordLength(TBaseStream& stream, std::uint32_t length);
std::uint32_t ReadRecordLength(TBaseStream& stream);

}  // namespace ventrolo
