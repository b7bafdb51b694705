#pragma once
// An error met inside a frame (a component's call, a manager's pass, a routine, a scene load). Most
// are reported and the frame goes on; a broken asset (AssetError) ends the run: the frame loop stops
// after this frame and the run exits with status 1 and the message.

#include <exception>
#include <string>

namespace engine {

class RunError {
public:
    // Logs the error; an AssetError also fails the run (the first one met is kept as its message).
    static void Report(const std::exception& error);
    // True once a broken asset has ended the run.
    static bool failed();
    // The message of the broken asset that ended the run, or empty.
    static const std::string& message();
    // Forgets a failure (a new run).
    static void Clear();
};

}  // namespace engine
