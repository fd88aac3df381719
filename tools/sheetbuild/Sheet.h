// Builds one sprite sheet: the frames of art/sheets/<file>/ packed into the sheet's content size,
// drawn at 1x, 2x and 4x, with the frame data in content units.
#pragma once

#include <filesystem>

namespace sheetbuild {

// Reads <sheetDir>/sheet.json and the frame SVGs beside it and writes <file>.png, <file>@2x.png,
// <file>@4x.png and <file>.json into outDir (<file> is the folder's name). Throws
// std::runtime_error with a message naming the sheet and the frame at fault.
void buildSheet(const std::filesystem::path& sheetDir, const std::filesystem::path& outDir);

}  // namespace sheetbuild
