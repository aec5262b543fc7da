// Copies of live objects and of content templates: values, hierarchy and activity come along, references
// inside the copied tree point inside the copy, references outside it stay where they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine {
namespace {

using testing::event_texts;
using testing::Recorder;
using Texts = std::vector<std::string>;

// Builds small object trees, by hand or from JSON templates, copies them and compares the copy
// with its source. Recorder, the component registered for these tests, supplies fields of many
// kinds, including references to objects and components, and logs its life-cycle events. The tests
// look at where references lead, which values and states come along, and when a copy wakes and
// starts.
class Instantiate : public ::testing::Test {
  protected:
    Instantiate() { testing::register_core_test_types(); }
    World& w() { return sim.world(); }
    testing::Sim sim;
};

// The tree is Truck, Bed, Gate, with Ground standing apart. References run down to children, up to
// the root and out to Ground, so remapping has to work whichever object is copied first.
TEST_F(Instantiate, CopyOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = w().create_object("Ground");
    auto* outside_rec = outside->add_component<Recorder>();
    GameObject* truck = w().create_object("Truck");
    GameObject* bed = w().create_object("Bed", truck);
    GameObject* gate = w().create_object("Gate", bed);
    auto* tr = truck->add_component<Recorder>();
    auto* br = bed->add_component<Recorder>();
    auto* gr = gate->add_component<Recorder>();
    tr->target = bed;
    tr->peer = gr;
    // The list mixes an inside object, an outside one, the copied root and null. The copy must
    // keep its length and order, so the null stays a slot of its own.
    tr->targets = {gate, outside, truck, nullptr};
    br->target = outside;
    br->peer = outside_rec;
    gr->target = truck;

    GameObject* copy = w().instantiate(*truck);
    // Paths are searched from the copy, so these lookups cannot return the original's children,
    // which have the same names.
    GameObject* cbed = copy->find("Bed");
    GameObject* cgate = copy->find("Bed/Gate");
    ASSERT_TRUE(cbed && cgate);
    auto* ctr = copy->get_component<Recorder>();
    auto* cbr = cbed->get_component<Recorder>();
    auto* cgr = cgate->get_component<Recorder>();
    ASSERT_TRUE(ctr && cbr && cgr);
    EXPECT_NE(ctr, tr);

    EXPECT_EQ(ctr->target.get(), cbed);
    EXPECT_EQ(ctr->peer.get(), cgr) << "a component reference inside the copy points at the copy's component";
    ASSERT_EQ(ctr->targets.size(), 4u);
    EXPECT_EQ(ctr->targets[0].get(), cgate);
    EXPECT_EQ(ctr->targets[1].get(), outside);
    EXPECT_EQ(ctr->targets[2].get(), copy) << "a reference to the copied root itself";
    EXPECT_EQ(ctr->targets[3].get(), nullptr);
    EXPECT_EQ(cbr->target.get(), outside) << "outside references stay";
    EXPECT_EQ(cbr->peer.get(), outside_rec);
    EXPECT_EQ(cgr->target.get(), copy);
    // The original is untouched.
    EXPECT_EQ(tr->target.get(), bed);
    // Remapping must write only to the copy's fields: a change made through the source would turn
    // these references towards the new tree.
    EXPECT_EQ(tr->peer.get(), gr);
    EXPECT_EQ(gr->target.get(), truck);
}

TEST_F(Instantiate, CopyKeepsValuesHierarchyAndActivity) {
    GameObject* parent = w().create_object("Yard");
    GameObject* o = w().create_object("Crane");
    o->set_tag("crate1");
    o->set_layer(kLayerUI);
    o->transform().set_local_position({1, 2, 3});
    o->transform().set_local_euler_angles({0, 90, 0});
    o->transform().set_local_scale({2, 2, 2});
    auto* r = o->add_component<Recorder>();
    r->label = "crane";
    r->speed = 2.5f;
    r->count = 7;
    r->flag = true;
    r->tint = {0.1f, 0.2f, 0.3f, 0.4f};
    r->offset = {4, 5, 6};
    r->tmpl.name = "dump_truck";
    // A second component of the same type, differing in its enabled state, shows that both are
    // copied, in order, and that each keeps its own flag.
    auto* off = o->add_component<Recorder>();
    off->set_enabled(false);
    // The middle one of three children is switched off, so a changed order or a flag given to the
    // wrong child would show.
    for (const char* name : {"Arm", "Hand", "Hook"}) w().create_object(name, o);
    o->find("Hand")->set_active(false);

    // The copy goes under Yard although the original is a root. Its path changes, while its local
    // position stays (1, 2, 3).
    GameObject* copy = w().instantiate(*o, parent);
    EXPECT_EQ(copy->name(), "Crane");
    EXPECT_EQ(copy->path(), "/Yard/Crane");
    EXPECT_EQ(copy->tag(), "crate1");
    EXPECT_EQ(copy->layer(), kLayerUI);
    EXPECT_EQ(copy->transform().local_position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(copy->transform().local_scale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(copy->transform().local_euler_angles().y, 90, 1e-3);
    ASSERT_EQ(copy->child_count(), 3u);
    EXPECT_EQ(copy->child(0)->name(), "Arm");
    EXPECT_EQ(copy->child(1)->name(), "Hand");
    EXPECT_EQ(copy->child(2)->name(), "Hook");
    // The object's own flag is read here, not its activity in the hierarchy, because the flag is
    // what the copy has to carry over.
    EXPECT_FALSE(copy->child(1)->active_self());
    EXPECT_TRUE(copy->child(2)->active_self());

    const auto recs = copy->get_components<Recorder>();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0]->label, "crane");
    EXPECT_EQ(recs[0]->speed, 2.5f);
    EXPECT_EQ(recs[0]->count, 7);
    EXPECT_TRUE(recs[0]->flag);
    EXPECT_EQ(recs[0]->tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(recs[0]->offset, (Vec3{4, 5, 6}));
    EXPECT_EQ(recs[0]->tmpl.name, "dump_truck");
    EXPECT_TRUE(recs[0]->enabled());
    EXPECT_FALSE(recs[1]->enabled()) << "a disabled component is copied disabled";
}

TEST_F(Instantiate, CopyWakesLikeANewObject) {
    GameObject* o = w().create_object("Truck");
    auto* original = o->add_component<Recorder>();
    original->label = "truck";
    original->record_updates = false;  // not a field: the copy records its updates
    GameObject* sleeping = w().create_object("Sleeping", o);
    sleeping->add_component<Recorder>()->label = "sleeping";
    sleeping->set_active(false);
    // The original starts in this frame and its events are then cleared. With its update recording
    // off, what follows in the list comes from the copy.
    sim.frames(1);
    testing::clear_events();
    // A frame lasts about 1/60 s, so the few frames run here stay far below one fixed step of a
    // second.
    w().time().fixed_delta_time = 1.0f;  // keep fixed steps out of this record
    w().instantiate(*o);
    // Waking happens inside the instantiate call: both events are there before another frame has
    // run.
    EXPECT_EQ(event_texts(), (Texts{"truck:awake", "truck:enable"})) << "the inactive child stays asleep";
    sim.frames(1);
    // The list was not cleared in between, so it shows the whole sequence: start waits for the
    // next frame and comes ahead of the first update.
    EXPECT_EQ(event_texts(),
              (Texts{"truck:awake", "truck:enable", "truck:start", "truck:update", "truck:late"}));
}

// The references use each form of path: "/Truck/Bed" from the template's root, "Bed" and
// "Bed/Gate" from the object that holds the component, "." for that object and ".." for its
// parent. "peer" names an object but yields its Recorder.
const char* kTruckTemplate = R"({"object": {"name": "Truck",
    "components": [{"type": "Recorder", "label": "truck", "target": "/Truck/Bed", "peer": "Bed",
                    "targets": [".", "Bed/Gate"]}],
    "children": [{"name": "Bed", "components": [{"type": "Recorder", "label": "bed", "target": ".."}],
                  "children": [{"name": "Gate"}]}]}})";

TEST_F(Instantiate, EachTemplateCopyPointsInsideItself) {
    sim.use_fixture({"S"}, {{"S", R"({"objects": [{"name": "Ground"}]})"}}, {{"truck", kTruckTemplate}});
    GameObject* one = w().instantiate_template("truck");
    // One copy becomes a root and the other goes under Ground, where its real path is
    // /Ground/Truck/Bed. If "/Truck/Bed" were looked up in the scene, the second copy would point
    // at the first one's bed.
    GameObject* two = w().instantiate_template("truck", &sim.object("/Ground"));
    ASSERT_NE(one, two);
    EXPECT_EQ(two->path(), "/Ground/Truck");
    for (GameObject* copy : {one, two}) {
        SCOPED_TRACE(copy->path());
        auto* tr = copy->get_component<Recorder>();
        GameObject* bed = copy->find("Bed");
        ASSERT_TRUE(tr && bed);
        EXPECT_EQ(tr->target.get(), bed);
        EXPECT_EQ(tr->peer.get(), bed->get_component<Recorder>());
        ASSERT_EQ(tr->targets.size(), 2u);
        EXPECT_EQ(tr->targets[0].get(), copy);
        EXPECT_EQ(tr->targets[1].get(), copy->find("Bed/Gate"));
        EXPECT_EQ(bed->get_component<Recorder>()->target.get(), copy);
    }
}

TEST_F(Instantiate, TemplateInstanceWithAnOutsideReferenceKeepsItWhenCopied) {
    // The override replaces the ".." that the template gives Bed's target. Here "/Ground" is a
    // path in the scene, unlike "/Truck/Bed" in the template, which starts at the template's own
    // root.
    sim.use_fixture({"S"}, {{"S", R"({"objects": [
        {"name": "Ground"},
        {"name": "T1", "template": "truck", "position": [5, 0, 0],
         "override": [{"path": "Bed", "type": "Recorder", "target": "/Ground"}]}
    ]})"}},
                    {{"truck", kTruckTemplate}});
    GameObject& t1 = sim.object("/T1");
    GameObject& ground = sim.object("/Ground");
    EXPECT_EQ(t1.transform().position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(t1.find("Bed")->get_component<Recorder>()->target.get(), &ground);
    EXPECT_EQ(t1.get_component<Recorder>()->target.get(), t1.find("Bed"));

    // The live instance is copied, not its template: building from the template again would bring
    // back ".." and point Bed's target at the copy's root.
    GameObject* copy = w().instantiate(t1);
    EXPECT_EQ(copy->find("Bed")->get_component<Recorder>()->target.get(), &ground) << "outside stays";
    EXPECT_EQ(copy->get_component<Recorder>()->target.get(), copy->find("Bed")) << "inside is remapped";
}

TEST_F(Instantiate, UnknownTemplateIsAContentError) {
    sim.use_fixture({"S"}, {{"S", R"({"objects": []})"}}, {{"truck", kTruckTemplate}});
    // The exception is caught by hand because its text is checked too: it must name the template
    // that was asked for.
    try {
        w().instantiate_template("dumptruck");
        // Reached only if the call returns without throwing, which would otherwise let the test
        // pass.
        FAIL() << "expected a ContentError";
    } catch (const reflect::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown template 'dumptruck'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(w().find("Truck"), nullptr) << "nothing half-built is left behind";
}

}  // namespace
}  // namespace trackbed::engine
