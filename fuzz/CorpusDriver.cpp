// Runs every file of the given folders (or files) through one loader's fuzz entry point once:
//   fuzz_corpus <target> <folder or file>...
// The seed corpus, which also keeps the inputs fuzzing once found a fault with. A folder or file that
// does not exist, or no input at all, is a failure (exit status 2), so a mistyped path cannot pass on
// fewer inputs. Exit status 1 when any input escapes with an exception (a sanitizer build aborts on
// its own reports).

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LoaderTargets.h"

namespace fs = std::filesystem;

namespace {
// The files named and the files under the folders named, sorted; false after naming the first path
// that is neither.
bool Inputs(int argc, char** argv, std::vector<fs::path>& files) {
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        fs::path arg = argv[i];
        if (fs::is_regular_file(arg, ec)) {
            files.push_back(arg);
        } else if (fs::is_directory(arg, ec)) {
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(arg))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            std::fprintf(stderr, "fuzz_corpus: %s is no folder or file\n", argv[i]);
            return false;
        }
    }
    std::sort(files.begin(), files.end());
    return true;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_corpus <target> <folder or file>...\n");
        return 2;
    }
    const contrail::fuzz::LoaderTarget* target = contrail::fuzz::FindLoaderTarget(argv[1]);
    if (!target) {
        std::fprintf(stderr, "fuzz_corpus: no loader target %s\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> files;
    if (!Inputs(argc, argv, files)) return 2;
    if (files.empty()) {
        std::fprintf(stderr, "fuzz_corpus: no inputs for %s\n", argv[1]);
        return 2;
    }
    target->setUp();
    int faults = 0;
    for (const fs::path& file : files) {
        try {
            target->run(ReadAll(file));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
            ++faults;
        }
    }
    std::printf("%s: %zu inputs, %d faults\n", argv[1], files.size(), faults);
    return faults == 0 ? 0 : 1;
}
