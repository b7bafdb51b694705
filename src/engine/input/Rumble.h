#pragma once
// Vibration on the desktop: the rumble of the first connected game controller that has one. Without
// such a controller (or without SDL's controller subsystem) every call does nothing.

#include <cstdint>

namespace engine {

class Rumble {
public:
    // Opens the first controller with rumble; false when there is none.
    static bool Open();
    static void Close();
    // After a controller came or went: lets go of one no longer plugged in and, with none left,
    // takes the first plugged-in controller with rumble. Does nothing before Open.
    static void Refresh();
    static bool available();
    // Rumbles for the given milliseconds at full strength.
    static void Play(std::uint32_t milliseconds);
    static void Stop();
    // Counts every Play asked for, with or without a controller (for tests).
    static int playCount();
    // The length asked for by the last Play, in milliseconds (0 before any; for tests).
    static std::uint32_t lastMilliseconds();
};

}  // namespace engine
