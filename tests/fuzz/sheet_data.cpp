// Fuzz target: a sprite sheet's data record.
#include "FuzzTarget.h"
#include "engine/display/ImageSheet.h"

// Parses the input as sheet data, checks that each accepted frame lies within the content size,
// then builds a sheet from the frames and looks them up by number and by name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto sheet = engine::ImageSheet::parseData(fuzzText(data, size));
    if (!sheet) return 0;
    FUZZ_EXPECT(sheet->contentWidth > 0 && sheet->contentHeight > 0);
    for (const engine::SheetFrame& f : sheet->frames) {
        FUZZ_EXPECT(f.x >= 0 && f.y >= 0 && f.width >= 0 && f.height >= 0);
        FUZZ_EXPECT(f.x + f.width <= sheet->contentWidth && f.y + f.height <= sheet->contentHeight);
    }
    engine::ImageSheet built(nullptr, sheet->frames, sheet->contentWidth, sheet->contentHeight);
    // Frames count from 1, so this also asks for one number beyond each end: 0 to 4 for three
    // frames.
    for (int i = 0; i <= built.numFrames() + 1; ++i) built.pixelRect(i);
    // Asks only for some valid index, since two frames may share a name.
    for (const engine::SheetFrame& f : sheet->frames) FUZZ_EXPECT(built.frameIndex(f.name) >= 1);
    return 0;
}
