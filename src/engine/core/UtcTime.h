#pragma once
// The current UTC time as text, for log lines, records and file names the game writes.

#include <string>

namespace engine {

// ISO 8601 with milliseconds: "2026-12-23T07:11:19.123Z".
std::string UtcIsoTime();
// Compact, for file names: "20261223T071119Z".
std::string UtcCompactTime();

}  // namespace engine
