// The game's popups: the standard one (title, optional text, close, "OK" and "ANNULLA"), the
// end-of-edition one with the winner's portrait, and the panel of the minigame help with its
// "Non mostrare più" check box.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Events.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/widget/Button.h"
#include "engine/widget/Switch.h"
#include "ui/Kit.h"

namespace quivera {

class AvatarManager;

using PopupAction = std::function<void()>;

// A popup's origin is the middle of its top edge: callers set x to the centre and y to the top.
class Popup : public engine::Group {
public:
    static constexpr float TITLE_Y = 44;       // the title's middle, from the top
    static constexpr float PIECE_OVERLAP = 5;  // each piece overlaps the one above
    static constexpr float CLOSE_X = 136, CLOSE_Y = 16;
    static constexpr float BUTTONS_FROM_FOOT = 2;  // the buttons' middle above `height`
    static constexpr float OK_WITH_CANCEL_X = 55, CANCEL_X = -67;
    static constexpr const char* OK_LABEL = "OK";
    static constexpr const char* CANCEL_LABEL = "ANNULLA";

    float height = 0;    // the drawn height of the whole popup
    float contentY = 0;  // where content below the title begins

    engine::ImagePtr top, center, bottom;
    engine::EmbossedTextPtr title;
    engine::Group* textBox = nullptr;  // the inner box, only with a body text
    engine::TextPtr body;
    engine::ButtonPtr closeButton, confirmButton, cancelButton;
    engine::Subscription enterKey;  // Enter presses the confirm button, else the close one
    bool enterArmed = false;        // Enter went down while the popup could take it
};
using PopupPtr = std::shared_ptr<Popup>;

// The end-of-edition popup adds its picture, portrait, points and message.
class EndingPopup : public Popup {
public:
    static constexpr float CONTENT_HEIGHT = 305;
    static constexpr const char* WON_TITLE = "HAI VINTO!";
    static constexpr const char* LOST_TITLE = "PECCATO!";
    static constexpr const char* WON_MESSAGE =
        "DILLO A TUTTI I TUOI AMICI E RICOMINCIA UNA NUOVA PARTITA!";
    static constexpr const char* WON_BACKGROUND = "images/bg_vittoria.png";
    static constexpr const char* LOST_BACKGROUND = "images/bg_sconfitta.png";

    engine::ImagePtr background;
    engine::ImagePtr portrait;  // null when the picture is missing
    engine::EmbossedTextPtr points;
    engine::EmbossedTextPtr message;
};
using EndingPopupPtr = std::shared_ptr<EndingPopup>;

// The minigame help panel; origin at the middle of its top edge, like the popups.
class HelpPanel : public engine::Group {
public:
    static constexpr float WIDTH = 380;
    static constexpr float CAP_HEIGHT = 20;  // "topBase" and "bottomBase"
    static constexpr const char* CHECK_ID = "helpCheck";
    static constexpr const char* CHECK_LABEL = "Non mostrare più";

    float height = 0;
    engine::ImagePtr top, middle, bottom;
    engine::EmbossedTextPtr text;  // only when a text is given
    engine::SwitchPtr check;
    engine::EmbossedTextPtr checkLabel;
};
using HelpPanelPtr = std::shared_ptr<HelpPanel>;

namespace common {

// contentHeight is the stretched middle piece. Each action is optional: without it its button
// is not made. Enter gives the confirm action, or the close one without it. The body text (absent:
// no inner box) is centred in the inner box.
PopupPtr createPopup(const ui::Kit& kit, const std::string& title, std::optional<std::string> text,
                     float contentHeight, PopupAction onClose = {}, PopupAction onConfirm = {},
                     PopupAction onCancel = {});

// winnerName is the player's own when the player won; the pictures come from the documents.
EndingPopupPtr createEndingPopup(const ui::Kit& kit, const AvatarManager& avatars, long long points,
                                 const std::string& winnerName, bool won, PopupAction onClose);
// "QUESTA VOLTA HA VINTO <NAME>.\nRIPROVA, PUOI FARE DI MEGLIO!"
std::string lostMessage(const std::string& winnerName);

// middleHeight is the stretched middle piece; onCheck hears the box's new state.
HelpPanelPtr createHelpPopup(const ui::Kit& kit, std::optional<std::string> text,
                             float middleHeight, std::function<void(bool isOn)> onCheck);

}  // namespace common
}  // namespace quivera
