#pragma once
// The settings a replay carries: only those that change how a play goes, which are the ad and
// payment stand-ins' switches and delays, the game-services switches and record ids (the start
// files' records are kept under them), the screen shake (it moves the camera by random draws) and
// whether the controls hint has been shown. Addresses (the terms pages, the reward service), keys,
// the player's name, the window, the volumes and the version stay on the player's machine: a replay
// is a file meant to be shared, and one that carries more has the rest dropped before it is played.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contrail {

class PlaySettings {
public:
    // The dotted keys of the play settings.
    static const std::vector<std::string>& Keys();
    // The play settings of a whole set of settings, as the text of one JSON object.
    static std::string Of(const nlohmann::json& settings);
    // Keeps only the play settings of `text`, the JSON text of one object of settings, which becomes
    // the text Of gives. False, `text` unchanged and the reason in `error`, when it is not one JSON
    // object or names a key twice (so two readers could not take it alike).
    static bool Keep(std::string& text, std::string& error);
};

}  // namespace contrail
