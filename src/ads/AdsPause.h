#pragma once
// What a full-screen ad does to the game: while it is up the game is frozen (time scale 0) and
// silent; when it goes, time runs again and the sound comes back unless the player has chosen silence.

namespace contrail {

class AdsPause {
public:
    // Mutes every sound and stops the game's time.
    static void Freeze();
    // Lets time run again and restores the sound the player has not muted.
    static void Thaw();
    // Mutes every sound (when a scene's sound manager is there).
    static void Mute();
};

}  // namespace contrail
