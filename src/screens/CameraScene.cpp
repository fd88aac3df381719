/*
 * Composes a picture card from the player's figure, name, a phrase and a backdrop, then saves it
 * to the photo library or hands it to the mail composer. The card and the controls are sibling
 * groups in the view, and only the card is written to file, so buttons and flash stay out of the
 * picture. The backdrop and phrase numbers are kept in the application manager and count from 1.
 * Saving and mailing share one busy flag: each writes the card at once, reports after a delay, and
 * sends its errors through the same failure alert.
 */
#include "screens/CameraScene.h"

#include "engine/core/Log.h"
#include "engine/display/Transition.h"
#include "managers/ApplicationManager.h"
#include "managers/AvatarManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/mail/MailComposer.h"
#include "platform/photos/PhotoLibrary.h"
#include "ui/Style.h"
#include "ui/UiText.h"

namespace quivera {

namespace {
constexpr float STUDIO_W = 380, STUDIO_H = 568, BACKDROP_ABOVE_MIDDLE = 60;
constexpr float ROOM_W = 380, ROOM_H = 359;
// The figure is drawn at 205 * 0.8 = 164 by 333 * 0.8 = 266.4.
constexpr float FIGURE_SCALE = 0.8f, FIGURE_W = 205 * FIGURE_SCALE, FIGURE_H = 333 * FIGURE_SCALE;
constexpr float FIGURE_ABOVE_MIDDLE = 30, PODIUM_BELOW_FIGURE = 128;
constexpr float LOGO_BELOW_TOP = 10, LOGO_H = 72;
constexpr float NAME_BELOW_MIDDLE = 113;
constexpr float PHRASE_W = 300, PHRASE_SIZE = 24, PHRASE_BELOW_NAME = 10;
// The bar's centre sits half its height above the visible bottom (28 = 56 / 2), so the strip ends
// exactly at that edge. Change the two together.
constexpr float BAR_H = 56, BAR_ABOVE_BOTTOM = 28;
constexpr float SIDE_INSET = 38, SIDE_GAP = 76, SIDE_ABOVE_MIDDLE = 40;
constexpr float SIDE_ICON_DY = -7, SIDE_CAPTION_BASELINE = 25, SIDE_CAPTION_W = 56,
                SIDE_CAPTION_SIZE = 11;

// The translucent blue of the button bar.
constexpr float BAR_R = 0.2f, BAR_G = 0.133f, BAR_B = 0.867f, BAR_A = 0.5f;
// Behind the rooms.
constexpr float ROOM_FLOOR_R = 21 / 255.f, ROOM_FLOOR_G = 9 / 255.f, ROOM_FLOOR_B = 41 / 255.f;

// The edges of the visible screen area. Right and bottom are positions, not sizes, so items can be
// placed inward from any edge.
struct Visible {
    float left, top, right, bottom;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

Visible visibleOf(engine::Display& d) {
    const float left = d.screenOriginX(), top = d.screenOriginY();
    return {left, top, left + d.actualContentWidth(), top + d.actualContentHeight()};
}
}  // namespace

int CameraScene::backdrop() const {
    return m_services.application.cameraBackdrop;
}
int CameraScene::phrase() const {
    return m_services.application.cameraPhrase;
}

// The order matters: the backdrop is inserted into the card and switches the podium, so the card
// must exist first. The last call also advances the stored number before drawing, so a stored 1
// opens on backdrop 2.
void CameraScene::create(const engine::Params&) {
    buildCard();
    buildControls();
    nextBackdrop();
}

// Puts the controls and flash back to their resting state without animation, whatever the last
// visit left running.
void CameraScene::willEnter(const engine::Params&) {
    m_services.analytics.logEvent("cardOpened");
    // A save left half-way by an earlier visit gives the controls back.
    m_busy = false;
    m_flash->isVisible = false;
    m_flash->alpha = 1;
    showControls(true, false);
}

// Dropping the backdrop handle also matters to a later create(): nextBackdrop() takes a non-null
// handle as an old backdrop to remove.
void CameraScene::destroy() {
    m_card.reset();
    m_backdrop.reset();
    m_controls.reset();
    m_bar.reset();
}

void CameraScene::buildCard() {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    const Visible v = visibleOf(d);
    m_card = d.newGroup(&view());
    m_card->name = "card";
    engine::Group* c = m_card.get();
    const float cx = engine::Display::contentCenterX;
    const float figureY = engine::Display::contentCenterY - FIGURE_ABOVE_MIDDLE;
    // The figure is placed by its centre, so half its height further down is where the shadow
    // belongs.
    const float feet = figureY + FIGURE_H / 2;

    m_shadow = sprites.newImageRect(c, "gui", "avatar_shadow", cx, feet);
    // Anything other than "M", a missing value included, becomes "F", so the podium frame name is
    // always one of two.
    const std::string gender =
        m_services.store.getCurrentUserGender().value_or("F") == "M" ? "M" : "F";
    m_podium =
        sprites.newImageRect(c, "catalog", "podio_" + gender, cx, figureY + PODIUM_BELOW_FIGURE);
    if (m_podium) m_podium->name = "podium";

    // Always the player's own figure, whichever card the camera was opened from.
    m_figureFile = m_services.avatars.figurePath(AvatarManager::PLAYER_FIGURE).string();
    engine::DisplayObjectPtr figure = d.newImageRect(c, m_figureFile, FIGURE_W, FIGURE_H);
    // When the picture can't be made, a clear rectangle of the same size takes its place, so the
    // lines below always have an object to name and position.
    if (!figure) {
        auto blank = d.newRect(c, 0, 0, FIGURE_W, FIGURE_H);
        blank->setFillColor(ui::palette::CLEAR);
        figure = blank;
    }
    figure->name = "figure";
    figure->x = cx, figure->y = figureY;
    m_figure = figure;

    m_logo = sprites.newImageRect(c, "camera", "logo", cx, v.top + LOGO_BELOW_TOP + LOGO_H / 2);

    const std::string name = m_services.store.getCurrentUser().value_or("");
    m_name = ui::newLabel(d, c, name, ui::font::MEDIUM,
                          ui::fittingFontSize(d, ui::font::MEDIUM, 18, name, PHRASE_W));
    m_name->name = "cardName";
    m_name->x = cx;
    m_name->setFillColor(ui::palette::WHITE);
    const float nameY = engine::Display::contentCenterY + NAME_BELOW_MIDDLE;
    m_name->y = nameY;

    // The phrase is not advanced here as the backdrop is, so the stored number must already lie
    // between 1 and the number of phrases; the array index is one less.
    m_phrase = ui::newLabel(d, c, PHRASES[size_t(phrase() - 1)], ui::font::MEDIUM, PHRASE_SIZE,
                            engine::TextAlign::Center, PHRASE_W);
    m_phrase->name = "phrase";
    m_phrase->x = cx;
    m_phrase->setFillColor(ui::palette::WHITE);
    // Anchored by its top edge, so a phrase that wraps to more lines grows downwards and doesn't
    // climb into the name.
    m_phrase->anchorY = 0;
    m_phrase->y = nameY + PHRASE_BELOW_NAME;
}

void CameraScene::buildControls() {
    engine::Display& d = m_kit.display;
    const Visible v = visibleOf(d);
    m_controls = d.newGroup(&view());
    m_controls->name = "controls";
    buildButtonBar();
    buildSideButtons();
    // The flash hangs on the view and not on the controls group, because it must stay visible
    // while the controls fade out.
    m_flash =
        d.newRect(&view(), (v.left + v.right) / 2, (v.top + v.bottom) / 2, v.width(), v.height());
    m_flash->name = "flash";
    m_flash->setFillColor(ui::palette::WHITE);
    m_flash->isVisible = false;
}

// Back, save and mail on a strip along the visible bottom.
void CameraScene::buildButtonBar() {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    const Visible v = visibleOf(d);
    // The bar is a child of the controls, so it fades with them while its own y slides.
    m_bar = d.newGroup(m_controls.get());
    m_bar->name = "buttonBar";
    // The resting height is remembered because showControls() works out both the shown and the
    // hidden position from it.
    m_barY = v.bottom - BAR_ABOVE_BOTTOM;
    m_bar->x = v.left;
    m_bar->y = m_barY;
    auto strip = d.newRect(m_bar.get(), v.width() / 2, 0, v.width(), BAR_H);
    strip->setFillColor(BAR_R, BAR_G, BAR_B, BAR_A);
    strip->name = "barStrip";
    struct Action {
        const char* frame;
        void (CameraScene::*step)();
    };
    // A null step marks the back button, which leaves the scene instead of calling a method.
    const Action actions[] = {
        {"back", nullptr}, {"save", &CameraScene::save}, {"mail", &CameraScene::mail}};
    for (int i = 0; i < 3; ++i) {
        // Copied so that the callback can capture it by value; the array is gone by the time a
        // button is tapped.
        const Action a = actions[i];
        sprites.newButton(
            m_bar.get(), std::string(a.frame) + "Button", "camera", a.frame, a.frame,
            [this, a](const engine::ButtonEvent&) {
                if (a.step)
                    (this->*a.step)();
                else
                    m_services.navigator.go(SceneId::Main, {.effect = engine::Effect::CrossFade});
            },
            v.width() / 4 * float(i + 1), 0);
    }
}

// The backdrop and phrase buttons down the right edge, each with its icon and caption.
void CameraScene::buildSideButtons() {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    const Visible v = visibleOf(d);
    struct Side {
        const char* name;
        const char* icon;
        const char* caption;
        void (CameraScene::*step)();
    };
    // The two buttons sit 40 above the middle and, 76 further down, 36 below it.
    const Side sides[] = {{"backdropsButton", "bgs", "SFONDI", &CameraScene::nextBackdrop},
                          {"phrasesButton", "signs", "FRASI", &CameraScene::nextPhrase}};
    for (int i = 0; i < 2; ++i) {
        const Side s = sides[i];
        auto button = sprites.newButton(
            m_controls.get(), s.name, "camera", "btn_base", "btn_base",
            [this, s](const engine::ButtonEvent&) { (this->*s.step)(); }, v.right - SIDE_INSET,
            engine::Display::contentCenterY - SIDE_ABOVE_MIDDLE + SIDE_GAP * float(i));
        // The icon and caption need the button as their parent, so without one there is nothing to
        // add.
        if (!button) continue;
        // The icon lies over the button, so it is taken out of hit testing to leave taps to the
        // button itself.
        if (auto icon = sprites.newImageRect(button.get(), "camera", s.icon, 0, SIDE_ICON_DY))
            icon->isHitTestable = false;
        auto caption = ui::newLabel(
            d, button.get(), s.caption, ui::font::MEDIUM,
            ui::fittingFontSize(d, ui::font::MEDIUM, SIDE_CAPTION_SIZE, s.caption, SIDE_CAPTION_W));
        caption->setFillColor(ui::palette::WHITE);
        ui::setBaseline(d, *caption, SIDE_CAPTION_BASELINE);
    }
}

// Builds a fresh group for the current number. It does not remove an earlier one; nextBackdrop()
// does that first.
void CameraScene::buildBackdrop() {
    engine::Display& d = m_kit.display;
    const Visible v = visibleOf(d);
    m_backdrop = d.newGroup(nullptr);
    m_backdrop->name = "backdrop";
    // Inserted low in the card instead of appended, since as the last child it would cover the
    // figure and the texts.
    m_card->insertAt(1, m_backdrop);
    engine::Group* b = m_backdrop.get();
    const float cx = engine::Display::contentCenterX;
    const float y = engine::Display::contentCenterY - BACKDROP_ABOVE_MIDDLE;

    // The ground catches the touches that show and hide the controls.
    auto ground =
        d.newRect(b, (v.left + v.right) / 2, (v.top + v.bottom) / 2, v.width(), v.height());
    ground->name = "backdropGround";
    ground->onTouch = [this](const engine::TouchEvent& e) {
        // Only the start of a touch toggles, so one tap counts once even though its later phases
        // arrive here too.
        if (e.phase == engine::TouchPhase::Began) toggleControls();
        return true;
    };
    // Number 1 is the studio; higher numbers are rooms, whose files count from 1 again, so
    // backdrop 3 loads room_2.png. A picture that can't be loaded is skipped and leaves the ground
    // colour showing.
    const int n = backdrop();
    if (n == 1) {
        ground->setFillColor(ui::palette::STAGE_FLOOR);
        if (auto studio = d.newImageRect(b, "images/catalog_bg.png", STUDIO_W, STUDIO_H))
            // Centred: it covers the tallest screens too.
            studio->x = cx, studio->y = engine::Display::contentCenterY;
    } else {
        ground->setFillColor(ROOM_FLOOR_R, ROOM_FLOOR_G, ROOM_FLOOR_B);
        const std::string room = "images/room_" + std::to_string(n - 1) + ".png";
        for (const std::string& file :
             {room, std::string("images/vignette.png"), std::string("images/vignette.png")})
            if (auto picture = d.newImageRect(b, file, ROOM_W, ROOM_H))
                picture->x = cx, picture->y = y;
    }
    // The podium belongs to the studio only. It lives in the card, outside the backdrop group, so
    // it has to be switched at each change.
    if (m_podium) m_podium->isVisible = n == 1;
}

void CameraScene::nextBackdrop() {
    if (m_backdrop) m_backdrop->removeSelf();
    int& n = m_services.application.cameraBackdrop;
    // Steps through 1 to BACKDROPS and wraps: with four backdrops, 3 % 4 + 1 = 4 and 4 % 4 + 1 =
    // 1. The reference writes straight into the application manager, where buildBackdrop() reads
    // it.
    n = n % BACKDROPS + 1;
    buildBackdrop();
}

void CameraScene::nextPhrase() {
    int& n = m_services.application.cameraPhrase;
    n = n % int(PHRASES.size()) + 1;
    m_phrase->setText(PHRASES[size_t(n - 1)]);
}

void CameraScene::toggleControls() {
    // Taps during a running fade are ignored, so the controls finish one change before starting
    // the opposite one.
    if (m_moving) return;
    showControls(!m_controlsShown, true);
}

// Shows or hides the controls, at once or by fading the group and sliding the bar. Both running
// tweens are cancelled first, or an older one would keep pulling towards its own end values.
void CameraScene::showControls(bool shown, bool animated) {
    tweens().tweens().cancelTarget(m_controls.get());
    tweens().tweens().cancelTarget(m_bar.get());
    m_controlsShown = shown;
    const float barY = shown ? m_barY : m_barY + SLIDE_DY;
    if (!animated) {
        m_moving = false;
        m_controls->isVisible = shown;
        m_controls->alpha = shown ? 1 : 0;
        m_bar->y = barY;
        return;
    }
    m_moving = true;
    // Made visible even when hiding, since the fade needs something to show; the real visibility
    // is set when the fade ends.
    m_controls->isVisible = true;
    engine::transition::to(tweens(), m_bar, {.time = SLIDE_MS, .y = barY});
    engine::transition::to(
        tweens(), m_controls,
        {.time = FADE_MS, .alpha = shown ? 1.f : 0.f, .onComplete = [this, shown] {
             // The fade alone ends the moving state; the slide has no say in it.
             m_moving = false;
             m_controls->isVisible = shown;
         }});
}

void CameraScene::showFlash() {
    m_services.sound.playSoundEffect(EVENT_CAMERAFLASH, SHUTTER_DELAY_MS);
    // A flash still fading from an earlier shot is stopped and reset to full white, then raised
    // above the controls.
    tweens().tweens().cancelTarget(m_flash.get());
    m_flash->alpha = 1;
    m_flash->isVisible = true;
    m_flash->toFront();
    engine::transition::to(
        tweens(), m_flash,
        {.time = FLASH_FADE_MS, .delay = FLASH_HOLD_MS, .alpha = 0.f, .onComplete = [this] {
             m_flash->isVisible = false;
             m_flash->alpha = 1;
         }});
}

// Writes the card group, cropped to the visible area, and returns whether that worked. Directory
// creation uses the error code form so that it doesn't throw; the result of saveRegion() alone
// decides success.
bool CameraScene::writeCard(const std::filesystem::path& file) {
    const Visible v = visibleOf(m_kit.display);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = m_kit.display.saveRegion(*m_card, {v.left, v.top, v.right, v.bottom}, file);
    if (!ok) engine::logWarning("camera: cannot write the card to " + file.string());
    return ok;
}

// Shared end for failed saves and mails. The controls return only if hidden, because save() hides
// them and mail() leaves them as they are.
void CameraScene::failed(const char* message) {
    m_services.alert.show(FAILED_TITLE, message, {OK}, scope().guard([this](int) {
        m_busy = false;
        if (!m_controlsShown) showControls(true, true);
    }));
}

void CameraScene::save() {
    // The flag stays set until the closing alert is dismissed, so repeated taps can't start a
    // second save or a mail meanwhile.
    if (m_busy) return;
    m_busy = true;
    m_services.analytics.logEvent("cardSavedToGallery");
    showFlash();
    showControls(false, true);
    const auto file = m_services.device.temporaryDirectory() / CARD_FILE;
    // The picture is taken now, but its result waits for the timer, which leaves the flash time to
    // play before an alert appears.
    const bool written = writeCard(file);
    timers().after(SAVE_DELAY_MS, [this, file, written] {
        // The photo library is tried only when the file was written; either failure gives the same
        // message.
        if (!written || !m_services.photos.addPicture(file)) {
            failed(SAVE_FAILED_MESSAGE);
            return;
        }
        m_services.alert.show(SAVED_TITLE, SAVED_MESSAGE, {OK}, scope().guard([this](int) {
            m_busy = false;
            showControls(true, true);
        }));
    });
}

// Like save(), but without flash or hiding, and with the file in the documents directory.
void CameraScene::mail() {
    if (m_busy) return;
    m_busy = true;
    m_services.analytics.logEvent("cardSentByEmail");
    const auto file = m_services.device.documentsDirectory() / CARD_FILE;
    const bool written = writeCard(file);
    timers().after(SAVE_DELAY_MS, [this, file, written] {
        if (!written) {
            failed(SAVE_FAILED_MESSAGE);
            return;
        }
        // Released before the composer opens, so the buttons don't depend on its callback. That
        // callback only matters when the composer did not open.
        m_busy = false;
        m_services.mail.compose(MAIL_SUBJECT, {file}, scope().guard([this](bool opened) {
            if (!opened) failed(MAIL_FAILED_MESSAGE);
        }));
    });
}

}  // namespace quivera
