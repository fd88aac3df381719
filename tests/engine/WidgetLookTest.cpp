// One screen of controls and a bitmap text, drawn on the software renderer and saved for people
// to look at; a few pixels check that the alert's veil and panel lie above everything.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/testing/Harness.h"
#include "engine/text/BitmapText.h"
#include "engine/widget/Widgets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Uses the build directory named by the environment, or the system's temporary directory if the
// variable is unset, and creates the screenshots folder when it is missing. The files stay there
// after the test.
fs::path outputDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    fs::path dir = fs::path(build ? build : fs::temp_directory_path().string()) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

// A two-glyph font: "A" a filled block, "B" a frame, enough to see placement and tint.
fs::path writeFixtureFont(const fs::path& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    // Starts from a fully transparent sheet, so nothing outside the glyphs gets drawn.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect a{0, 0, 10, 12};
    SDL_FillRect(s, &a, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect b{12, 0, 8, 12};
    SDL_FillRect(s, &b, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    SDL_Rect hole{14, 2, 4, 8};
    // SDL_FillRect writes pixels without blending, so filling with alpha 0 really cuts a hole. It
    // leaves a border 2 pixels wide around "B".
    SDL_FillRect(s, &hole, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    IMG_SavePNG(s, (dir / "look_font.png").string().c_str());
    SDL_FreeSurface(s);
    // The rectangles here must match the ones painted above. For both letters yoffset 3 plus
    // height 12 equals the base, 15, so they stand on the baseline. The stream is a temporary, so
    // the file is flushed and closed at the end of this statement, before anyone loads it.
    std::ofstream(dir / "look_font.json") << R"({
      "info": {"file": "look_font.png"},
      "common": {"lineHeight": 20, "base": 15, "scaleW": 64, "scaleH": 32},
      "chars": [
        {"id": 32, "x": 0, "y": 0, "width": 0, "height": 0, "xoffset": 0, "yoffset": 0, "xadvance": 6},
        {"id": 65, "x": 0, "y": 0, "width": 10, "height": 12, "xoffset": 1, "yoffset": 3, "xadvance": 12},
        {"id": 66, "x": 12, "y": 0, "width": 8, "height": 12, "xoffset": 0, "yoffset": 3, "xadvance": 10}
      ]})";
    return dir / "look_font.json";
}

SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    // Converting to a 32-bit format first makes it valid to index the pixels as Uint32. The pitch
    // is in bytes, hence the division by 4. The copy is freed here, while s stays with the caller;
    // x and y must lie inside the image.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Uint32 v = static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(v, rgba->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(rgba);
    return c;
}

}  // namespace

TEST(WidgetLook, ControlsAndBitmapTextDrawAndTheAlertCoversThem) {
    engine::testing::Harness h;
    Widgets widgets(Widgets::contextOf(h.app()));
    Display& d = h.display();
    auto bg = d.newRect(nullptr, 160, 240, 320, 480);
    bg->setFillColor(0.08f, 0.06f, 0.25f);

    fs::path dir = outputDir();
    // The font writer runs while the arguments are evaluated, so both the JSON and the PNG exist
    // before load opens them.
    auto charset = Charset::load(d.textures(), writeFixtureFont(dir).string(),
                                 (dir / "look_font.png").string());
    ASSERT_TRUE(charset);
    BitmapTextOptions bo;
    bo.text = "ABBA AB";
    bo.x = 160;
    bo.y = 40;
    bo.scale = 2;
    bo.letterSpacing = 2;
    bo.color = {1, 0.85f, 0.2f, 1};
    auto title = std::make_shared<BitmapText>(charset, bo);
    h.stage().insert(title);

    TableViewOptions to;
    to.top = 80;
    to.height = 200;
    to.left = 20;
    to.width = 280;
    to.onRowRender = [&](const RowRenderEvent& e) {
        TextOptions t;
        t.text = "Riga " + std::to_string(e.row.index);
        t.fontSize = 16;
        t.x = 16;
        t.y = e.row.rowHeight / 2;
        // The row is the label's parent, so x and y are measured inside the row: 16 from its left
        // and 25 down, the middle of a 50-unit row.
        auto label = d.newText(&e.row, t);
        label->anchorX = 0;
        label->setFillColor(0.1f, 0.1f, 0.3f);
    };
    auto table = widgets.newTableView(to);
    // Five rows of 50 need 250 units in a table 200 high, so the content is taller than its view.
    for (int i = 0; i < 5; ++i) {
        RowOptions r;
        r.rowHeight = 50;
        table->insertRow(r);
    }

    // Shares its centre with the text field below and is slightly larger, 200 x 40 against 190 x
    // 36, which leaves an outline visible around it.
    auto frame = d.newRoundedRect(nullptr, 160, 330, 200, 40, 4);
    frame->strokeWidth = 2;
    frame->setStrokeColor(0, 0.3f, 0.9f);
    TextFieldOptions fo;
    fo.x = 160;
    fo.y = 330;
    fo.width = 190;
    fo.height = 36;
    fo.fontSize = 20;
    fo.placeholder = "Il tuo nome";
    widgets.newTextField(fo);

    // Without a sheet the switches draw their own boxes, and one of each state appears side by
    // side.
    for (bool on : {false, true}) {
        SwitchOptions so;
        so.left = on ? 150 : 110;
        so.top = 370;
        so.initialSwitchState = on;
        widgets.newSwitch(so);
    }

    // Created after the other controls and left open, so that the first picture shows it over
    // them.
    auto alert = widgets.showAlert("Coming Soon!", "Questo gioco non è ancora disponibile.",
                                   {"Annulla", "OK"}, [](const AlertEvent&) {});
    h.advance(100);
    fs::path shot = dir / "engine-widgets.png";
    ASSERT_TRUE(h.screenshot(shot));

    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(png);
    // The stage is 320 units wide, so the picture has two pixels per unit, and the positions below
    // are in pixels: (80, 370) is stage point (40, 185).
    EXPECT_EQ(png->w, 640);
    SDL_Color corner = pixelAt(png, 4, 4);
    SDL_Color panel = pixelAt(png, 80, 370);  // inside the panel, clear of its text
    SDL_Color rows = pixelAt(png, 600, 300);  // the table's white, under the veil
    // The bare background has blue 0.25 * 255, about 64. The limit is about 48, so the veil has to
    // take away at least a quarter.
    EXPECT_LT(corner.b, 0.25 * 255 * 0.75) << "the veil darkens the background";
    EXPECT_GT(panel.r, 230) << "the alert's panel is light";
    EXPECT_LT(rows.r, 200) << "rows are dimmed by the veil";
    SDL_FreeSurface(png);
    cancelAlert(alert);
    // Saves the same screen again once the alert is cancelled, for comparing the controls with and
    // without the veil.
    ASSERT_TRUE(h.screenshot(dir / "engine-widgets-no-alert.png"));
}
