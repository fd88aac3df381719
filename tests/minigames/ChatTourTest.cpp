// Pictures of the chat game on both screen shapes: the housemate talking and the player's
// answer, written into the build's screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "managers/AvatarManager.h"
#include "minigames/ChatGame.h"
#include "minigames/MinigameFixture.h"
#include "minigames/TourSupport.h"

namespace quivera::testing {
namespace {

class ChatTour : public ShapeTour<11> {};

TEST_P(ChatTour, TheConversationAndTheAnswer) {
    MinigameFixture f(options());
    Game& game = f.game();
    game.store().addHelpShown("chat");
    const std::string me = game.store().getCurrentUserGender().value_or("F");
    auto player = game.avatars().createAvatar(std::nullopt, me);
    player->randomize(game.random());
    ASSERT_TRUE(player->save(true));
    player->removeSelf();
    for (const Opponent& o : game.store().getOpponents()) {
        auto a = game.avatars().createAvatar(o.name, o.sex);
        a->randomize(game.random());
        ASSERT_TRUE(a->save(false));
        a->removeSelf();
    }

    f.enterHost(f.record("chat"));
    f.playUntilStarted();
    auto* g = dynamic_cast<ChatGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    // The short screen has no room above the content: the room drawn for it.
    const bool shortScreen = GetParam().height * 2 <= GetParam().width * 3;
    EXPECT_EQ(g->roomPicture().find("room_scaled_") != std::string::npos, shortScreen)
        << g->roomPicture();
    while (g->messagesSaid() < 1) f.g.advance(50);
    f.g.advance(300);  // the icon on its way up, the balloon still full
    ASSERT_TRUE(f.g.harness().screenshot(shot("chat_conversation")));

    while (g->status() != MinigameStatus::Input) f.g.advance(50);
    f.g.advance(1600);  // the housemate's balloon gone
    ASSERT_TRUE(f.g.harness().screenshot(shot("chat_your_turn")));
    auto tap = [&](int k) {
        engine::Bounds b = g->button(k)->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    };
    tap(g->sequence()[0]);
    f.g.advance(300);
    ASSERT_TRUE(f.g.harness().screenshot(shot("chat_answer")));

    // A wrong second answer: the right icon in the player's balloon, its button ringed.
    f.g.advance(ChatGame::RISE_MS);
    const int right = g->sequence()[1];
    tap(right == 1 ? 2 : 1);
    f.g.advance(ChatGame::RISE_MS + 300);
    ASSERT_EQ(g->rightButtonShown(), right);
    ASSERT_TRUE(f.g.harness().screenshot(shot("chat_lost_reveal")));
}

QUIVERA_INSTANTIATE_SHAPE_TOUR(ChatTour);

}  // namespace
}  // namespace quivera::testing
