/*
 * Checks how texts are found by key: the current language first, then English, then no value at
 * all. The second test gathers the keys, partly from a fixed list and partly built from the
 * minigame catalogue, and requires an English text for each of them. The last one pins the size of
 * the Italian table, so adding an Italian text means changing that count.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "managers/GameManager.h"
#include "managers/LanguageManager.h"

using namespace quivera;

TEST(LanguageManager, LooksUpTheCurrentLanguageThenFallsBackToEnglish) {
    LanguageManager strings;
    strings.init();
    EXPECT_EQ(strings.getCurrentLanguage(), "en");
    EXPECT_EQ(strings.getString("CANCEL"), "Cancel");
    EXPECT_EQ(strings.getString("OK"), "Ok");
    strings.setCurrentLanguage("it");
    EXPECT_EQ(strings.getString("CANCEL"), "Annulla");
    // HOORAY has no Italian text, so the English one comes back although the language is "it".
    EXPECT_EQ(strings.getString("HOORAY"), "Hooray!");
    EXPECT_EQ(strings.getString("NO_SUCH_KEY"), std::nullopt);
    // A language without a table is accepted, and its lookups end in English.
    strings.setCurrentLanguage("xx");
    EXPECT_EQ(strings.getString("OK"), "Ok");
}

TEST(LanguageManager, EveryKeyTheGameLooksUpHasAnEnglishText) {
    LanguageManager strings;
    strings.init();
    std::vector<std::string> keys = {"OK",
                                     "CANCEL",
                                     "PURCHASE_KO",
                                     "WELCOME_MESSAGE_M",
                                     "WELCOME_MESSAGE_F",
                                     "OPPONENT_ELIMINATED",
                                     "USER_NOMINATED",
                                     "USER_NOMINATED_ALERTTITLE",
                                     "USER_NOMINATED_ALERTMESSAGE",
                                     "USER_ELIMINATED_ALERTTITLE",
                                     "USER_ELIMINATED_ALERTMESSAGE",
                                     "GAMEWILLEND_ALERTTITLE",
                                     "GAMEWILLEND_ALERTMESSAGE",
                                     "GAMEENDED_ALERTTITLE",
                                     "GAMEENDED_ALERTMESSAGE",
                                     "NO_ENERGY_TITLE",
                                     "NO_ENERGY_MESSAGE",
                                     "NOT_ENOUGH_COINS_TITLE",
                                     "NOT_ENOUGH_COINS_MESSAGE",
                                     "NOTIFICATION_FOR_LAZY",
                                     "NOTIFICATION_FOR_NOMINATED"};
    engine::Random random(1);
    GameManager rules(random);
    for (const auto& game : rules.minigames()) {
        // The game's name is itself a key, used as it stands; the diary keys need it in capitals,
        // as in DIARIOMESSAGE_MEMORY_POSITIVE1.
        keys.push_back(game.gamename);
        std::string word = game.gamename;
        for (auto& ch : word) ch = char(toupper(ch));
        for (const char* kind : {"_POSITIVE", "_NEGATIVE"})
            for (const char* k : {"1", "2"}) keys.push_back("DIARIOMESSAGE_" + word + kind + k);
    }
    // 21 fixed keys, 6 game names and 6 x 2 x 2 = 24 diary texts. A seventh minigame would break
    // this sum until it is updated.
    EXPECT_EQ(keys.size(), 21u + 6u + 24u);
    for (const auto& key : keys) {
        auto text = strings.getString(key);
        // ASSERT rather than EXPECT, because the next check dereferences the optional.
        ASSERT_TRUE(text.has_value()) << key;
        EXPECT_FALSE(text->empty()) << key;
    }
}

TEST(LanguageManager, TheItalianTableHoldsOnlyItsThreeTexts) {
    EXPECT_EQ(italianStrings().texts.size(), 3u);
    EXPECT_EQ(italianStrings().texts.at("NOTIFICATION_FOR_LAZY"),
              "Se non ti dai da fare rischi di essere eliminato. Rientra subito nella casa del "
              "Quivera.");
}
