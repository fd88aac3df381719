/*
 * Builds the game's dialogs as groups of stretched sheet frames, labels and buttons, laid out
 * downwards from the middle of the top edge. The standard popup and the ending one both begin with
 * buildFrame, which measures the end pieces and sets height and contentY; what is added later is
 * placed from those two, so it has to run first. The help panel has caps of a fixed height and
 * skips that step. The create functions return a group without a parent, which the caller
 * positions and puts on the stage.
 */
#include "ui/Popups.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/Alert.h"
#include "managers/AvatarManager.h"
#include "managers/SpritesManager.h"
#include "ui/Style.h"
#include "ui/UiText.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
constexpr float BODY_WIDTH = 280;
constexpr float BODY_INSET = 8;  // the body text's first line below the inner box's top
constexpr float TEXT_BASE_CAP = 6;
constexpr const char* TITLE_FONT = ui::font::BOLD;
constexpr const char* BUTTON_FONT = ui::font::BLACK;
constexpr engine::Color DARK_TEXT = ui::palette::INK;

// The drawn sizes of the frames the popups are built from, when a sheet lacks one.
constexpr float POPUP_TOP_HEIGHT = 76, POPUP_BOTTOM_HEIGHT = 36;

// Ending popup: the picture, the portrait's feet and the texts, from contentY.
constexpr float ENDING_BACKGROUND_W = 286, ENDING_BACKGROUND_H = 300;
// Negative, so the picture reaches up over the top piece: with a top 76 high, contentY is 71 and
// the picture starts at 55.
constexpr float ENDING_BACKGROUND_TOP = -16;
constexpr float PORTRAIT_W = 102.5f, PORTRAIT_H = 166.5f, PORTRAIT_FEET = 194;
constexpr float POINTS_Y = 278;  // from the background's top
// From contentY. The picture ends at -16 + 300 = 284, so the message starts 3 below it.
constexpr float MESSAGE_TOP = 287;
constexpr float MESSAGE_WIDTH = 280;

// Help panel.
constexpr float HELP_TEXT_WIDTH = 300;
constexpr float HELP_TEXT_INSET = 6;
constexpr float CHECK_LEFT = -140;
constexpr float CHECK_FROM_FOOT = 60;  // the box's top above the panel's foot
constexpr float CHECK_LABEL_GAP = 8;

// Reads the height from the sheet, so the layout follows the art. The fallback answers for a sheet
// that does not load and for a frame it lacks, which shows as index 0.
float frameHeight(const ui::Kit& kit, const std::string& sheet, const std::string& frame,
                  float fallback) {
    SheetRecord* record = kit.sprites.loadSheet(sheet);
    if (!record || !record->imageSheet) return fallback;
    const int index = record->imageSheet->frameIndex(frame);
    const engine::SheetFrame* f = index ? record->imageSheet->frame(index) : nullptr;
    return f ? f->height : fallback;
}

// A frame drawn width x height with its top edge at y, centred on x = 0.
engine::ImagePtr pieceAt(const ui::Kit& kit, engine::Group* parent, const std::string& sheet,
                         const std::string& frame, float top, std::optional<float> width,
                         float height) {
    // The image is placed by its middle, hence the half height below. A zero or negative height
    // gives null, as for the middle of the inner box when contentHeight is 6 or less.
    if (height <= 0) return nullptr;
    return kit.sprites.newImageRect(parent, sheet, frame, 0.f, top + height / 2, width, height);
}

engine::ButtonPtr popupButton(const ui::Kit& kit, engine::Group* parent, const std::string& name,
                              const std::string& frame, const std::string& label, float x, float y,
                              PopupAction action) {
    engine::ButtonOptions o = ui::buttonLabel(16);
    o.font = BUTTON_FONT;
    return kit.sprites.newButton(
        parent, name, "popups", frame, frame,
        [action](const engine::ButtonEvent&) {
            if (action) action();
        },
        x, y, label, o);
}

// On screen: on the stage, and neither it nor a group holding it hidden.
bool isOnScreen(engine::DisplayObject& obj) {
    if (!obj.stage()) return false;
    for (const engine::DisplayObject* o = &obj; o; o = o->parent())
        if (!o->isVisible) return false;
    return true;
}

// Enter gives the popup its default button, on release, as a tap would. A press that an alert
// above took, or that began before the popup was there, answers nothing here.
void answerEnter(const ui::Kit& kit, Popup& popup, PopupAction action) {
    Popup* self = &popup;
    // The handler lives in the popup's own enterKey and holds a bare pointer back, so it relies on
    // the subscription ending with the popup; a shared pointer here would let the popup keep
    // itself alive. It stays subscribed while the popup is hidden or covered, which is why it
    // tests for that at both press and release.
    popup.enterKey =
        kit.events.subscribe<engine::KeyEvent>([kit, self, action](const engine::KeyEvent& e) {
            if (e.keyName != "enter") return;
            const bool free = isOnScreen(*self) && !engine::isAlertShowing(kit.widgets.context()) &&
                              !kit.scenes.isTransitioning();
            if (e.phase == engine::KeyPhase::Down) {
                // Set afresh by each press, so one made while an alert, a transition or a hidden
                // parent is in the way also clears an older one.
                self->enterArmed = free;
            } else if (self->enterArmed && free) {
                // Disarmed before the action runs: the action may close and destroy the popup, so
                // self must not be touched after it.
                self->enterArmed = false;
                action();
            }
        });
}

constexpr float TITLE_MAX_WIDTH = 206;

// The stretched pieces, the title and the close button every popup has.
void buildFrame(const ui::Kit& kit, Popup& p, const std::string& title, float contentHeight,
                PopupAction onClose) {
    engine::Display& d = kit.display;
    const float topH = frameHeight(kit, "popups", "popup_top", POPUP_TOP_HEIGHT);
    const float bottomH = frameHeight(kit, "popups", "popup_bottom", POPUP_BOTTOM_HEIGHT);
    // Three pieces meet at two joints, each hiding PIECE_OVERLAP. With ends of 76 and 36 and a
    // contentHeight of 100 this gives 76 + 100 + 36 - 10 = 202. contentY is then 71, and the
    // bottom piece runs from 71 + 100 - 5 = 166 to 202, exactly the height.
    p.height = topH + contentHeight + bottomH - 2 * Popup::PIECE_OVERLAP;
    p.contentY = topH - Popup::PIECE_OVERLAP;

    p.top = pieceAt(kit, &p, "popups", "popup_top", 0, std::nullopt, topH);
    p.center = pieceAt(kit, &p, "popups", "popup_center", p.contentY, std::nullopt, contentHeight);
    p.bottom = pieceAt(kit, &p, "popups", "popup_bottom",
                       p.contentY + contentHeight - Popup::PIECE_OVERLAP, std::nullopt, bottomH);

    // Long titles shrink to stay inside the ribbon, between its two stars.
    p.title = ui::newEmbossedLabel(d, &p, title, TITLE_FONT,
                                   ui::fittingFontSize(d, TITLE_FONT, 20, title, TITLE_MAX_WIDTH));
    p.title->name = "popupTitle";
    p.title->y = Popup::TITLE_Y;

    if (onClose) {
        p.closeButton = kit.sprites.newButton(
            &p, "closeButton", "popups", "button_close", "button_close",
            [onClose](const engine::ButtonEvent&) { onClose(); }, Popup::CLOSE_X, Popup::CLOSE_Y);
    }
}
}  // namespace

namespace common {

PopupPtr createPopup(const ui::Kit& kit, const std::string& title, std::optional<std::string> text,
                     float contentHeight, PopupAction onClose, PopupAction onConfirm,
                     PopupAction onCancel) {
    auto p = std::make_shared<Popup>();
    p->name = "popup";
    buildFrame(kit, *p, title, contentHeight, onClose);
    engine::Display& d = kit.display;

    if (text) {
        auto box = d.newGroup(p.get());
        box->name = "popupTextBox";
        p->textBox = box.get();
        // The middle piece gives up height for the top cap only, so the bottom cap starts at
        // contentY + contentHeight and the box is contentHeight + 6 high in all.
        pieceAt(kit, box.get(), "popups", "popup_tbase_top", p->contentY, std::nullopt,
                TEXT_BASE_CAP);
        pieceAt(kit, box.get(), "popups", "popup_tbase_center", p->contentY + TEXT_BASE_CAP,
                std::nullopt, contentHeight - TEXT_BASE_CAP);
        pieceAt(kit, box.get(), "popups", "popup_tbase_bottom", p->contentY + contentHeight,
                std::nullopt, TEXT_BASE_CAP);
        p->body = ui::newLabel(d, p.get(), *text, engine::fonts::SYSTEM_BOLD, 14,
                               engine::TextAlign::Center, BODY_WIDTH);
        p->body->name = "popupText";
        // Anchored at its top, so a longer text grows downwards from a fixed first line. Nothing
        // here makes the popup taller for it: the caller's contentHeight has to leave room.
        p->body->anchorY = 0;
        p->body->y = p->contentY + BODY_INSET;
        p->body->setFillColor(DARK_TEXT);
    }

    // The buttons are centred 2 above the foot, so their lower halves hang below the frame and
    // reach past `height`.
    const float buttonsY = p->height - Popup::BUTTONS_FROM_FOOT;
    if (onConfirm) {
        const float okX = onCancel ? Popup::OK_WITH_CANCEL_X : 0;
        p->confirmButton = popupButton(kit, p.get(), "confirmButton", "button_confirm",
                                       Popup::OK_LABEL, okX, buttonsY, onConfirm);
    }
    if (onCancel) {
        // Only logged: the button is still made, at its off-centre place, and Enter then goes to
        // onClose, not to onCancel.
        if (!onConfirm) engine::logInfo("popup: a cancel button without a confirm button");
        p->cancelButton = popupButton(kit, p.get(), "cancelButton", "button_cancel",
                                      Popup::CANCEL_LABEL, Popup::CANCEL_X, buttonsY, onCancel);
    }
    // With neither action the function is empty and no key handler is subscribed.
    if (PopupAction byEnter = onConfirm ? onConfirm : onClose) answerEnter(kit, *p, byEnter);
    return p;
}

std::string lostMessage(const std::string& winnerName) {
    return "QUESTA VOLTA HA VINTO " + utils::upperCase(winnerName) +
           ".\nRIPROVA, PUOI FARE DI MEGLIO!";
}

EndingPopupPtr createEndingPopup(const ui::Kit& kit, const AvatarManager& avatars, long long points,
                                 const std::string& winnerName, bool won, PopupAction onClose) {
    auto p = std::make_shared<EndingPopup>();
    p->name = "endingPopup";
    buildFrame(kit, *p, won ? EndingPopup::WON_TITLE : EndingPopup::LOST_TITLE,
               EndingPopup::CONTENT_HEIGHT, onClose);
    engine::Display& d = kit.display;

    const float backgroundTop = p->contentY + ENDING_BACKGROUND_TOP;
    p->background =
        d.newImageRect(p.get(), won ? EndingPopup::WON_BACKGROUND : EndingPopup::LOST_BACKGROUND,
                       ENDING_BACKGROUND_W, ENDING_BACKGROUND_H);
    if (p->background) p->background->y = backgroundTop + ENDING_BACKGROUND_H / 2;

    // After a win the player's own figure is used and winnerName is not read at all; after a loss
    // it both picks the picture and goes into the message.
    const auto picture =
        avatars.figurePath(won ? std::string(AvatarManager::PLAYER_FIGURE) : winnerName);
    p->portrait = d.newImageRect(p.get(), picture.string(), PORTRAIT_W, PORTRAIT_H);
    if (p->portrait) {
        p->portrait->name = "portrait";
        // PORTRAIT_FEET is where the lower edge stands, while y is the middle: with contentY 71
        // that is 71 + 194 - 83.25 = 181.75.
        p->portrait->y = p->contentY + PORTRAIT_FEET - PORTRAIT_H / 2;
    }

    p->points =
        ui::newEmbossedLabel(d, p.get(), "PUNTI: " + std::to_string(points), TITLE_FONT, 20);
    p->points->name = "points";
    p->points->y = backgroundTop + POINTS_Y;

    p->message =
        ui::newEmbossedLabel(d, p.get(), won ? EndingPopup::WON_MESSAGE : lostMessage(winnerName),
                             TITLE_FONT, 12, engine::TextAlign::Center, MESSAGE_WIDTH);
    p->message->name = "message";
    p->message->anchorY = 0;
    p->message->y = p->contentY + MESSAGE_TOP;
    // The message lies on the white panel, below the picture.
    p->message->setFillColor(DARK_TEXT);

    // The title and the close button stay above the picture.
    p->title->toFront();
    if (p->closeButton) p->closeButton->toFront();
    return p;
}

HelpPanelPtr createHelpPopup(const ui::Kit& kit, std::optional<std::string> text,
                             float middleHeight, std::function<void(bool isOn)> onCheck) {
    auto p = std::make_shared<HelpPanel>();
    p->name = "helpPanel";
    engine::Display& d = kit.display;
    const float cap = HelpPanel::CAP_HEIGHT;
    // The pieces meet edge to edge, without the popups' overlap: a middleHeight of 200 gives 20 +
    // 200 + 20 = 240, and the check box's top lands at 240 - 60 = 180.
    p->height = cap + middleHeight + cap;
    p->top = pieceAt(kit, p.get(), "help", "topBase", 0, HelpPanel::WIDTH, cap);
    p->middle = pieceAt(kit, p.get(), "help", "middleBase", cap, HelpPanel::WIDTH, middleHeight);
    p->bottom =
        pieceAt(kit, p.get(), "help", "bottomBase", cap + middleHeight, HelpPanel::WIDTH, cap);

    if (text) {
        p->text = ui::newEmbossedLabel(d, p.get(), *text, ui::font::MEDIUM, 14,
                                       engine::TextAlign::Left, HELP_TEXT_WIDTH);
        p->text->name = "helpText";
        p->text->anchorY = 0;
        p->text->x = -HELP_TEXT_WIDTH / 2;
        p->text->y = cap + HELP_TEXT_INSET;
    }

    const float checkTop = p->height - CHECK_FROM_FOOT;
    p->check = kit.sprites.newSwitch(p.get(), HelpPanel::CHECK_ID, std::move(onCheck), false,
                                     CHECK_LEFT, checkTop);
    p->checkLabel = ui::newEmbossedLabel(d, p.get(), HelpPanel::CHECK_LABEL, ui::font::BOLD, 14,
                                         engine::TextAlign::Left);
    p->checkLabel->name = "helpCheckLabel";
    p->checkLabel->x = CHECK_LEFT + SpritesManager::CHECKBOX_SIZE + CHECK_LABEL_GAP;
    p->checkLabel->y = checkTop + SpritesManager::CHECKBOX_SIZE / 2;
    return p;
}

}  // namespace common
}  // namespace quivera
