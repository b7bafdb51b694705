/*
 * Reads the system clock, splits it into UTC fields and formats them into a fixed-size buffer.
 */
#include "engine/core/UtcTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
std::tm UtcParts(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    // gmtime_r fills our own tm; gmtime would return a buffer shared between threads.
    gmtime_r(&seconds, &tm);
    return tm;
}
}  // namespace

std::size_t WriteUtcIsoTime(char* out, std::size_t size) {
    if (size < kUtcIsoTimeSize) return 0;
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // Uses the same clock reading as ms, so seconds and milliseconds belong together.
    std::tm tm = UtcParts(now);
    std::size_t n = std::strftime(out, size, "%Y-%m-%dT%H:%M:%S", &tm);
    // strftime wrote 19 characters; this adds 5, such as ".123Z", making 24 plus the terminator.
    int tail = std::snprintf(out + n, size - n, ".%03dZ", static_cast<int>(ms));
    return tail > 0 ? n + static_cast<std::size_t>(tail) : n;
}

std::string UtcIsoTime() {
    char text[kUtcIsoTimeSize];
    return std::string(text, WriteUtcIsoTime(text, sizeof text));
}

std::string UtcCompactTime() {
    std::tm tm = UtcParts(std::chrono::system_clock::now());
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

}  // namespace engine
