// For tests: the pictures handed over; fail makes it report not kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/photos/PhotoLibrary.h"

namespace quivera {

class FakePhotoLibrary : public PhotoLibrary {
public:
    bool addPicture(const std::filesystem::path& file) override {
        added.push_back(file);
        return !fail;
    }
    bool fail = false;  // what the next additions report
    std::vector<std::filesystem::path> added;
};

}  // namespace quivera
