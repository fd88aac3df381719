// The interface elements more than one screen shows: the led bar, the housemate tile, the
// statistic button, the help canvas, the spinner, the four overlay actions and sharing. The top
// bar and the popups have headers of their own, included here so a screen needs only this one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/widget/Spinner.h"
#include "managers/SceneId.h"
#include "ui/Kit.h"
#include "ui/Popups.h"
#include "ui/Style.h"
#include "ui/TopBar.h"
#include "ui/UiText.h"

namespace quivera {

class Analytics;
class AvatarManager;
class NativeAlert;
class Navigator;
class ShareSheet;
struct ChartEntry;
struct RankedGuest;
struct TeamMember;

// A row of white leds, the first ones lit: a statistic or the time left. The leds are the
// group's children 1 to numLeds, left to right; the group's origin is the first led's top-left.
class LedBar : public engine::Group {
public:
    static constexpr float LED_STEP = 4;  // from one led's left edge to the next
    static constexpr float LED_WIDTH = 3;
    static constexpr float UNLIT_ALPHA = 0.3f;

    LedBar(float width, float ledHeight, double fraction);

    // Lights floor(fraction x numLeds) leds; a fraction outside 0..1 is held to it.
    void update(double fraction);
    int litCount() const { return m_lit; }
    engine::Rect* led(int i) const { return static_cast<engine::Rect*>(child(i)); }

    // ceil(width / 4) leds; the lit count for a fraction.
    static int ledCountFor(float width);
    static int litCountFor(double fraction, int numLeds);

    const int numLeds;

private:
    int m_lit = 0;
};
using LedBarPtr = std::shared_ptr<LedBar>;

// What a housemate tile shows of a guest. `order` is the rank, which only the house gives.
struct GuestRecord {
    std::string name;
    bool isPlayer = false;
    int popolarita = 0;
    bool active = true;
    bool nominated = false;
    std::optional<int> order;

    static GuestRecord from(const ChartEntry& e, std::optional<int> order = std::nullopt);
    static GuestRecord from(const RankedGuest& g);
    static GuestRecord from(const TeamMember& m, bool isPlayer = false);
};

// The tile of one housemate, its origin at its centre. Callers add their own tap listener and
// keep the guest's index in guestId.
class GuestTile : public engine::Group {
public:
    static constexpr const char* PLAYER_NAME = "Tu";
    static constexpr float FACE_SIZE = 64;
    static constexpr float NAME_FONT_SIZE = 13;
    // Frame tints and the name's colours.
    static constexpr engine::Color PLAYER_TINT = ui::palette::PLAYER_BLUE;
    static constexpr engine::Color INACTIVE_TINT = ui::palette::INACTIVE_GREY;
    static constexpr engine::Color NAME_COLOR = ui::palette::INK;

    int guestId = 0;
    GuestRecord record;
    engine::RectPtr background;
    engine::DisplayObjectPtr face;  // the picture, or a plain square when it is missing
    engine::ImagePtr frame;
    LedBarPtr popularity;
    engine::ImagePtr popularityIcon;
    engine::ImagePtr badge;  // only for a ranked, active guest
    engine::EmbossedTextPtr rankLabel;
    engine::EmbossedTextPtr nameLabel;
};
using GuestTilePtr = std::shared_ptr<GuestTile>;

// A statistic button of the house: the frame, the statistic's icon and title, its led bar and the
// play icon. Yellow while a touch is on it; the action runs when the touch ends on it.
class AxisDisplay : public engine::Group {
public:
    static constexpr engine::Color PRESS_TINT = ui::palette::YELLOW;

    // Redraws the bar with value / 100 and clears any tint.
    void update(int value);
    bool isHighlighted() const;

    std::string axis;
    engine::ImagePtr frame;
    engine::ImagePtr icon;
    engine::EmbossedTextPtr title;
    LedBarPtr bar;
    engine::ImagePtr playIcon;
    std::function<void()> action;
};
using AxisDisplayPtr = std::shared_ptr<AxisDisplay>;

class HelpCanvas;
using HelpCanvasPtr = std::shared_ptr<HelpCanvas>;
namespace common {
HelpCanvasPtr displayHelp(const ui::Kit& kit, const std::string& text, float boxHeight);
}

// The help text at the foot of the visible screen on its backdrop. The group's children stand
// in content coordinates, so it is inserted as it is.
class HelpCanvas : public engine::Group {
public:
    void update(const std::string& text);
    // Against the visible edges as they are now; a resized window calls it by itself.
    void layout();

    engine::ImagePtr canvas;  // null when the catalog sheet has no "canvas"
    engine::TextPtr text;

private:
    friend HelpCanvasPtr common::displayHelp(const ui::Kit&, const std::string&, float);
    engine::Display* m_display = nullptr;
    float m_boxHeight = 0;
    engine::Subscription m_resized;
};

namespace common {

// Overlay names the actions open; the stores come with their own screens.
inline constexpr uint64_t OVERLAY_TIME_MS = 150;

LedBarPtr createLedBar(float width, float ledHeight, double fraction);

// A tile of width x height points (the house and team strips use 74 x 106).
// Its background a random colour, its face the guest's saved one.
GuestTilePtr createGuestRenderer(const ui::Kit& kit, engine::Random& random,
                                 const AvatarManager& avatars, const GuestRecord& guest,
                                 float width, float height);

// axis is "simpatia", "fascino" or "popolarita"; value 0 to 100.
AxisDisplayPtr createAxisDisplay(const ui::Kit& kit, const std::string& axis, int value,
                                 std::function<void()> action);
// "SIMPATIA", "FASCINO", "POPOLARITA'".
std::string axisTitle(const std::string& axis);

HelpCanvasPtr displayHelp(const ui::Kit& kit, const std::string& text, float boxHeight);

// Already turning; unparented, like every element here.
engine::SpinnerPtr createSpinner(const ui::Kit& kit);

// Each shows its overlay modally with a short zoom-and-fade.
void creditsAction(Navigator& navigator);
void coinsAction(Navigator& navigator);
void energyAction(Navigator& navigator);
void settingsAction(Navigator& navigator);

// The one line that tells the player a link could not be opened.
inline constexpr const char* LINK_FAILED_TITLE = "Attenzione";
inline constexpr const char* LINK_FAILED_MESSAGE =
    "Impossibile aprire il link su questo dispositivo.";
void tellLinkNotOpened(NativeAlert& alert);
// A link button with no address in this build: drawn disabled, as it can open nothing.
void enableLinkButton(engine::Button* button, bool hasLink);

// Offers the message on the short-message service and logs "twitterPost" with "yes" or "no".
// The picture is always the app logo, so `image` is not used.
void shareOnTwitter(ShareSheet& share, Analytics& analytics, const std::string& message,
                    const std::string& image = "", const std::string& link = "");

}  // namespace common
}  // namespace quivera
