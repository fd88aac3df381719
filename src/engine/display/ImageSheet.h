// One picture packing many named frames, with the frames' rectangles in content units (the
// pixels of the plain image), so the same data serves the "@2x" and "@4x" pictures.
#pragma once

#include <SDL2/SDL_rect.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Texture.h"

namespace engine {

class TextureCache;

struct SheetFrame {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    // A box of the frame, from its corner, whose pixels are all of full alpha (width 0: none).
    float opaqueX = 0, opaqueY = 0, opaqueWidth = 0, opaqueHeight = 0;
    // A box of the frame whose pixels are all fully transparent (width 0: none).
    float clearX = 0, clearY = 0, clearWidth = 0, clearHeight = 0;
    // A box of the frame outside which its pixels are all fully transparent (width 0: the
    // whole frame).
    float visibleX = 0, visibleY = 0, visibleWidth = 0, visibleHeight = 0;
};

// A sheet's data record as read from its file, before the picture is attached.
struct SheetData {
    std::vector<SheetFrame> frames;
    float contentWidth = 0, contentHeight = 0;
};

class ImageSheet {
public:
    // Frames larger than this (in content units) are taken for damaged data.
    static constexpr float MAX_CONTENT_SIZE = 16384;

    ImageSheet(TexturePtr texture, std::vector<SheetFrame> frames, float contentWidth,
               float contentHeight);

    // Reads the text of
    // `{"sheetContentWidth","sheetContentHeight","frames":[{"name","x","y","width","height"}]}`,
    // a frame with an optional `"opaque":{"x","y","width","height"}` inside it, and optional
    // `"clear"` and `"visible"` boxes of the same form.
    // nullopt, with the reason in *error, for text that is not such a record or a frame that
    // does not lie inside the sheet.
    static std::optional<SheetData> parseData(std::string_view text, std::string* error = nullptr);
    // Reads the sheet's data file and its picture. nullptr when either cannot be read; each
    // failing file is logged once.
    static std::shared_ptr<ImageSheet> load(TextureCache& cache, const std::string& jsonPath,
                                            const std::string& imagePath);

    int numFrames() const { return static_cast<int>(m_frames.size()); }
    // 1-based frame number of a name, 0 when the sheet has no such frame.
    int frameIndex(const std::string& name) const;
    const SheetFrame* frame(int index) const;
    // The frame's rectangle in the texture's pixels.
    SDL_Rect pixelRect(int index) const;
    // The frame's opaque box in the texture's pixels, only whole pixels inside it (w 0: none).
    SDL_Rect opaquePixelRect(int index) const;
    // The frame's clear box the same way.
    SDL_Rect clearPixelRect(int index) const;
    // The part of the frame's rectangle that a filtered draw can take anything but fully
    // transparent texels from: its visible box rounded outwards, with one texel around it
    // (w 0: none given, the whole frame).
    SDL_Rect visiblePixelRect(int index) const;
    const TexturePtr& texture() const { return m_texture; }
    float contentWidth() const { return m_contentWidth; }
    float contentHeight() const { return m_contentHeight; }

private:
    SDL_Rect innerPixelRect(const SheetFrame& f, float x, float y, float w, float h) const;

    TexturePtr m_texture;
    std::vector<SheetFrame> m_frames;
    std::map<std::string, int> m_index;
    float m_contentWidth, m_contentHeight;
};

using ImageSheetPtr = std::shared_ptr<ImageSheet>;

}  // namespace engine
