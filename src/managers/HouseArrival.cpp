/*
 * Decides what an arrival in the house announces. The time refresh comes first, so the store's
 * checks see its results; an elimination then suppresses the other news.
 */
#include "managers/HouseArrival.h"

#include "managers/ApplicationRecord.h"
#include "managers/PersistentDataManager.h"
#include "managers/TimeManager.h"

namespace quivera {

HouseArrival::HouseArrival(TimeManager& time, PersistentDataManager& store,
                           ApplicationRecord& record)
    : m_time(time), m_store(store), m_record(record) {}

ArrivalNews HouseArrival::arrive() {
    m_time.refresh();
    ArrivalNews news;
    news.eliminated = m_store.checkUserEliminated();
    // The flag is set only when a notice is given, so a player nominated later in the run still
    // gets one.
    if (!news.eliminated && !m_record.hasNotifiedNomination && m_store.checkUserNominated()) {
        m_record.hasNotifiedNomination = true;
        news.nominationNotice = true;
    }
    if (m_time.isLastDay()) {
        // An elimination already ends the edition: one alert, one end-of-game overlay.
        news.lastDay = !news.eliminated;
    } else {
        m_lastDayWarned = false;
    }
    return news;
}

}  // namespace quivera
