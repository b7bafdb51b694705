#pragma once
// The current UTC time as text, for log lines, records and file names the game writes.

#include <cstddef>
#include <string>

namespace engine {

// ISO 8601 with milliseconds: "2026-12-23T07:11:19.123Z".
std::string UtcIsoTime();
// The same text into `out` without touching the heap (for log lines); returns its length, 0 when
// `size` is under kUtcIsoTimeSize.
inline constexpr std::size_t kUtcIsoTimeSize = 32;
std::size_t WriteUtcIsoTime(char* out, std::size_t size);
// Compact, for file names: "20261223T071119Z".
std::string UtcCompactTime();

}  // namespace engine
