// Fuzz target: a bitmap font's descriptor (BMFont layout in JSON).
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "engine/text/Charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json d = nlohmann::json::parse(fuzzText(data, size), nullptr, false);
    if (d.is_discarded()) return 0;
    std::string error;
    auto cs = engine::Charset::fromJson(d, nullptr, &error);
    if (!cs) {
        FUZZ_EXPECT(!error.empty());
        return 0;
    }
    FUZZ_EXPECT(cs->lineHeight() > 0 && cs->glyphCount() > 0);
    const auto& sheet = *cs->sheet();
    for (int i = 1; i <= sheet.numFrames(); ++i) {
        const engine::SheetFrame* f = sheet.frame(i);
        FUZZ_EXPECT(f && f->x >= 0 && f->y >= 0 && f->width > 0 && f->height > 0);
    }
    // Every byte of the input asked as a character and as a kerning pair.
    for (size_t i = 0; i < size; ++i) {
        cs->glyph(data[i]);
        if (i + 1 < size) cs->kerning(data[i], data[i + 1]);
    }
    return 0;
}
