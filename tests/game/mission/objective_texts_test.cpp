// The objective texts live in one content file that both screens read: the level map's description box
// and the mission's objective dialog show what the file says, and a file the game cannot use stops it
// with its name, the JSON pointer and the problem.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/reflect/field_codec.hpp"
#include "game/mission/ObjectivePanelScript.hpp"
#include "game/mission/ObjectiveTexts.hpp"
#include "tests/game/menus/menu_sim.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

using game::ObjectiveTexts;

// Level 1's two steps, as a player sees them one at a time in the dialog and together on the map.
constexpr const char* kEdited = R"({
  "objectives": ["1. Haul the sand to the pit ", "2. Lift it with the crane"],
  "levelMap": [[0, 1]]
})";

TEST(ObjectiveTexts, BothScreensShowWhatTheContentSays) {
    {
        MenuSim sim;
        *sim.world().find_service<ObjectiveTexts>() = ObjectiveTexts::parse(kEdited, "objectives.json");
        sim.load_scene("LevelSelection");
        sim.frames(1);
        sim.click("/Canvas/Modes/RailStation");
        sim.frames(1);
        EXPECT_EQ(sim.text("/Canvas/Levels/Mode1Panel/DescriptionBox/Objective"),
                  "1. Haul the sand to the pit 2. Lift it with the crane");
    }
    {
        MissionSim sim;
        *sim.world().find_service<ObjectiveTexts>() = ObjectiveTexts::parse(kEdited, "objectives.json");
        sim.load_mission(1, 1);
        sim.frames(1);
        EXPECT_EQ(sim.text(gameplay::kObjectiveText), "1. Haul the sand to the pit ");
        game::ObjectivePanelScript::instance->ShowObjectiveText(1);  // as the truck does when it parks
        EXPECT_EQ(sim.text(gameplay::kObjectiveText), "2. Lift it with the crane");
        EXPECT_EQ(sim.text(gameplay::kHelpText), "2. Lift it with the crane");
    }
}

TEST(ObjectiveTexts, AMapLevelJoinsItsStepsWithOneSpace) {
    const ObjectiveTexts texts = ObjectiveTexts::parse(
        R"({"objectives": ["first ", "second", "third"], "levelMap": [[0, 1], [1, 2], [2]]})", "f");
    EXPECT_EQ(texts.map_descriptions(), (std::vector<std::string>{"first second", "second third", "third"}));
    EXPECT_EQ(texts.entry(0), "first ");
    EXPECT_EQ(texts.entry(3), "");
    EXPECT_EQ(texts.entry(-1), "");
}

TEST(ObjectiveTexts, AFileTheGameCannotUseIsNamedWithThePointerAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{", "objectives.json: /: not valid JSON"},
        {"[]", "objectives.json: /: expected an object"},
        {R"({"levelMap": []})", "objectives.json: /objectives: expected a non-empty array of texts"},
        {R"({"objectives": [], "levelMap": []})", "objectives.json: /objectives: expected a non-empty array"},
        {R"({"objectives": ["a", 3], "levelMap": []})", "objectives.json: /objectives/1: expected a text"},
        {R"({"objectives": ["a"]})", "objectives.json: /levelMap: expected an array"},
        {R"({"objectives": ["a"], "levelMap": [[]]})", "objectives.json: /levelMap/0: expected a non-empty"},
        {R"({"objectives": ["a"], "levelMap": [[0, 1]]})",
         "objectives.json: /levelMap/0/1: expected an entry number 0..0, got 1"},
        {R"({"objectives": ["a"], "levelMap": [["0"]]})",
         "objectives.json: /levelMap/0/0: expected an entry"},
    };
    for (const Case& c : cases) {
        try {
            ObjectiveTexts::parse(c.text, "objectives.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const engine::reflect::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.text << ": " << e.what();
        }
    }
    TempDir empty;
    try {
        ObjectiveTexts::load(empty.path());
        ADD_FAILURE() << "a content folder without objective texts was accepted";
    } catch (const engine::reflect::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find((empty.path() / "objectives.json").string()), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace trackbed::testing
