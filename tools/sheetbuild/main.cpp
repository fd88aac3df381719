// The picture builder: sprite sheets and loose images from our SVG sources.
//   quivera-sheetbuild sheet <art/sheets/NAME> <out/sprites>
//   quivera-sheetbuild images <svg folder> <out folder> [stamp file]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Raster.h"
#include "Sheet.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: quivera-sheetbuild sheet <sheet folder> <out folder>\n"
                 "       quivera-sheetbuild images <svg folder> <out folder> [stamp file]\n";
    return 2;
}

// Renders every *.svg of one folder (not its subfolders, which are their own commands) and
// removes pictures whose source has gone, so the asset folder holds exactly what art/ has.
void buildImages(const fs::path& src, const fs::path& out) {
    std::vector<fs::path> svgs;
    if (fs::is_directory(src))
        for (const auto& e : fs::directory_iterator(src))
            if (e.is_regular_file() && e.path().extension() == ".svg") svgs.push_back(e.path());
    std::sort(svgs.begin(), svgs.end());
    fs::create_directories(out);

    std::set<std::string> stems;
    for (const auto& s : svgs) stems.insert(s.stem().string());
    for (const auto& e : fs::directory_iterator(out)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        std::string stem = e.path().stem().string();
        for (const char* suffix : {"@2x", "@4x"})
            if (stem.size() > 3 && stem.ends_with(suffix)) stem.resize(stem.size() - 3);
        if (!stems.count(stem)) fs::remove(e.path());
    }
    if (svgs.empty()) return;

    // The first picture on this thread sets up fontconfig and pango before the others start.
    sheetbuild::renderImage(svgs[0], out / svgs[0].stem());
    std::atomic<size_t> next{1};
    std::mutex errorLock;
    std::string error;
    auto work = [&] {
        for (size_t i; (i = next++) < svgs.size();) {
            try {
                sheetbuild::renderImage(svgs[i], out / svgs[i].stem());
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorLock);
                if (error.empty()) error = e.what();
            }
        }
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string cmd = argv[1];
    try {
        if (cmd == "sheet") {
            const fs::path dir = argv[2];
            if (!fs::exists(dir / "sheet.json")) {
                std::cout << "sheet " << dir.filename().string()
                          << ": no sheet.json yet, skipped\n";
                return 0;
            }
            sheetbuild::buildSheet(dir, argv[3]);
        } else if (cmd == "images") {
            buildImages(argv[2], argv[3]);
            if (argc > 4) std::ofstream(argv[4]) << "built\n";
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "quivera-sheetbuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
