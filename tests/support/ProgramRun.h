#pragma once
// The program as a user runs it: its exit status and everything it prints. The test target defines
// CONTRAIL_PROGRAM, the path of the built `contrail`.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace contrail::test {

struct Outcome {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// Runs `contrail <arguments>` through the shell (quote paths in the arguments).
inline Outcome RunProgram(const std::string& arguments) {
    Outcome o;
    std::FILE* pipe = ::popen((std::string("'") + CONTRAIL_PROGRAM + "' " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) o.out.append(buffer, n);
    int raw = ::pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

}  // namespace contrail::test
