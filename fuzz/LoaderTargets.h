#pragma once
// The loaders of bytes that come from outside the program (a file a player, a disk or a server may
// have damaged), each called as the game calls it. A loader's own clean refusal (an AssetError with
// its message, a false with a reason) is a normal outcome; a crash, a sanitizer report, an exception
// of any other type, or a promise broken (BrokenPromise) is a fault. libFuzzer programs and the
// plain corpus driver share these entry points.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace contrail::fuzz {

struct LoaderTarget {
    const char* name;  // also the folder of its seed corpus: fuzz/corpus/<name>/
    void (*setUp)();   // once per process, before the first input
    void (*run)(std::string_view bytes);
};

std::span<const LoaderTarget> LoaderTargets();
// The target of that name, or null.
const LoaderTarget* FindLoaderTarget(std::string_view name);

// A loader accepted the bytes but broke what it promises about them (a record that reads but does
// not read back the same, a table that loads while its check finds problems).
class BrokenPromise : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
[[noreturn]] void Broken(const std::string& what);
// A loader's clean refusal: nothing to do, but told on stderr when CONTRAIL_FUZZ_VERBOSE is set, to
// see what a seed or a finding reaches.
void Refused(const std::exception& refusal);
void Refused(const std::string& reason);

}  // namespace contrail::fuzz
