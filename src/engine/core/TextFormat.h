#pragma once
// Text forms of values as the game's log lines show them: floats in their shortest round-trip form
// ("0.9", "1", "0.0001"), booleans as "True" and "False".

#include <string>

namespace engine {

std::string FloatText(float value);
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace engine
