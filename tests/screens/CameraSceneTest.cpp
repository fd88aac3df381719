// The camera: backdrops and phrases that cycle and last the whole run, the controls shown and
// hidden by a touch, the card saved without the controls or the flash, the photo library and the
// mail composer asked, and what the player is told when they fail.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "e2e/Journeys.h"
#include "engine/core/Clock.h"
#include "engine/core/Timers.h"
#include "engine/scene/SceneManager.h"
#include "screens/CameraScene.h"
#include "support/GameHarness.h"

namespace quivera::testing {
namespace {

namespace fs = std::filesystem;

// A standing figure in one flat colour, the size the avatar model writes.
void writeFlatFigure(const fs::path& file, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 205, 333, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

struct Pixel {
    int r = 0, g = 0, b = 0;
};

// The picture's pixel under a content point (the harness draws two pixels a point).
class Picture {
public:
    // A file that cannot be read leaves the surface null. Check ok() before calling at(), which
    // uses the surface without a test, while width() and height() then give 0.
    explicit Picture(const fs::path& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (raw) {
            m_s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (m_s) SDL_FreeSurface(m_s);
    }
    bool ok() const { return m_s != nullptr; }
    int width() const { return m_s ? m_s->w : 0; }
    int height() const { return m_s ? m_s->h : 0; }
    // x, y in points from the picture's top-left corner.
    Pixel at(float x, float y, float scale) const {
        // Points times scale, cut to a whole pixel: 20.4 points at scale 2 is pixel 40. A point
        // outside the picture reads the nearest edge pixel.
        const int px = std::clamp(int(x * scale), 0, m_s->w - 1);
        const int py = std::clamp(int(y * scale), 0, m_s->h - 1);
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<Uint32*>(m_s->pixels)[py * (m_s->pitch / 4) + px], m_s->format, &r,
                    &g, &b, &a);
        return {r, g, b};
    }

private:
    SDL_Surface* m_s = nullptr;
};

// The tolerance holds for each channel on its own: (20, 200, 60) matches (26, 194, 60), but a
// difference of 7 in one channel is enough to fail.
bool near(Pixel a, Pixel b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
           ")";
}

// Each test gets a game with a started edition and a flat green figure as the player's picture, so
// the figure can be recognised by colour in the saved card.
class CameraSceneTest : public ::testing::Test {
protected:
    explicit CameraSceneTest(GameHarnessOptions o = {}) : g(std::move(o)) {
        startEdition(game(), "Giulia", "F");
        // Written after the edition has started and before the camera opens, so this is the
        // picture the screen finds.
        writeFlatFigure(docs() / "avatar.png", 20, 200, 60);
    }
    Game& game() { return g.game(); }
    fs::path docs() { return game().device().documentsDirectory(); }
    // Goes to the camera through the navigator and waits until it has settled. The reference is
    // good only until the scene is purged; after that, call open() again.
    CameraScene& open() {
        game().navigator().go(SceneId::Camera);
        g.settle();
        auto* s = dynamic_cast<CameraScene*>(game().scenes().getScene("CameraScene"));
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // A point of the backdrop clear of the figure and the controls.
    void touchBackdrop() { g.tap(20, 200); }

    GameHarness g;
};

TEST_F(CameraSceneTest, SfondiCyclesTheFiveBackdropsWithThePodiumOnlyInTheStudio) {
    CameraScene& cam = open();
    EXPECT_EQ(cam.backdrop(), 1);
    ASSERT_NE(cam.podium(), nullptr);
    EXPECT_TRUE(cam.podium()->isVisible);
    // Starting from 1, the fifth tap wraps round to the first backdrop, and the podium has to come
    // back with it.
    for (int expected : {2, 3, 4, 5, 1}) {
        tapNamed(g, "backdropsButton");
        SCOPED_TRACE(expected);
        EXPECT_EQ(cam.backdrop(), expected);
        EXPECT_EQ(cam.podium()->isVisible, expected == 1);
        // Exactly one backdrop, at the back of the card.
        EXPECT_EQ(g.harness().findAll("backdrop").size(), 1u);
        // A new backdrop has to go in at the first place; added at the end, it would cover the
        // figure.
        EXPECT_EQ(cam.card()->child(1), cam.backdropObject());
    }
}

TEST_F(CameraSceneTest, FrasiCyclesTheFourteenPhrasesToTheEmptyOneAndBack) {
    CameraScene& cam = open();
    EXPECT_EQ(cam.phraseLabel()->text(), "In finale ci sono anch'io!");
    // Thirteen taps lead from phrase 1 to phrase 14, the empty one, and one more wraps back to the
    // first.
    for (int i = 0; i < 13; ++i) tapNamed(g, "phrasesButton");
    EXPECT_EQ(cam.phrase(), 14);
    EXPECT_EQ(cam.phraseLabel()->text(), "");
    tapNamed(g, "phrasesButton");
    EXPECT_EQ(cam.phraseLabel()->text(), "In finale ci sono anch'io!");
}

TEST_F(CameraSceneTest, ChoicesLastTheRunAndARebuiltScreenMovesToTheNextBackdrop) {
    open();
    // One tap moves the backdrop from 1 to 2, and the two below move the phrase from 1 to 3.
    tapNamed(g, "backdropsButton");
    tapNamed(g, "phrasesButton");
    tapNamed(g, "phrasesButton");
    tapNamed(g, "backButton");
    g.settle();
    ASSERT_TRUE(game().navigator().isCurrent(SceneId::Main));

    CameraScene* cam = &open();
    // Coming back without a purge finds the same choices: a visit alone does not move the backdrop
    // on.
    EXPECT_EQ(cam->backdrop(), 2);
    EXPECT_EQ(cam->phraseLabel()->text(), "Sono una bomba sexy!");

    // A new edition purges every scene: the next build shows the new player and one backdrop on.
    game().navigator().go(SceneId::Main);
    g.settle();
    // Done from the main screen, when the camera is no longer current. The old scene pointer must
    // not be used after this, which is why cam is fetched again below.
    game().scenes().purgeScene("CameraScene");
    startEdition(game(), "Marco", "M");
    cam = &open();
    // The rebuild moves the backdrop from 2 to 3 but leaves the phrase where it was.
    EXPECT_EQ(cam->backdrop(), 3);
    EXPECT_EQ(cam->phraseLabel()->text(), "Sono una bomba sexy!");
    EXPECT_EQ(cam->nameLabel()->text(), "Marco");
    // Counts visits and not builds: the second visit found the scene still there.
    EXPECT_EQ(g.analytics().count("cardOpened"), 3);
}

TEST_F(CameraSceneTest, ATouchOnTheBackdropHidesAndShowsTheControlsButNotWhileTheyMove) {
    CameraScene& cam = open();
    const float barY = cam.bar()->y;
    touchBackdrop();
    EXPECT_TRUE(cam.controlsMoving());
    // Only 50 ms in, the controls are still moving. If the second touch counted, it would turn
    // them back and they would not end up hidden.
    g.advance(50);
    touchBackdrop();  // during the fade: no effect
    g.advance(200);
    EXPECT_FALSE(cam.controlsMoving());
    EXPECT_FALSE(cam.controlsShown());
    EXPECT_FALSE(cam.controls()->isVisible);
    // The bar slides as well as fades, so its position is checked both here and after it returns.
    EXPECT_FLOAT_EQ(cam.bar()->y, barY + CameraScene::SLIDE_DY);
    // Hidden controls take no touch: the side buttons do nothing there.
    const engine::Bounds side = g.find("backdropsButton")->contentBounds();
    g.tap((side.xMin + side.xMax) / 2, (side.yMin + side.yMax) / 2);
    EXPECT_EQ(cam.backdrop(), 1);

    touchBackdrop();
    g.advance(200);
    EXPECT_TRUE(cam.controlsShown());
    EXPECT_TRUE(cam.controls()->isVisible);
    EXPECT_FLOAT_EQ(cam.controls()->alpha, 1);
    EXPECT_FLOAT_EQ(cam.bar()->y, barY);
}

TEST_F(CameraSceneTest, OpenedFromAHousematesCardItStillShowsThePlayer) {
    // The housemate differs from the player in name and gender, so a camera that took its figure
    // from the open card would show up in the checks below.
    RankedGuest mate;
    mate.entry.name = "Sara";
    mate.entry.gender = "F";
    mate.order = 1;
    game().navigator().go(CharacterArgs{.team = {mate}, .index = 1});
    g.settle();
    tapNamed(g, "cameraButton");
    g.settle();
    auto* cam = dynamic_cast<CameraScene*>(game().scenes().getScene("CameraScene"));
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(game().navigator().isCurrent(SceneId::Camera));
    EXPECT_EQ(cam->figureFile(), (docs() / "avatar.png").string());
    EXPECT_EQ(cam->nameLabel()->text(), "Giulia");
}

// The card as saved, next to the screen once the controls and the flash have gone.
TEST_F(CameraSceneTest, TheSavedCardHoldsTheFigureButNeitherTheControlsNorTheFlash) {
    CameraScene& cam = open();
    // Where the controls stand while they are shown.
    const engine::Display& d = game().display();
    // Bounds are in content coordinates, while a picture starts at the visible screen's corner.
    // With an origin of -20, content x 0 lies 20 points into the picture.
    const float left = d.screenOriginX(), top = d.screenOriginY();
    auto pointOf = [&](const std::string& name, float dx = 0, float dy = 0) {
        engine::Bounds b = g.find(name)->contentBounds();
        return std::pair{(b.xMin + b.xMax) / 2 - left + dx, (b.yMin + b.yMax) / 2 - top + dy};
    };
    struct Spot {
        const char* what;
        std::pair<float, float> at;
    };
    // Measured before the save button is tapped, because the controls slide away and their bounds
    // move with them. The bar's spot is shifted 80 points left of its centre to fall between two
    // buttons.
    const Spot controlSpots[] = {
        {"the bar between its buttons", pointOf("barStrip", -120 + 40, 0)},
        {"the save button", pointOf("saveButton")},
        {"the backdrops button", pointOf("backdropsButton")},
        {"the phrases button", pointOf("phrasesButton")},
    };
    const fs::path withControls = docs() / "with-controls.png";
    ASSERT_TRUE(g.harness().screenshot(withControls));
    tapNamed(g, "saveButton");
    // By now the flash is over and the alert is up. The controls stay hidden until the alert is
    // answered, so the next screenshot shows the bare card.
    g.settle();
    ASSERT_TRUE(g.alert().isShowing());
    const fs::path bare = docs() / "bare.png";
    ASSERT_TRUE(g.harness().screenshot(bare));

    ASSERT_EQ(g.photos().added.size(), 1u);
    const fs::path card = g.photos().added[0];
    // The photo library gets a file from the temporary folder; the mail test below expects the one
    // in the documents folder.
    EXPECT_EQ(card, game().device().temporaryDirectory() / "qvcard.png");
    Picture saved(card), screen(bare), controls(withControls);
    ASSERT_TRUE(saved.ok() && screen.ok() && controls.ok());
    // Full pixel size: the visible screen at two pixels a point.
    EXPECT_EQ(saved.width(), int(d.actualContentWidth() * 2));
    EXPECT_EQ(saved.height(), int(d.actualContentHeight() * 2));

    // Each spot is checked both ways: the saved card must match the bare screen and differ from
    // the screen with controls. Without the second check, a spot that missed the controls would
    // pass for nothing.
    for (const Spot& s : controlSpots) {
        SCOPED_TRACE(s.what);
        const Pixel p = saved.at(s.at.first, s.at.second, 2);
        EXPECT_TRUE(near(p, screen.at(s.at.first, s.at.second, 2)))
            << describe(p) << " vs the bare screen "
            << describe(screen.at(s.at.first, s.at.second, 2));
        // The spot is one the controls really cover.
        EXPECT_FALSE(near(controls.at(s.at.first, s.at.second, 2), p));
    }
    const auto figure = pointOf("figure");
    // The same colour the fixture gave to avatar.png.
    EXPECT_TRUE(near(saved.at(figure.first, figure.second, 2), {20, 200, 60}))
        << describe(saved.at(figure.first, figure.second, 2));
    (void)cam;
}

TEST_F(CameraSceneTest, SaveFlashesTellsTheOutcomeAndGivesTheControlsBack) {
    struct Case {
        bool libraryFails;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {false, "Fatto!", "La cartolina è ora nella tua galleria di foto."},
        {true, "Attenzione", "Non è stato possibile salvare la cartolina."},
    };
    // Both cases use the same scene in the same run, so the second also needs the first to have
    // given the controls back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CameraScene& cam = open();
        g.photos().fail = c.libraryFails;
        // Drops the alert of the case before, so back() can only be this one's.
        g.alert().shown.clear();
        tapNamed(g, "saveButton");
        EXPECT_TRUE(cam.flash()->isVisible);
        g.advance(300);
        EXPECT_FALSE(cam.flash()->isVisible);
        // Alpha is back at full once the flash is hidden, ready for the next save.
        EXPECT_FLOAT_EQ(cam.flash()->alpha, 1);
        EXPECT_FALSE(cam.controlsShown());
        EXPECT_FALSE(g.alert().isShowing());  // not before half a second
        // 600 ms after the tap in all, past the half second.
        g.advance(300);
        ASSERT_TRUE(g.alert().isShowing());
        EXPECT_EQ(g.alert().shown.back().title, c.title);
        EXPECT_EQ(g.alert().shown.back().message, c.message);
        EXPECT_EQ(g.alert().shown.back().buttons, std::vector<std::string>{"Ok"});
        g.alert().press("Ok");
        // Leaves time for the controls to slide back after the button is pressed.
        g.advance(200);
        EXPECT_TRUE(cam.controlsShown());
        EXPECT_TRUE(cam.controls()->isVisible);
    }
    // The failed save is counted too, so the event records attempts and not saved cards.
    EXPECT_EQ(g.analytics().count("cardSavedToGallery"), 2);
}

TEST_F(CameraSceneTest, MailAsksTheComposerWithTheSubjectAndTheCardAttached) {
    open();
    tapNamed(g, "mailButton");
    EXPECT_TRUE(g.mail().requests.empty());  // after half a second
    g.advance(600);
    ASSERT_EQ(g.mail().requests.size(), 1u);
    EXPECT_EQ(g.mail().requests[0].subject, "La Cartolina del QV");
    ASSERT_EQ(g.mail().requests[0].attachments.size(), 1u);
    const fs::path attached = g.mail().requests[0].attachments[0];
    EXPECT_EQ(attached, docs() / "qvcard.png");
    // A size check only, to catch an empty or cut-off picture.
    EXPECT_GT(fs::file_size(attached), 1000u);
    EXPECT_FALSE(g.alert().isShowing());
    EXPECT_EQ(g.analytics().count("cardSentByEmail"), 1);

    g.mail().fail = true;
    tapNamed(g, "mailButton");
    g.advance(600);
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().message, CameraScene::MAIL_FAILED_MESSAGE);
    g.alert().press("Ok");
    tapNamed(g, "mailButton");  // the screen takes the next request
    g.advance(600);
    EXPECT_EQ(g.mail().requests.size(), 3u);
}

// The desktop photo library on a pictures folder that cannot hold the Quivera folder.
class CameraUnwritablePictures : public CameraSceneTest {
protected:
    // Static because it runs as an argument to the base constructor, before this object exists;
    // the blocker path is static for the same reason. A plain file in the folder's place makes
    // creating a subfolder fail whatever rights the user has.
    static GameHarnessOptions options() {
        GameHarnessOptions o;
        blocker = fs::temp_directory_path() / ("quivera-pictures-" + std::to_string(getpid()));
        // The stream is a temporary and closes at the end of the statement, so the file is in
        // place before the harness starts.
        std::ofstream(blocker) << "a file where the folder should be";
        o.picturesDir = blocker;
        return o;
    }
    CameraUnwritablePictures() : CameraSceneTest(options()) {}
    ~CameraUnwritablePictures() override { fs::remove(blocker); }
    static inline fs::path blocker;
};

TEST_F(CameraUnwritablePictures, SavingShowsTheFailureInsteadOfFatto) {
    CameraScene& cam = open();
    tapNamed(g, "saveButton");
    g.advance(700);
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().message, "Non è stato possibile salvare la cartolina.");
    EXPECT_NE(g.alert().shown.back().title, "Fatto!");
    g.alert().press("Ok");
    g.advance(200);
    EXPECT_TRUE(cam.controlsShown());
}

TEST(DesktopPhotoLibrary, CopiesIntoQuiveraNeverOverAnEarlierCard) {
    const fs::path root =
        fs::temp_directory_path() / ("quivera-photos-" + std::to_string(getpid()));
    // Process numbers come round again, so an earlier run may have left this folder behind.
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path card = root / "card.png";
    int64_t now = 1767225600;
    // The clock stands still, so all three cards ask for a name in the same second and only the
    // running number can tell them apart.
    DesktopPhotoLibrary library(root / "Pictures", [&] { return now; });
    for (const char* content : {"first", "second", "third"}) {
        // The same source file is overwritten each time, so the earlier cards keep their text only
        // if they were really copied.
        std::ofstream(card, std::ios::trunc) << content;
        ASSERT_TRUE(library.addPicture(card));
    }
    const fs::path dir = root / "Pictures" / "Quivera";
    auto read = [](const fs::path& f) {
        std::ifstream in(f);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(dir / DesktopPhotoLibrary::pictureName(now, 1)), "first");
    EXPECT_EQ(read(dir / DesktopPhotoLibrary::pictureName(now, 2)), "second");
    EXPECT_EQ(read(dir / DesktopPhotoLibrary::pictureName(now, 3)), "third");
    EXPECT_TRUE(DesktopPhotoLibrary::pictureName(now, 2).ends_with("-2.png"));
    // A picture that is not there is not reported as added.
    EXPECT_FALSE(library.addPicture(root / "missing.png"));
    fs::remove_all(root);
}

TEST(DesktopPhotoLibrary, PicturesFolderFollowsTheUsersSettings) {
    const fs::path root = fs::temp_directory_path() / ("quivera-xdg-" + std::to_string(getpid()));
    fs::create_directories(root / "config");
    // The entry holds $HOME unexpanded, as the desktop's own tool writes it, so the lookup has to
    // put in the home folder itself.
    std::ofstream(root / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                      << "XDG_PICTURES_DIR=\"$HOME/Immagini\"\n";
    struct Env {
        const char* name;
        std::string saved;
        bool had;
    };
    Env envs[] = {
        {"HOME", "", false}, {"XDG_CONFIG_HOME", "", false}, {"XDG_PICTURES_DIR", "", false}};
    // The values are copied into strings because setenv may invalidate the pointer from getenv.
    // The had flag keeps an unset variable apart from an empty one, so the end of the test can
    // restore either.
    for (Env& e : envs)
        if (const char* v = std::getenv(e.name)) e.saved = v, e.had = true;
    setenv("HOME", "/home/giulia", 1);
    // A value from the session running the tests must not answer in place of the file.
    unsetenv("XDG_PICTURES_DIR");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    EXPECT_EQ(DesktopPhotoLibrary::picturesFolder(), fs::path("/home/giulia/Immagini"));
    // This folder does not exist, so there is no settings file and the answer falls back to
    // Pictures under the home folder.
    setenv("XDG_CONFIG_HOME", (root / "none").c_str(), 1);
    EXPECT_EQ(DesktopPhotoLibrary::picturesFolder(), fs::path("/home/giulia/Pictures"));
    for (Env& e : envs)
        if (e.had)
            setenv(e.name, e.saved.c_str(), 1);
        else
            unsetenv(e.name);
    fs::remove_all(root);
}

TEST(DesktopMailComposer, EachValueIsOneArgumentOfItsOwn) {
    // The path holds spaces, a semicolon and $(x). It must come out as one element exactly as it
    // went in, with no quotes added, because no shell will read it.
    const auto args = DesktopMailComposer::arguments("La Cartolina del QV",
                                                     {"/tmp/a folder; rm -rf ~/$(x)/qvcard.png"});
    const std::vector<std::string> expected = {"xdg-email", "--subject", "La Cartolina del QV",
                                               "--attach",
                                               "/tmp/a folder; rm -rf ~/$(x)/qvcard.png"};
    EXPECT_EQ(args, expected);
}

// The real xdg-email path, with stand-ins for the program on PATH: one that records its
// arguments, one that finds no mail program, and none at all.
TEST(DesktopMailComposer, StartsTheProgramWithoutAShellAndReportsWhenItCannot) {
    const fs::path bin =
        fs::temp_directory_path() / ("quivera-mailbin-" + std::to_string(getpid()));
    fs::remove_all(bin);
    fs::create_directories(bin);
    const fs::path record = bin / "args.txt";
    const char* oldPath = std::getenv("PATH");
    // Copied before PATH is changed, since setenv may invalidate the pointer.
    const std::string savedPath = oldPath ? oldPath : "";
    auto program = [&](const std::string& body) {
        // The stream has to be closed before the script is started, because Linux refuses to run a
        // file that is still open for writing.
        std::ofstream(bin / "xdg-email") << "#!/bin/sh\n" << body << "\n";
        fs::permissions(bin / "xdg-email", fs::perms::owner_all);
    };
    engine::ManualFrameClock clock;
    engine::Timers timers(clock);
    // Gives back an empty value when the callback never came, so a composer that stays silent is
    // not taken for one that reported failure.
    auto run = [&](const fs::path& attachment) {
        DesktopMailComposer composer(timers);
        std::optional<bool> opened;
        composer.compose("La Cartolina del QV", {attachment}, [&](bool ok) { opened = ok; });
        // The program runs in real time but the timers follow the manual clock, so each round
        // sleeps 20 ms and then moves the clock on by one poll. A hundred rounds wait about two
        // seconds at most.
        for (int i = 0; i < 100 && !opened; ++i) {
            usleep(20000);
            clock.advance(DesktopMailComposer::POLL_MS);
            timers.update();
        }
        return opened;
    };
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    // Writes one argument to a line, which shows where each begins and ends. The program name is
    // not part of "$@", so the record starts at --subject.
    program("printf '%s\\n' \"$@\" > '" + record.string() + "'");
    // A folder name a shell would read as a second command.
    const fs::path odd = "/tmp/x; touch " + (bin / "pwned").string() + "; y/qvcard.png";
    EXPECT_EQ(run(odd), std::optional<bool>(true));
    std::ifstream in(record);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all, "--subject\nLa Cartolina del QV\n--attach\n" + odd.string() + "\n");
    // A shell would have run the touch in the folder name and left this file behind.
    EXPECT_FALSE(fs::exists(bin / "pwned"));

    program("exit 3");  // xdg-email's answer when no mail program is set up
    EXPECT_EQ(run(odd), std::optional<bool>(false));
    fs::remove(bin / "xdg-email");
    // Only the now empty folder is searched; with /usr/bin still listed, an installed xdg-email
    // could be started instead.
    setenv("PATH", bin.c_str(), 1);
    EXPECT_EQ(run(odd), std::optional<bool>(false));
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(bin);
}

// Pictures for people to look at: every backdrop, a phrase, the controls hidden and the flash, at
// both screen shapes. Written to <build>/screenshots/camera_*.png.
class CameraTour : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CameraTour, EveryBackdropThePhraseTheHiddenControlsAndTheFlash) {
    GameHarnessOptions o;
    o.width = GetParam().first, o.height = GetParam().second;
    GameHarness g(o);
    startEdition(g.game(), "Giulia", "F");
    // A real figure as the avatar model draws it.
    AvatarPtr player = g.game().avatars().createAvatar(std::nullopt, "F");
    player->randomize(g.game().random());
    g.game().display().stage().insert(player);
    // Writes avatar.png, which the camera shows, so it has to happen before the camera opens. The
    // figure is taken off the stage afterwards so that it does not stay in the screenshots.
    ASSERT_TRUE(player->save(true));
    player->removeSelf();
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    const fs::path dir =
        fs::path(build ? build : fs::temp_directory_path().string()) / "screenshots";
    fs::create_directories(dir);
    const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
    // Files are named like camera_backdrop1_640x960.png, so the two screen shapes do not overwrite
    // each other. A failed ASSERT leaves only this lambda, and the tour goes on to the next
    // picture.
    auto shoot = [&](const std::string& name) {
        const fs::path file = dir / ("camera_" + name + "_" + size + ".png");
        ASSERT_TRUE(g.harness().screenshot(file));
        EXPECT_GT(fs::file_size(file), 1000u);
    };
    g.game().navigator().go(SceneId::Camera);
    g.settle();
    // Each backdrop is shot before the tap that changes it, so the last tap wraps round and the
    // remaining pictures have the first backdrop again.
    for (int n = 1; n <= CameraScene::BACKDROPS; ++n) {
        shoot("backdrop" + std::to_string(n));
        tapNamed(g, "backdropsButton");
    }
    for (int i = 0; i < 6; ++i) tapNamed(g, "phrasesButton");  // "Rosalba, vienimi a prendere!"
    shoot("phrase");
    g.tap(20, 200);
    g.settle();
    shoot("hidden");
    // Shows the controls again, because the save button takes no touch while they are hidden.
    g.tap(20, 200);
    g.settle();
    tapNamed(g, "saveButton");
    // A short step instead of settle(), which would run past the flash.
    g.advance(40);
    shoot("flash");
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraTour,
                         ::testing::Values(std::pair{640, 960}, std::pair{750, 1334}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is joined with an x, as in 640x960.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace quivera::testing
