// What the minigame tests share: a game with an edition under way and the tutorials seen, the
// way into the activities and the host, and hands for the pairs game's cards.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "e2e/Journeys.h"
#include "engine/scene/SceneManager.h"
#include "minigames/MemoryGame.h"
#include "minigames/MinigameEvent.h"
#include "screens/ActivitiesScene.h"
#include "screens/MiniGameGameOverScene.h"
#include "screens/MinigameScene.h"
#include "support/GameHarness.h"

namespace quivera::testing {

// Every minigameEvent a game sends, in order, for the tests to read back.
struct EventLog {
    explicit EventLog(Game& game)
        : sub(game.events().subscribe<MinigameEvent>(
              [this](const MinigameEvent& e) { events.push_back(e); })) {}
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.type);
        return out;
    }
    const MinigameEvent* last(const std::string& type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    std::vector<MinigameEvent> events;
    engine::Subscription sub;
};

class MinigameFixture {
public:
    explicit MinigameFixture(GameHarnessOptions o = {}) : g(std::move(o)) {
        startEdition(game());
        game().store().addHelpShown("MainScene");
        game().store().addHelpShown("ActivitiesScene");
        game().store().addHelpShown("memory");
        game().application().unreadDiaryEvents = 0;
        game().application().hasNotifiedNomination = true;
    }

    Game& game() { return g.game(); }
    engine::SceneManager& scenes() { return game().scenes(); }

    const MinigameRecord& record(const std::string& gamename) {
        return *game().rules().minigameByName(gamename);
    }

    void openActivities() {
        scenes().gotoScene("ActivitiesScene");
        g.settle();
    }
    ActivitiesScene* activities() {
        return dynamic_cast<ActivitiesScene*>(scenes().getScene("ActivitiesScene"));
    }
    MinigameScene* host() {
        return dynamic_cast<MinigameScene*>(scenes().getScene(sceneName(SceneId::Minigame)));
    }
    MiniGameGameOverScene* result() {
        return dynamic_cast<MiniGameGameOverScene*>(scenes().overlay());
    }
    MemoryGame* memory() {
        MinigameScene* h = host();
        return h ? dynamic_cast<MemoryGame*>(h->minigame()) : nullptr;
    }

    // Enters the host directly with a catalogue record, as the chooser does once it has paid.
    void enterHost(const MinigameRecord& r) {
        scenes().purgeScene(sceneName(SceneId::Minigame));
        game().navigator().go(MinigameArgs{.record = r});
        g.settle(100);
    }
    // From the host's arrival to the first card selectable: effect, start and start delay.
    void playUntilStarted() { g.advance(MinigameScene::START_DELAY_MS + 600); }

    // The cards in play, by picture.
    std::map<int, std::vector<cardslib::Card*>> cardsByPicture() {
        std::map<int, std::vector<cardslib::Card*>> out;
        for (const auto& row : memory()->grid())
            for (const auto& c : row)
                if (c) out[c->sym].push_back(c.get());
        return out;
    }
    void tapCard(cardslib::Card* card) {
        engine::Bounds b = card->contentBounds();
        g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        g.advance(20);
    }
    // Finds every pair of the level, waiting out each turn.
    void solveLevel() {
        for (auto& [sym, cards] : cardsByPicture()) {
            if (cards[0]->isFaceUp()) continue;
            tapCard(cards[0]);
            tapCard(cards[1]);
            g.advance(100);
        }
    }
    // Two cards with different pictures, both face down.
    std::pair<cardslib::Card*, cardslib::Card*> wrongPair() {
        auto byPicture = cardsByPicture();
        auto it = byPicture.begin();
        cardslib::Card* a = it->second[0];
        ++it;
        return {a, it->second[0]};
    }

    GameHarness g;
};

}  // namespace quivera::testing
