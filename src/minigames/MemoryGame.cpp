/*
 * Deals shuffled picture pairs into a level's grid and judges the cards two at a time. A card's
 * tap goes to onCardTap, where the status tells whether it is the first or second of a pair; the
 * second locks the board and leads to judge. A match scores and, once no pair is left, moves to
 * the next level; a miss turns both cards back after a wait. m_first and m_second are plain
 * pointers that own nothing, so fillBoard clears them before m_grid lets the old cards go.
 */
#include "minigames/MemoryGame.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/widget/PressedLook.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "utilities/utils.h"

namespace quivera {

MemoryGame::MemoryGame(const MinigameServices& services) : Minigame(services, GAME_ID, "memory") {}

float MemoryGame::cellSize(float visibleWidth, int gridW) {
    // gridW cards need gridW + 1 gaps, the two outer edges included. A width of 320 with 4 columns
    // gives (320 - 25) / 4 = 73.75, floored to 73 so the row still fits.
    return std::floor((visibleWidth - GAP * (gridW + 1)) / gridW);
}

void MemoryGame::fillBoard() {
    const MemoryLevel& l = level();
    engine::Display& d = display();
    m_first = m_second = nullptr;
    m_grid.clear();

    const int cards = MemoryLevels::cardCount(l);
    m_pairsTotal = m_pairsCounter = cards / 2;
    std::vector<int> deck;
    for (int p : MemoryLevels::pictures(levelId(), m_pairsTotal)) {
        deck.push_back(p);
        deck.push_back(p);
    }
    utils::shuffle(deck, random());

    m_cardSize = cellSize(d.actualContentWidth(), l.gridW);
    const float s = m_cardSize;
    m_board->x = s / 2 + GAP + d.screenOriginX();
    m_board->y = s / 2 + GAP;

    cardslib::CardKit kit{sprites(), sound(), m_tweens};
    size_t next = 0;
    for (int i = 1; i <= l.gridH; ++i) {
        std::vector<cardslib::CardPtr> row;
        for (int j = 1; j <= l.gridW; ++j) {
            const char cell = l.gridShape[(i - 1) * l.gridW + (j - 1)];
            // The shape is read row by row: in a grid 4 wide, row 2, column 3 is index 6. An odd
            // card count would leave its last card cell a hole, because the deck holds whole
            // pairs. Null entries keep each row gridW long.
            if (cell <= '0' || next >= deck.size()) {
                row.push_back(nullptr);
                continue;
            }
            cardslib::CardPtr card =
                cardslib::newCard(kit, deck[next++], "back", DESIGN_SIZE, DESIGN_SIZE);
            card->i = i;
            card->j = j;
            card->xScale = card->yScale = s / DESIGN_SIZE;
            card->x = (j - 1) * (s + GAP);
            card->y = (i - 1) * (s + GAP);
            // The handler is stored in the card itself, so capturing the shared pointer would make
            // the card keep itself alive.
            cardslib::Card* raw = card.get();
            card->onTap = [this, raw](const engine::TapEvent&) {
                onCardTap(*raw);
                return true;
            };
            // Shaded only: the card's own turns drive its scale.
            engine::addPressedLook(*card, {.scale = 1});
            m_board->insert(card);
            row.push_back(card);
        }
        m_grid.push_back(std::move(row));
    }
}

void MemoryGame::onCardTap(cardslib::Card& card) {
    if (!acceptsTaps()) return;
    // Also keeps the first card, once face up, from being picked as its own partner.
    if (card.isFaceUp() || card.isBusy()) return;
    sound().playSoundEffect(EVENT_BTNCLICK);
    // Before the level has started the card only clicks.
    const MinigameStatus state = status();
    if (state != MinigameStatus::SelectFirstCard && state != MinigameStatus::SelectSecondCard)
        return;
    if (state == MinigameStatus::SelectFirstCard) {
        m_first = &card;
        card.flip();
        forceStatus(MinigameStatus::SelectSecondCard);
        return;
    }
    // The lock: no taps and no clock while the two cards are judged.
    forceStatus(MinigameStatus::Paused);
    m_second = &card;
    card.flip();
    judge();
}

void MemoryGame::judge() {
    cardslib::Card* first = m_first;
    cardslib::Card* second = m_second;
    m_first = m_second = nullptr;
    if (!first || !second) {
        forceStatus(MinigameStatus::SelectFirstCard);
        return;
    }
    if (first->sym == second->sym) {
        playLater(EVENT_MINIGAME_OK, JUDGE_SOUND_DELAY_MS);
        m_pairsCounter -= 1;
        addScore(PAIR_POINTS);
        sendEvent(MinigameEvent::PROGRESS, true);
        // A listener may have closed the play during the dispatch, so the status is checked again
        // before going on.
        if (isOver()) return;
        if (m_pairsCounter == 0) {
            // With 4 pairs and 12 seconds left this adds 400 + 500 + 120 = 1020, on top of the 10
            // points each pair already gave.
            addScore(LEVEL_PAIR_POINTS * m_pairsTotal + LEVEL_BONUS + SECOND_POINTS * m_time);
            sendEvent(MinigameEvent::LEVEL_UP, true, levelId() + 1);
            if (isOver()) return;
            loadNextLevel();
        } else {
            setStatus(MinigameStatus::SelectFirstCard);
        }
        return;
    }
    playLater(EVENT_MINIGAME_KO, JUDGE_SOUND_DELAY_MS);
    // Both cards belong to the board, which lives until the next level or the close; a
    // close cancels this call.
    std::weak_ptr<engine::DisplayObject> a = first->shared_from_this();
    std::weak_ptr<engine::DisplayObject> b = second->shared_from_this();
    // The lock lasts until this call. The player's pause does not stop the timer: the cards still
    // turn back, and setStatus keeps SelectFirstCard for the resume.
    m_timers.after(WRONG_PAIR_SHOW_MS, [this, a, b] {
        if (isOver()) return;
        if (auto p = a.lock()) static_cast<cardslib::Card&>(*p).showBack(true);
        if (auto p = b.lock()) static_cast<cardslib::Card&>(*p).showBack(true);
        setStatus(MinigameStatus::SelectFirstCard);
    });
}

void MemoryGame::playLater(const std::string& event, uint64_t delayMs) {
    // The event name is captured by value, since the caller's string may be gone when the timer
    // fires.
    m_timers.after(delayMs, [this, event] { sound().playSoundEffect(event); });
}

}  // namespace quivera
