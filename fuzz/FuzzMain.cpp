// A libFuzzer program for one loader (CONTRAIL_FUZZ_TARGET names it). A loader's clean refusal
// returns normally; any other exception escapes and libFuzzer reports the abort as a crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "LoaderTargets.h"

namespace {
const contrail::fuzz::LoaderTarget* gTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gTarget = contrail::fuzz::FindLoaderTarget(CONTRAIL_FUZZ_TARGET);
    if (!gTarget) {
        std::fprintf(stderr, "no loader target %s\n", CONTRAIL_FUZZ_TARGET);
        std::abort();
    }
    gTarget->setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gTarget->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
