/*
 * Builds a demonstration scene: a title in a bitmap font made at run time, a scrolling strip of
 * tiles, a button that counts taps, and a box of balls driven by physics. create() makes the
 * shared textures and the widgets before the builders that use them, and willEnter() starts the
 * title animation, the glow and the physics, which is then updated on each frame. Each counted tap
 * drops another ball into the same world. exit() only pauses that world, so its bodies are kept
 * until destroy() releases it.
 */
#include "engine/samples/SampleScene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/App.h"
#include "engine/display/Transition.h"
#include "engine/text/TextEffects.h"

namespace engine::samples {

namespace {
// A soft white disc with a highlight at the top left, tinted per ball.
SDL_Surface* discSurface(int size) {
    // The caller owns the returned surface and frees it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the half, so the disc comes out symmetrical.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy) / r;
            // With size 64 the radius is 32, and a pixel centre 31.5 from the middle gets an
            // opacity of 0.5.
            float edge = std::clamp((1 - d) * r, 0.f, 1.f);  // one pixel of smoothing
            // The light is centred 0.35 of the radius up and to the left. It is full within 0.2 of
            // the radius from there and falls to its floor of 0.55 at 0.65.
            float light =
                std::clamp(1.2f - std::hypot(dx + r * 0.35f, dy + r * 0.35f) / r, 0.55f, 1.f);
            Uint8 v = static_cast<Uint8>(light * 255);
            // The pitch counts bytes and a pixel takes four, so dividing gives the row length in
            // pixels, including any padding SDL adds.
            px[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, v, v, v, static_cast<Uint8>(edge * 255));
        }
    return s;
}

// A rounded tile with a lighter band, for the strip of pictures.
SDL_Surface* tileSurface(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    float rad = size * 0.18f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The nearest point of the tile's inner rectangle, inset by the corner radius.
            // Measuring the distance from it rounds the corners and leaves the sides straight,
            // with no separate case for either.
            float cx = std::clamp(x + 0.5f, rad, size - rad),
                  cy = std::clamp(y + 0.5f, rad, size - rad);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Fades over the last pixel. For size 128 the radius is 23.04, and a pixel centre half
            // a point from a side is 22.54 away from the inner rectangle, so its opacity is 0.5.
            float a = std::clamp(rad - d, 0.f, 1.f);
            // For size 128 the rows 0 to 57 are full white and those below have a value of 198.
            float band = y < size * 0.45f ? 1.f : 0.78f;
            Uint8 v = static_cast<Uint8>(band * 255);
            px[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, v, v, v, static_cast<Uint8>(a * 255));
        }
    return s;
}
}  // namespace

// Draws a fixed set of characters into one texture and describes them in the JSON form that
// Charset reads. It works in two passes because the atlas height is known only once each glyph has
// its place. Returns null when the font cannot be had.
CharsetPtr makeCharsetFromFont(Display& display, const std::string& fontName, int pixelSize) {
    TTF_Font* font = display.fonts()->get(fontName, pixelSize);
    if (!font) return nullptr;
    // Text set in this charset has to keep to these characters; there are no lower-case letters.
    const std::string chars = " !'+0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int atlasW = 1024, pad = 2;
    int lineSkip = TTF_FontLineSkip(font);
    int atlasH = 0;
    // First pass: where each glyph goes.
    struct Placed {
        char c;
        SDL_Surface* s;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0;
    for (char c : chars) {
        char str[2] = {c, 0};
        // The space has nothing to draw, so it gets no surface and a width of 0 but still has an
        // advance in the second pass.
        SDL_Surface* g =
            c == ' ' ? nullptr : TTF_RenderUTF8_Blended(font, str, {255, 255, 255, 255});
        int w = g ? g->w : 0;
        // Starts a new row when the glyph and its padding do not fit: at x 960 a glyph 70 wide
        // would reach 1032, past 1024. The padding keeps neighbours from bleeding into each other
        // when the texture is filtered.
        if (x + w + pad > atlasW) x = 0, y += lineSkip + pad;
        placed.push_back({c, g, x, y});
        x += w + pad;
        // The bottom of the current row, so after the last character it is the height needed.
        atlasH = y + lineSkip;
    }
    SDL_Surface* atlas =
        SDL_CreateRGBSurfaceWithFormat(0, atlasW, atlasH, 32, SDL_PIXELFORMAT_ARGB8888);
    // Clears to fully transparent, so the gaps between glyphs stay empty.
    SDL_FillRect(atlas, nullptr, 0);
    nlohmann::json glyphs = nlohmann::json::array();
    for (const Placed& p : placed) {
        int adv = 0;
        // The advance comes from the font because the width of the drawn picture may differ from
        // the distance to the next letter.
        TTF_GlyphMetrics32(font, static_cast<Uint32>(p.c), nullptr, nullptr, nullptr, nullptr,
                           &adv);
        // SDL_ttf renders each glyph at the font's full height with the letter already on its
        // baseline, so no vertical offset is needed.
        nlohmann::json g = {{"id", static_cast<int>(p.c)},
                            {"x", p.x},
                            {"y", p.y},
                            {"xoffset", 0},
                            {"yoffset", 0},
                            {"xadvance", adv},
                            {"width", p.s ? p.s->w : 0},
                            {"height", p.s ? p.s->h : 0},
                            {"letter", std::string(1, p.c)}};
        glyphs.push_back(g);
        if (p.s) {
            // Copies colour and alpha unchanged. Blending onto the empty atlas would multiply the
            // colour by alpha and leave dark fringes round the letters.
            SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{p.x, p.y, p.s->w, p.s->h};
            SDL_BlitSurface(p.s, nullptr, atlas, &dst);
            SDL_FreeSurface(p.s);
        }
    }
    nlohmann::json d = {{"info", {{"face", fontName}, {"size", pixelSize}}},
                        {"common",
                         {{"lineHeight", lineSkip},
                          {"base", TTF_FontAscent(font)},
                          {"scaleW", atlasW},
                          {"scaleH", atlasH}}},
                        {"chars", glyphs}};
    TexturePtr tex = display.textures().fromSurface(atlas, 1);
    SDL_FreeSurface(atlas);
    return Charset::fromJson(d, tex);
}

void SampleScene::create(const Params&) {
    Display& d = app().display();
    m_widgets = std::make_unique<Widgets>(Widgets::contextOf(app()));

    // The studio backdrop fills the whole visible screen, not only the content area.
    auto bg = d.newRect(&view(), Display::contentCenterX, Display::contentCenterY,
                        d.actualContentWidth(), d.actualContentHeight());
    // willEnter() finds the backdrop by this name when the window is resized, so the two must
    // match.
    bg->name = "background";
    bg->setFillColor(Color::rgb255(18, 16, 52));
    auto panel = d.newRoundedRect(&view(), 160, 240, 300, 440, 18);
    panel->setFillColor(Color::rgb255(46, 26, 92, 200));
    panel->strokeWidth = 2;
    panel->strokeColor = Color::rgb255(255, 60, 200, 160);

    m_glow = d.newRect(&view(), 160, 88, 220, 3);
    m_glow->setFillColor(Color::rgb255(0, 230, 255));
    m_glow->blendMode = BlendMode::Add;

    // The title in a bitmap font drawn from Orbitron at start.
    if (auto cs = makeCharsetFromFont(d, "Orbitron-Black", 100)) {
        // The glyphs are drawn at 100 pixels and shown at 0.42 of that, a nominal size of 42,
        // which leaves detail in hand for screens with more pixels.
        cs->setScale(0.42f);
        m_charsets.add("sample", cs);
    }
    m_title = BitmapText::create(m_charsets, "sample", {.text = "QUIVERA", .x = 160, .y = 58});
    m_title->name = "title";
    view().insert(m_title);

    auto sub = d.newEmbossedText(&view(), {.text = "IL MOTORE IN PROVA",
                                           .x = 160,
                                           .y = 104,
                                           .font = "Orbitron-Bold",
                                           .fontSize = 12});
    sub->setFillColor(Color::rgb255(255, 214, 250));
    sub->setEmbossColor({1, 1, 1, 0.35f}, {0, 0, 0, 0.6f});

    SDL_Surface* disc = discSurface(64);
    m_ballTexture = d.textures().fromSurface(disc, 2);
    SDL_FreeSurface(disc);
    SDL_Surface* tile = tileSurface(128);
    m_tileTexture = d.textures().fromSurface(tile, 2);
    SDL_FreeSurface(tile);

    // The strip needs the widgets and the tile texture, and the box drops its first balls with the
    // ball texture, so these calls come after all of them.
    buildStrip();
    buildButton();
    buildBox();
}

void SampleScene::buildStrip() {
    Display& d = app().display();
    auto strip = m_widgets->newScrollView({.id = "strip",
                                           .left = 20,
                                           .top = 124,
                                           .width = 280,
                                           .height = 80,
                                           .verticalScrollDisabled = true,
                                           .hideBackground = true},
                                          &view());
    const Color tints[] = {Color::rgb255(255, 80, 190), Color::rgb255(0, 220, 255),
                           Color::rgb255(255, 200, 60), Color::rgb255(140, 255, 120),
                           Color::rgb255(180, 120, 255)};
    for (int i = 0; i < 10; ++i) {
        auto img = std::make_shared<Image>(m_tileTexture, 64.f, 64.f);
        // Tiles 64 wide stand 72 apart, which leaves gaps of 8. The first spans 8 to 72 and the
        // tenth ends at 720, far beyond the 280 visible, so the strip has something to scroll.
        img->x = 40 + i * 72.f;
        img->y = 40;
        // Five tints serve ten tiles, so the sixth has the colour of the first.
        img->fillColor = tints[i % 5];
        img->name = "tile" + std::to_string(i + 1);
        strip->add(img);
        auto n = std::make_shared<Text>(d.fonts(), TextOptions{.text = std::to_string(i + 1),
                                                               .x = img->x,
                                                               .y = 40,
                                                               .font = "Orbitron-Black",
                                                               .fontSize = 22});
        n->setFillColor(Color::rgb255(30, 20, 70));
        strip->add(n);
    }
}

void SampleScene::buildButton() {
    Display& d = app().display();
    m_button = d.newGroup(&view());
    m_button->name = "button";
    // The face and label sit at the group's origin, so scaling the group makes both grow about the
    // button's centre. The counter belongs to the view and keeps its size.
    m_button->x = 160, m_button->y = 238;
    auto face = d.newRoundedRect(m_button.get(), 0, 0, 180, 44, 22);
    face->setFillColor(Color::rgb255(240, 40, 150));
    face->strokeWidth = 2;
    face->setStrokeColor(1, 1, 1, 0.9f);
    auto label = d.newEmbossedText(m_button.get(),
                                   {.text = "PROSEGUI", .font = "Orbitron-Black", .fontSize = 18});
    m_counter = d.newText(
        &view(),
        {.text = "TOCCHI: 0", .x = 160, .y = 275, .font = "Orbitron-Medium", .fontSize = 11});
    m_counter->name = "counter";
    m_button->onTouch = [this, face](const TouchEvent& e) {
        Stage* stage = m_button->stage();
        if (e.phase == TouchPhase::Began) {
            if (stage) stage->setFocus(m_button.get());
            face->setFillColor(Color::rgb255(255, 120, 200));
        } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            face->setFillColor(Color::rgb255(240, 40, 150));
            // A release away from the button, or a cancelled touch, restores the colour but does
            // not count as a tap.
            if (e.phase == TouchPhase::Ended && m_button->containsContentPoint(e.x, e.y)) {
                ++m_taps;
                m_counter->setText("TOCCHI: " + std::to_string(m_taps));
                // Grows in 90 ms, then the completion callback starts the 260 ms return. Both aim
                // at absolute scales instead of adding to the present one, so quick taps do not
                // make the button larger and larger.
                transition::to(tweens(), m_button,
                               {.time = 90,
                                .transition = Easing::OutQuad,
                                .xScale = 1.12f,
                                .yScale = 1.12f,
                                .onComplete = [this] {
                                    transition::to(tweens(), m_button,
                                                   {.time = 260,
                                                    .transition = Easing::OutBack,
                                                    .xScale = 1.f,
                                                    .yScale = 1.f});
                                }});
                // Varies the place from tap to tap: the first falls at 137, the fourth at 128. The
                // remainder keeps x between 100 and 219, well inside the walls, and y 300 is just
                // above the box's open top at 305.
                dropBall(100 + (m_taps * 37) % 120, 300);
            }
        }
        return true;
    };
}

void SampleScene::buildBox() {
    Display& d = app().display();
    auto box = d.newRoundedRect(&view(), 160, 380, 260, 150, 10);
    box->setFillColor(0, 0, 0, 0.35f);
    box->strokeWidth = 1.5f;
    box->setStrokeColor(0, 0.9f, 1, 0.8f);
    m_world = std::make_unique<PhysicsWorld>(app().frameClock());
    m_world->setGravity(0, 9.8f);
    // The inside of the box: floor and walls.
    m_world->addEdge(30, 455, 290, 455);
    // The segments follow the drawn box: centred at (160, 380) and 260 by 150 in size, it spans 30
    // to 290 across and 305 to 455 down. There is no lid, so balls can fall in from above.
    m_world->addEdge(30, 305, 30, 455);
    m_world->addEdge(290, 305, 290, 455);
    // Start heights cycle through 320, 308 and 296, so that the balls do not land in one even row.
    for (int i = 0; i < BALLS; ++i) dropBall(60 + i * 28.f, 320 - (i % 3) * 12.f);
}

// Needs m_world and m_ballTexture to exist. The view owns the ball, while the physics world refers
// to it weakly and drops its body at the next step after it leaves the view.
void SampleScene::dropBall(float x, float y) {
    const Color tints[] = {Color::rgb255(255, 70, 180), Color::rgb255(0, 220, 255),
                           Color::rgb255(255, 210, 80), Color::rgb255(150, 255, 140)};
    auto ball = std::make_shared<Image>(m_ballTexture, 24.f, 24.f);
    ball->x = x, ball->y = y;
    // The count runs on from the first balls to those dropped by taps, so the four tints keep
    // their rotation.
    ball->fillColor = tints[m_ballsDropped % 4];
    ball->name = "ball";
    view().insert(ball);
    // The radius of 12 is half the picture's 24, so balls touch where they are seen to touch.
    m_world->addCircle(ball, 12, {.density = 1, .friction = 0.4f, .bounce = 0.45f});
    ++m_ballsDropped;
}

void SampleScene::willEnter(const Params&) {
    // Letters drop in one after another; the neon line breathes for as long as the scene shows.
    animateIn(
        app().tweens(), *m_title,
        {.delayMs = 150, .perCharMs = 70, .timeMs = 420, .easing = Easing::OutBounce, .dy = -60});
    breathe(true);
    // The backdrop follows the visible area when the window changes shape.
    listen<ResizeEvent>([this](const ResizeEvent&) {
        Display& d = app().display();
        // Looked up anew on each resize, and simply skipped if the backdrop is not there.
        if (auto* bg = view().find("background"))
            bg->setSize(d.actualContentWidth(), d.actualContentHeight());
    });
    // The world's clock starts here, so time between building the scene and entering it does not
    // move the balls.
    m_world->start();
    frames().add([this](const FrameEvent&) { m_world->update(); });
}

// Each tween's completion starts the next one the other way, between alpha 0.25 and 1, for a full
// cycle of 1800 ms. The chain has no end of its own: it stops when a tween is cancelled or the
// line is freed, as onComplete then does not start another.
void SampleScene::breathe(bool dim) {
    transition::to(tweens(), m_glow,
                   {.time = 900,
                    .transition = Easing::InOutQuad,
                    .alpha = dim ? 0.25f : 1.f,
                    .onComplete = [this, dim] { breathe(!dim); }});
}

void SampleScene::exit() {
    // Bodies keep their places and velocities, and a later willEnter() carries on from them
    // without simulating the time away.
    m_world->pause();
}

void SampleScene::destroy() {
    // Releases every body with the world. The ball images are not owned by it and go with the
    // view.
    m_world.reset();
    m_widgets.reset();
}

}  // namespace engine::samples
