/*
 * Works out the length of a WAV file by walking its chunks, and builds the audio backend for a run
 * with or without a device.
 */
#include "framework/audio/AudioBackend.h"

#include "framework/audio/AudioDeferredBackend.h"
#include "framework/audio/AudioSdlMixerBackend.h"
#include "framework/audio/AudioSilentBackend.h"

#include <cstring>

namespace framework {
namespace {

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8U) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16U) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24U);
}

bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

float WavDurationSeconds(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return -1.0F;
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  // Each chunk is a 4-byte tag, a 4-byte size and its body. The walk needs "fmt " before "data",
  // since the byte rate comes from there.
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = ReadLe32(bytes, at + 4);
    const std::size_t body = at + 8;
    if (TagIs(bytes, at, "fmt ")) {
      if (size < 16 || body + 16 > bytes.size()) return -1.0F;
      byteRate = ReadLe32(bytes, body + 8);
    } else if (TagIs(bytes, at, "data")) {
      if (byteRate == 0) return -1.0F;
      // A truncated file plays what it holds.
      const std::size_t held = std::min<std::size_t>(size, bytes.size() - body);
      // With a byte rate of 176400, 88200 held bytes give 0.5 seconds.
      return static_cast<float>(static_cast<double>(held) / byteRate);
    }
    // Odd-sized chunks carry a pad byte: a chunk at 12 with size 5 has its body at 20 and the next
    // chunk at 26.
    const std::size_t next = body + static_cast<std::size_t>(size) + (size & 1U);
    if (next <= at) return -1.0F;
    at = next;
  }
  return -1.0F;
}

std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless) {
  std::string error;
  if (!headless) {
    auto device = std::make_unique<DeferredAudioBackend>(std::make_unique<SdlMixerBackend>());
    // The result says nothing about the device, as this Open returns before the device has opened;
    // a failure surfaces later, in Update.
    device->Open(error);
    return device;
  }
  auto silent = std::make_unique<SilentBackend>();
  silent->Open(error);
  return silent;
}

}  // namespace framework
