// What an arrival in the house must tell, without its screen: the world is brought up to now,
// then the elimination, the nomination notice (once a run) and the last day's alert are decided
// here; the house only shows them, one dialog at a time.
#pragma once

namespace quivera {

struct ApplicationRecord;
class PersistentDataManager;
class TimeManager;

// The last day's alert: the first one warns the edition ends today, the next one ends it.
enum class LastDayAlert { None, WillEnd, Ended };

struct ArrivalNews {
    // The elimination alert, then the end of the edition. It stands alone: no notice, no last day.
    bool eliminated = false;
    // The nomination notice; when the last day's alert is due too, it waits for the notice.
    bool nominationNotice = false;
    // Whether the last day's alert is due; which one, lastDayAlert() says when it is raised.
    bool lastDay = false;
};

class HouseArrival {
public:
    HouseArrival(TimeManager& time, PersistentDataManager& store, ApplicationRecord& record);

    // The catch-up of the time simulation, then the news. Marks the nomination as notified.
    ArrivalNews arrive();
    // The alert to raise now for a due last day.
    LastDayAlert lastDayAlert() const {
        return m_lastDayWarned ? LastDayAlert::Ended : LastDayAlert::WillEnd;
    }
    // The player closed the warning: the next arrival on the last day ends the edition.
    void lastDayWarningRead() { m_lastDayWarned = true; }
    bool lastDayWarningGiven() const { return m_lastDayWarned; }

private:
    TimeManager& m_time;
    PersistentDataManager& m_store;
    ApplicationRecord& m_record;
    // Held while the house lives: the warning is given once before the edition ends, and
    // forgotten on a day that is not the last.
    bool m_lastDayWarned = false;
};

}  // namespace quivera
