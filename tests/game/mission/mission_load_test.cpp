// Loading the mission scene: the chosen mission's content comes out the same whatever was played
// before in the process, and the same as the whole scene's build holds it; the other missions stay
// empty and off, under their own names, so that every mission keeps its place and path.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/scene_io/content.hpp"
#include "tests/support/mission_harness.hpp"

namespace trackbed::testing {
namespace {

std::string MissionPath(int index) {
    char path[32];
    std::snprintf(path, sizeof path, "/Missions/Mission%02d", index + 1);
    return path;
}

// One line per object under `root`, depth first: its path, whether it is switched on, tag, layer,
// pose and its components in order (type, enabled). With `pose` false the pose is left out (awake
// code may place things once the scene wakes).
void Describe(const engine::GameObject& o, std::ostringstream& out, bool pose) {
    out << o.path() << (o.active_self() ? " on " : " off ") << o.tag() << ' ' << o.layer();
    if (pose) {
        const engine::Transform& t = o.transform();
        const engine::Vec3 p = t.local_position(), s = t.local_scale();
        const engine::Quat q = t.local_rotation();
        out << " p" << p.x << ',' << p.y << ',' << p.z << " q" << q.w << ',' << q.x << ',' << q.y << ','
            << q.z << " s" << s.x << ',' << s.y << ',' << s.z;
    }
    for (const auto& c : o.components()) out << " [" << c->type_name() << (c->enabled() ? "" : " off") << ']';
    out << '\n';
    for (std::size_t i = 0; i < o.child_count(); ++i) Describe(*o.child(i), out, pose);
}

std::string Describe(const engine::GameObject& o, bool pose = true) {
    std::ostringstream out;
    Describe(o, out, pose);
    return out.str();
}

struct LoadCase {
    int mode, level;          // the mission played
    int before_mode, before;  // a mission played before it in the same process (0: none)
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.mode << "-" << c.level << " after " << c.before_mode << "-" << c.before;
}

int MissionIndex(int mode, int level) {
    return mode == 1 ? level - 1 : level + 19;
}

class MissionLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(MissionLoad, GivesTheChosenMissionAsALoadOfItAloneAndTheOthersEmpty) {
    const LoadCase c = GetParam();
    const int index = MissionIndex(c.mode, c.level);

    MissionSim alone;
    alone.load_mission(c.mode, c.level);
    const std::string expected = Describe(alone.object(MissionPath(index)));

    MissionSim again;
    if (c.before > 0) {
        again.start_mission(c.before_mode, c.before);
        again.seconds(3);
    }
    again.load_mission(c.mode, c.level);
    EXPECT_EQ(Describe(again.object(MissionPath(index))), expected);

    // Every mission keeps its place; the ones not played are empty and switched off.
    engine::GameObject& missions = again.object(gameplay::kMissions);
    ASSERT_EQ(missions.child_count(), 27u);
    for (std::size_t i = 0; i < missions.child_count(); ++i) {
        const engine::GameObject& m = *missions.child(i);
        EXPECT_EQ(m.path(), MissionPath(static_cast<int>(i)));
        EXPECT_EQ(m.active_self(), static_cast<int>(i) == index) << m.path();
        if (static_cast<int>(i) != index) {
            EXPECT_EQ(m.child_count(), 0u) << m.path();
            EXPECT_TRUE(m.components().empty()) << m.path();
        }
    }

    // The mission as the whole scene's build (the one the content checks make) holds it, apart from
    // being switched on, which the scene does once it wakes.
    engine::World scratch;
    scratch.begin_batch();  // never ended: nothing wakes
    const auto content = engine::scene_io::Content::load(TRACKBED_CONTENT_DIR);
    content->build_scene(scratch, "GamePlay");
    engine::GameObject* whole = scratch.find(MissionPath(index));
    ASSERT_NE(whole, nullptr);
    whole->set_active(true);
    EXPECT_EQ(Describe(*whole, false), Describe(alone.object(MissionPath(index)), false));
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionLoad,
                         ::testing::Values(LoadCase{1, 1, 0, 0}, LoadCase{1, 5, 1, 12}, LoadCase{1, 20, 2, 7},
                                           LoadCase{2, 3, 1, 3}, LoadCase{2, 7, 2, 4}));

}  // namespace
}  // namespace trackbed::testing
