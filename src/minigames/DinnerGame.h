// The dinner: dishes ride one or two belts along the bottom, housemates sit down wanting a dish
// and wait with a patience bar; the player drags dishes to them. A wrong dish or a customer who
// runs out of patience ends the play; serving the level's customers moves to the next level.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnterFrame.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "minigames/DinnerCustomers.h"
#include "minigames/DinnerLevels.h"
#include "minigames/Minigame.h"

namespace quivera {

class DinnerGame : public Minigame {
public:
    static constexpr int GAME_ID = 5;
    static constexpr float BELT_HEIGHT = 65;
    static constexpr float FIRST_BELT_ABOVE_BOTTOM = 32;  // the first belt's centre
    static constexpr float OFF_SCREEN_MARGIN = 30;        // a place wraps this far past an end
    static constexpr float SPEED_PER_FRAME = 0.4f;        // points per frame per unit of speed
    static constexpr float SLOT_DX = 110;
    static constexpr float CUSTOMER_W = 102.5f, CUSTOMER_H = 166.5f;
    static constexpr float BAR_W = 52, BAR_H = 10;
    static constexpr uint64_t BAR_SHRINK_MS = 300, BAR_STAGGER_MS = 17;
    static constexpr float SHRINK = 10;  // a customer's box is this much smaller for a drop
    static constexpr int CUSTOMER_POINTS = 100;
    static constexpr int LEVEL_POINTS = 10;  // per satisfied customer, when the level is done
    static constexpr uint64_t MARK_TO_FADE_MS = 600;
    static constexpr uint64_t MARK_TO_LEAVE_MS = 900;  // mark, 800 ms, then a 100 ms fade

    enum class CustomerStatus { Waiting, Satisfied, Unsatisfied };

    struct Customer {
        std::string name;
        int requestedFood = 0;
        int slot = 0;  // 1..3
        CustomerStatus status = CustomerStatus::Waiting;
        int timeTolerance = 0;
        int toleranceCounter = 0;
        double value = 1;
        engine::GroupPtr view;
        engine::DisplayObjectPtr figure;
        engine::GroupPtr top;  // balloon and patience bar
        engine::ImagePtr wish;
        engine::RectPtr bar;
    };
    using CustomerPtr = std::shared_ptr<Customer>;

    struct Place {
        int id = 0;     // 1..visibleFood + 1
        int order = 0;  // the ring position shown, 1..numFood
        float x = 0;
        engine::GroupPtr view;    // plate shadow and dish
        engine::ImagePtr shadow;  // shown alone on an empty place and under a dish coming in
        engine::ImagePtr dish;    // a settled dish takes the frame drawn on its own shadow
        engine::ImagePtr copy;    // the touchable copy the player drags
        bool dragging = false;
    };

    struct Belt {
        float speed = 0;
        int direction = 1;
        std::vector<int> foodOrder;
        float foodGap = 0;
        int visibleFood = 0;
        float foodSpeed = 0;
        std::vector<Place> visibleItems;
        bool running = false;
        float y = 0;  // centre, in board points
        engine::GroupPtr view;
        engine::GroupPtr surface;
        float surfaceOffset = 0;
        engine::FrameCallbackId frame = 0;
    };

    explicit DinnerGame(const MinigameServices& services);
    ~DinnerGame() override;

    void close() override;

    const DinnerLevel& level() const { return DinnerLevels::LEVELS[levelId() - 1]; }
    const std::vector<Belt>& belts() const { return m_belts; }
    // The customer in place slot (1..3), or null.
    const Customer* customer(int slot) const { return m_slots[slot - 1].get(); }
    int satisfied() const { return m_satisfied; }
    int unsatisfied() const { return m_unsatisfied; }
    int created() const { return m_customers.created(); }
    const std::vector<std::string>& customersToCome() const { return m_customers.toCome(); }
    const std::vector<int>& requestQueue() const { return m_requests; }
    size_t pendingReplenish() const { return m_replenish.size(); }

    // Where place `item` of belt `belt` (from 0) stands, in content points.
    engine::Point placeCentre(int belt, int item) const;
    // The centre of the customer's figure in content points.
    engine::Point customerCentre(int slot) const;

    // The player's hand on a dish copy (its touch handler).
    bool onDishTouch(int belt, int item, const engine::TouchEvent& e);
    // One game step (the one-second clock).
    void step();

protected:
    int levelCount() const override { return static_cast<int>(DinnerLevels::LEVELS.size()); }
    int levelTime(int) const override { return 0; }
    // Dinner is not timed: the base clock neither counts nor ticks, the game's own step runs.
    bool clockCounts(MinigameStatus) const override { return false; }
    void loadLevel() override;
    void fillBoard() override;
    void startAction() override;

private:
    void buildBackdrop();
    void buildBelt(int index);
    void stopBelts();
    void moveBelt(Belt& belt);
    void showPlace(Belt& belt, Place& place, bool animate);
    void syncCopy(Belt& belt, Place& place);
    void startReplenish(int belt, int order);
    void replenish(int belt, int order);
    void cancelReplenish();
    int pickRequest();
    void createCustomer(int food, int slot);
    // The view of a customer just rolled: figure, patience bar and balloon, and the entrance.
    void showCustomer(Customer& c);
    engine::DisplayObjectPtr buildFigure(Customer& c);
    void buildBalloon(Customer& c);
    void enter(Customer& c, float feet);
    // The patience bar eased to `to` of its width, taking `colour` on the way.
    void shrinkBar(Customer& c, float to, const engine::Color& colour);
    void serve(Customer& c, int food);
    void leave(const CustomerPtr& c);
    void failPlay();
    void levelDone();
    void tintCustomers(const engine::Point& at, bool drop);
    Customer* customerAt(const engine::Point& at);
    int dishFrame(int code) const;
    int platedFrame(int code) const;
    // A dish at rest is drawn in one frame with its shadow; the shadow alone shows otherwise.
    void settlePlace(Place& place, int code);

    std::vector<Belt> m_belts;
    std::vector<CustomerPtr> m_slots = std::vector<CustomerPtr>(3);
    DinnerCustomers m_customers;
    std::vector<int> m_requests;
    std::vector<engine::TimerId> m_replenish;
    engine::TimerId m_step = 0;
    engine::GroupPtr m_backdrop;
    engine::GroupPtr m_customerLayer;
    engine::GroupPtr m_dragLayer;
    int m_satisfied = 0, m_unsatisfied = 0;
    bool m_stepping = false;  // this level's play has begun
    // The ring position and dish each dragging place lifted, by (belt, place).
    std::map<std::pair<int, int>, int> m_dragOrder, m_dragFood;
};

}  // namespace quivera
