/*
 * Reads a sheet's JSON record, checks it, joins it to its picture and answers where each frame
 * lies in the texture's pixels. load reads the file, parseData turns its text into frames or a
 * reason for refusal, and only then is the picture fetched. The rectangles stay in content units
 * and are scaled on request by the ratio of the picture's width to the sheet's content width. The
 * frame boxes are rounded in the direction that keeps their promise true: inwards for opaque and
 * clear, outwards for visible.
 */
#include "engine/display/ImageSheet.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/display/TextureCache.h"

namespace engine {

ImageSheet::ImageSheet(TexturePtr texture, std::vector<SheetFrame> frames, float contentWidth,
                       float contentHeight)
    : m_texture(std::move(texture)),
      m_frames(std::move(frames)),
      m_contentWidth(contentWidth),
      m_contentHeight(contentHeight) {
    // Stored from 1 so that frameIndex can use 0 for an absent name. emplace does not overwrite,
    // so of frames with the same name the first is found.
    for (size_t i = 0; i < m_frames.size(); ++i)
        m_index.emplace(m_frames[i].name, static_cast<int>(i) + 1);
}

std::optional<SheetData> ImageSheet::parseData(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<SheetData> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a JSON object");
    auto number = [](const nlohmann::json& obj, const char* key, float& out) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_number()) return false;
        double v = it->get<double>();
        // The range is tested on the double, before narrowing to float, and the negated form would
        // refuse a NaN as well.
        if (!(v >= 0 && v <= MAX_CONTENT_SIZE)) return false;
        out = static_cast<float>(v);
        return true;
    };
    SheetData data;
    // number accepts 0, which suits a frame's x or y, so a zero sheet size is refused separately;
    // the width is later a divisor.
    if (!number(j, "sheetContentWidth", data.contentWidth) ||
        !number(j, "sheetContentHeight", data.contentHeight) || data.contentWidth <= 0 ||
        data.contentHeight <= 0)
        return fail("the sheet's content size is missing or out of range");
    auto frames = j.find("frames");
    if (frames == j.end() || !frames->is_array()) return fail("no \"frames\" list");
    for (const auto& f : *frames) {
        // Frames are appended in order, so the count so far plus one is the 1-based number of the
        // frame being read.
        const std::string where = "frame " + std::to_string(data.frames.size() + 1);
        if (!f.is_object()) return fail(where + " is not a record");
        SheetFrame frame;
        if (auto name = f.find("name"); name != f.end()) {
            if (!name->is_string()) return fail(where + " has a name that is not text");
            frame.name = name->get<std::string>();
        }
        if (!number(f, "x", frame.x) || !number(f, "y", frame.y) ||
            !number(f, "width", frame.width) || !number(f, "height", frame.height))
            return fail(where + " lacks a rectangle of numbers from 0 to the sheet's size");
        // Each number can be in range while their sum is not: x 900 with width 200 ends at 1100,
        // outside a sheet 1000 wide.
        if (frame.x + frame.width > data.contentWidth ||
            frame.y + frame.height > data.contentHeight)
            return fail(where + " lies outside the sheet");
        // Taken as it is, a box past the frame would hide (or leave out) what shows beside it.
        auto box = [&](const char* key, float& x, float& y, float& w, float& h) -> bool {
            auto b = f.find(key);
            // A missing box is no error; its fields keep their zeros, which later count as none
            // given.
            if (b == f.end()) return true;
            if (!b->is_object() || !number(*b, "x", x) || !number(*b, "y", y) ||
                !number(*b, "width", w) || !number(*b, "height", h)) {
                // Called here only to store the reason. The lambda's false makes the caller return
                // nullopt.
                fail(where + " has " + (key[0] == 'o' ? "an " : "a ") + key +
                     " box that is not a rectangle of numbers");
                return false;
            }
            if (x + w > frame.width || y + h > frame.height) {
                fail(where + " has " + (key[0] == 'o' ? "an " : "a ") + key +
                     " box outside the frame");
                return false;
            }
            return true;
        };
        if (!box("opaque", frame.opaqueX, frame.opaqueY, frame.opaqueWidth, frame.opaqueHeight) ||
            !box("clear", frame.clearX, frame.clearY, frame.clearWidth, frame.clearHeight) ||
            !box("visible", frame.visibleX, frame.visibleY, frame.visibleWidth,
                 frame.visibleHeight))
            return std::nullopt;
        data.frames.push_back(std::move(frame));
    }
    return data;
}

// The data is checked before the picture is asked for, so a damaged record costs no picture load.
// A relative JSON path is taken from the asset folder.
std::shared_ptr<ImageSheet> ImageSheet::load(TextureCache& cache, const std::string& jsonPath,
                                             const std::string& imagePath) {
    std::filesystem::path file = std::filesystem::path(jsonPath).is_absolute()
                                     ? std::filesystem::path(jsonPath)
                                     : cache.assetDir() / jsonPath;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in.is_open()) {
        cache.reportUnreadable(file.string(), "the sheet data is missing");
        return nullptr;
    }
    // One read of the whole file: every sheet of a screen is read while it is being built.
    const std::streamoff size = in.tellg();
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    // A failed tellg gives a negative size, and a short read is refused too, so no partial text
    // reaches the parser.
    if (size < 0 || !in.read(text.data(), size) || in.gcount() != size) {
        cache.reportUnreadable(file.string(), "the sheet data cannot be read");
        return nullptr;
    }
    std::string why;
    std::optional<SheetData> data = parseData(text, &why);
    if (!data) {
        cache.reportUnreadable(file.string(), "the sheet data is damaged: " + why);
        return nullptr;
    }
    TexturePtr tex = cache.load(imagePath);
    if (!tex) return nullptr;
    return std::make_shared<ImageSheet>(tex, std::move(data->frames), data->contentWidth,
                                        data->contentHeight);
}

int ImageSheet::frameIndex(const std::string& name) const {
    auto it = m_index.find(name);
    return it == m_index.end() ? 0 : it->second;
}

const SheetFrame* ImageSheet::frame(int index) const {
    if (index < 1 || index > numFrames()) return nullptr;
    // Points into m_frames, which no method changes after construction, so it holds as long as the
    // sheet lives.
    return &m_frames[index - 1];
}

SDL_Rect ImageSheet::pixelRect(int index) const {
    const SheetFrame* f = frame(index);
    if (!f || !m_texture) return {0, 0, 0, 0};
    // The picture's own size tells its density, whatever its file name said.
    float k = m_contentWidth > 0 ? m_texture->pixelWidth / m_contentWidth : m_texture->density;
    // k is texture pixels per content unit: a picture 1024 wide for a sheet of 512 gives 2, and a
    // 30 x 40 frame at 10, 20 becomes 60 x 80 at 20, 40.
    return {static_cast<int>(std::lround(f->x * k)), static_cast<int>(std::lround(f->y * k)),
            static_cast<int>(std::lround(f->width * k)),
            static_cast<int>(std::lround(f->height * k))};
}

SDL_Rect ImageSheet::opaquePixelRect(int index) const {
    const SheetFrame* f = frame(index);
    if (!f) return {0, 0, 0, 0};
    return innerPixelRect(*f, f->opaqueX, f->opaqueY, f->opaqueWidth, f->opaqueHeight);
}

SDL_Rect ImageSheet::clearPixelRect(int index) const {
    const SheetFrame* f = frame(index);
    if (!f) return {0, 0, 0, 0};
    return innerPixelRect(*f, f->clearX, f->clearY, f->clearWidth, f->clearHeight);
}

SDL_Rect ImageSheet::visiblePixelRect(int index) const {
    const SDL_Rect whole = pixelRect(index);
    const SheetFrame* f = frame(index);
    // An empty whole also covers a missing texture, so m_texture can be read below.
    if (!f || whole.w <= 0 || f->visibleWidth <= 0 || f->visibleHeight <= 0) return {0, 0, 0, 0};
    const float k =
        m_contentWidth > 0 ? m_texture->pixelWidth / m_contentWidth : m_texture->density;
    // Rounded outwards, and a texel more: a pixel drawn between texels blends its neighbours.
    const int x0 = static_cast<int>(std::floor((f->x + f->visibleX) * k + 1e-3f)) - 1;
    const int y0 = static_cast<int>(std::floor((f->y + f->visibleY) * k + 1e-3f)) - 1;
    // The 1e-3 keeps float error from pushing an exact edge to the next pixel. With k 2, a frame
    // at x 10 and a visible box at 2, 5 wide, the edges 24 and 34 become 23 and 35 with the extra
    // texel.
    const int x1 =
        static_cast<int>(std::ceil((f->x + f->visibleX + f->visibleWidth) * k - 1e-3f)) + 1;
    const int y1 =
        static_cast<int>(std::ceil((f->y + f->visibleY + f->visibleHeight) * k - 1e-3f)) + 1;
    const SDL_Rect around{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect shows;
    // The extra texel may reach into a neighbouring frame, so the result is cut back to this
    // frame's own rectangle.
    if (!SDL_IntersectRect(&around, &whole, &shows)) return {0, 0, 0, 0};
    return shows;
}

// Shared by the opaque and clear boxes; x and y count from the frame's corner, not the sheet's.
SDL_Rect ImageSheet::innerPixelRect(const SheetFrame& f, float x, float y, float w, float h) const {
    if (!m_texture || w <= 0 || h <= 0) return {0, 0, 0, 0};
    float k = m_contentWidth > 0 ? m_texture->pixelWidth / m_contentWidth : m_texture->density;
    // Rounded inwards: a pixel only partly inside the box may be partly something else.
    int x0 = static_cast<int>(std::ceil((f.x + x) * k - 1e-3f));
    // With k 2, edges at 10.25 and 20.75 scale to 20.5 and 41.5 and round to 21 and 41, so both
    // half-covered pixels drop out.
    int y0 = static_cast<int>(std::ceil((f.y + y) * k - 1e-3f));
    int x1 = static_cast<int>(std::floor((f.x + x + w) * k + 1e-3f));
    int y1 = static_cast<int>(std::floor((f.y + y + h) * k + 1e-3f));
    // A thin box may hold no whole pixel: 10.25 to 10.75 at k 1 rounds to 11 and 10, which counts
    // as none.
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
