// Feeds every file of the folders given to the fuzz target linked in, one after another, as
// libFuzzer would: the seed corpus and every crash found run as ordinary tests. A folder that
// does not exist is an error, so a renamed corpus cannot pass by running nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "FuzzTarget.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (!fs::is_directory(argv[i], ec)) {
            std::cerr << "no folder " << argv[i] << "\n";
            return 2;
        }
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(argv[i]))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            std::cerr << "input " << f.string() << "\n";
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++ran;
        }
    }
    std::cout << ran << " inputs\n";
    return ran > 0 ? 0 : 1;
}
