// Scenes by typed identity: every one the game names is registered (or listed as not built yet),
// and a scene entered without its arguments fails loudly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "e2e/Journeys.h"
#include "engine/core/Log.h"
#include "screens/AlertScene.h"

namespace quivera::testing {
namespace {

// Checks that scene identities, their names and the navigator's registrations agree, and what
// happens when a scene is entered without the arguments it needs. A scene is either registered or
// listed in UNBUILT_SCENES, never both, and this search of the list is what the registration test
// compares against. Missing or wrong arguments throw while the strict setting is on; with it off,
// the scene opens with defaults.
bool unbuilt(SceneId id) {
    return std::find(UNBUILT_SCENES.begin(), UNBUILT_SCENES.end(), id) != UNBUILT_SCENES.end();
}

TEST(SceneIds, EveryNamedSceneIsRegisteredUnlessListedAsNotBuilt) {
    // The scenes are registered even though the game is not started.
    GameHarness g({.start = false});
    std::set<std::string> names;
    for (SceneId id : ALL_SCENES) {
        const std::string name = sceneName(id);
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(name).second) << "two scenes share a name";
        EXPECT_EQ(sceneFromName(name), id);
        EXPECT_EQ(g.game().navigator().isRegistered(id), !unbuilt(id))
            << "a built scene leaves the list of unbuilt ones";
    }
    EXPECT_EQ(sceneFromName("Mainscene"), std::nullopt);
}

TEST(SceneIds, EnteringAnUnbuiltSceneStaysWhereItIs) {
    GameHarness g;
    g.settle();
    ASSERT_TRUE(g.game().navigator().isCurrent(SceneId::Start));
    for (SceneId id : UNBUILT_SCENES) g.game().navigator().go(id);
    g.settle();
    EXPECT_TRUE(g.game().navigator().isCurrent(SceneId::Start));
}

TEST(SceneIds, ASceneEnteredWithoutItsArgumentsFailsLoudly) {
    engine::OverlayOptions wrong;
    // The right key with another scene's argument type, so finding a value under the key is not
    // enough: its type has to match too.
    wrong.params.set(SCENE_ARGS_KEY, HelpArgs{.text = "x"});
    struct Case {
        const char* label;
        std::function<void(Game&)> enter;
    };
    // The first two go through the navigator by identity, the others through the scene manager by
    // name. Both routes must end in the same exception.
    const Case cases[] = {
        {"alert by identity", [](Game& g) { g.navigator().show(SceneId::Alert); }},
        {"character by identity", [](Game& g) { g.navigator().go(SceneId::Character); }},
        // Through the engine's names, as code of before would.
        {"alert with named values",
         [](Game& g) {
             g.scenes().showOverlay(sceneName(SceneId::Alert),
                                    {.params = {{"title", std::string("x")}}});
         }},
        {"alert with the help's arguments",
         [&](Game& g) { g.scenes().showOverlay(sceneName(SceneId::Alert), wrong); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new game for each case, so that a scene abandoned halfway by its exception cannot
        // affect the next one.
        GameHarness g;
        g.settle();
        EXPECT_THROW(c.enter(g.game()), std::logic_error);
    }
    GameHarness g;
    g.settle();
    EXPECT_NO_THROW(g.game().navigator().show(SceneId::Credits)) << "no arguments, none needed";
}

TEST(SceneIds, AReleaseBuildLogsAMissingArgumentAndShowsDefaults) {
    GameHarness g;
    g.settle();
    // This setting outlives the harness, so it is switched back below. Left off, later tests in
    // the same process that expect an exception would fail.
    setStrictSceneArgs(false);
    engine::setLogQuiet(true);
    g.game().scenes().showOverlay(sceneName(SceneId::Alert));
    g.settle();
    engine::setLogQuiet(false);
    setStrictSceneArgs(true);
    EXPECT_NE(dynamic_cast<AlertScene*>(g.game().scenes().overlay()), nullptr);
    EXPECT_NE(g.find("alertPopup"), nullptr) << "the popup with an empty title";
}

}  // namespace
}  // namespace quivera::testing
