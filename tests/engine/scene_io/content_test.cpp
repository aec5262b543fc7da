// Scene and template files: every key read into the objects, and every problem reported as
// "file: /json/pointer: problem" before anything runs. Also that the real content folder validates.
#include "engine/scene_io/content.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/layers.hpp"
#include "engine/reflect/registry.hpp"
#include "tests/support/core_harness.hpp"
#include "tests/support/harness.hpp"

namespace trackbed::engine::scene_io {
namespace {

using testing::Recorder;
using Files = std::map<std::string, std::string>;

// The default template, three objects deep. Cases lean on its exact shape: Bed has a Recorder to
// override, Gate has no component, so an override of a Recorder at "Bed/Gate" must fail, and
// nothing is called Lid, so "Bed/Lid" is missing. Renaming or filling in an object here changes
// what those cases prove.
const char* kTruck = R"({"object": {"name": "Truck", "components": [{"type": "Recorder", "label": "truck"}],
    "children": [{"name": "Bed", "components": [{"type": "Recorder", "label": "bed"}],
                  "children": [{"name": "Gate"}]}]}})";

// Googletest builds a new fixture for each test, so every test starts with its own sim.
class ContentFiles : public ::testing::Test {
  protected:
    // Scenes name components by their registered type string, so the registration has to happen
    // before a test reads any content. The member sim is constructed before this body runs.
    ContentFiles() { testing::register_core_test_types(); }
    testing::Sim sim;
};

// The message of the first problem in a one-scene content ("S"), or "(no error)".
std::string first_problem(const std::string& scene, const Files& templates = {{"truck", kTruck}}) {
    // Both calls sit in the try because problems come up in two places: text that is not JSON is
    // refused by from_strings, while the rest, such as dangling paths or unknown fields, is found
    // by validate. Only ContentError is caught. An exception of another type leaves the helper and
    // fails the test, which is wanted, since a content problem must not come out as anything else.
    try {
        Content::from_strings({"S"}, {{"S", scene}}, templates)->validate();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

// A scene of object A holding one component, and an object B without components.
std::string with_component(const std::string& component) {
    // The fixed frame puts the component at /objects/0/components/0, which the expected pointers
    // rely on. B gives "/B" something to resolve to, and because it is bare, a component reference
    // to it can be refused.
    return R"({"objects": [{"name": "A", "components": [)" + component + R"(]}, {"name": "B"}]})";
}
// The text is spliced in as it is, so a caller may pass several objects separated by commas. The
// duplicate root case does this with A, B, A and expects the fault at /objects/2.
std::string with_object(const std::string& object) {
    return R"({"objects": [)" + object + "]}";
}

// One faulty scene and the message it must give. Only the first problem is returned, so each scene
// should hold exactly one fault; a second could hide the one under test.
struct ErrorCase {
    const char* what;
    std::string scene;
    std::string where;    // "file: pointer", matched whole
    std::string problem;  // a fragment of the rest
    // A case that leaves this out gets the truck. One that gives its own map replaces the truck
    // rather than adding to it, so its scene can only refer to the templates it lists.
    Files templates = {{"truck", kTruck}};
};

// A table test: a new check in the content reader needs a row here. The file part of the expected
// place is the file that holds the fault, so a fault inside a template is reported under
// templates/ even though a scene pulled it in.
TEST_F(ContentFiles, EveryProblemNamesTheFileThePointerAndWhatIsWrong) {
    // The pointer that with_component leads to. Rows append the key at fault, such as "/speed", or
    // nothing when the component itself is at fault because a key is missing.
    const std::string comp0 = "scenes/S.json: /objects/0/components/0";
    // Some values are picked for their size. 1e39 fits a double but not a float, whose limit is
    // about 3.4e38. 9999999999 is above the 32-bit limit 2147483647. 4294967301 is 2^32 + 5, so
    // cutting it to 32 bits before the range check would give the valid layer 5. In a JSON pointer
    // "~" is written ~0 and "/" is written ~1, so the key a/b~c becomes a~1b~0c.
    const ErrorCase cases[] = {
        {"unknown type", with_component(R"({"type": "Nope"})"), comp0 + "/type",
         "unknown component type 'Nope'"},
        {"component without type", with_component(R"({"label": "x"})"), comp0, "needs a \"type\""},
        {"unknown field", with_component(R"({"type": "Recorder", "sped": 1})"), comp0 + "/sped",
         "unknown field 'sped' of Recorder"},
        {"a stray path key is no field", with_component(R"({"type": "Recorder", "path": "B"})"),
         comp0 + "/path", "unknown field 'path' of Recorder"},
        {"unknown field deep down",
         with_object(R"({"name": "A", "children": [{"name": "K", "components": [{"type": "Recorder"},
                                                    {"type": "Recorder", "speeed": 2}]}]})"),
         "scenes/S.json: /objects/0/children/0/components/1/speeed", "unknown field 'speeed'"},
        {"dangling absolute path", with_component(R"({"type": "Recorder", "target": "/Nowhere"})"),
         comp0 + "/target", "dangling path '/Nowhere'"},
        {"dangling relative path", with_component(R"({"type": "Recorder", "target": "Arm/Hand"})"),
         comp0 + "/target", "dangling path 'Arm/Hand'"},
        {"dangling path in a list", with_component(R"({"type": "Recorder", "targets": ["/B", "/B/X"]})"),
         comp0 + "/targets/1", "dangling path '/B/X'"},
        {"component reference to an object without one",
         with_component(R"({"type": "Recorder", "peer": "/B"})"), comp0 + "/peer",
         "object '/B' has no component"},
        {"string for a number", with_component(R"({"type": "Recorder", "speed": "fast"})"), comp0 + "/speed",
         "expected a number, got a string"},
        {"number too large for a float", with_component(R"({"type": "Recorder", "speed": 1e39})"),
         comp0 + "/speed", "number 1e+39 is out of range"},
        {"fraction for an integer", with_component(R"({"type": "Recorder", "count": 1.5})"), comp0 + "/count",
         "expected an integer"},
        {"integer out of range", with_component(R"({"type": "Recorder", "count": 9999999999})"),
         comp0 + "/count", "out of range"},
        {"string for a flag", with_component(R"({"type": "Recorder", "flag": "yes"})"), comp0 + "/flag",
         "expected true or false"},
        {"number for a string", with_component(R"({"type": "Recorder", "label": 5})"), comp0 + "/label",
         "expected a string, got an integer"},
        {"bad hex colour", with_component(R"({"type": "Recorder", "tint": "#12345z"})"), comp0 + "/tint",
         "colour '#12345z' is not #rrggbb"},
        {"signed hex colour", with_component(R"({"type": "Recorder", "tint": "#-1ff00"})"), comp0 + "/tint",
         "colour '#-1ff00' is not #rrggbb"},
        {"short colour", with_component(R"({"type": "Recorder", "tint": [1, 0]})"), comp0 + "/tint",
         "expected an array of 3 to 4 numbers"},
        {"word for a vector", with_component(R"({"type": "Recorder", "offset": "up"})"), comp0 + "/offset",
         "expected an array of 3 numbers"},
        {"string for a list", with_component(R"({"type": "Recorder", "targets": "/B"})"), comp0 + "/targets",
         "expected an array"},
        {"number for a path", with_component(R"({"type": "Recorder", "target": 3})"), comp0 + "/target",
         "expected a path to an object"},
        {"string for enabled", with_component(R"({"type": "Recorder", "enabled": "no"})"), comp0 + "/enabled",
         "expected true or false"},
        {"unknown template reference", with_component(R"({"type": "Recorder", "tmpl": "@dumptruck"})"),
         comp0 + "/tmpl", "unknown template 'dumptruck'"},
        {"template reference without @", with_component(R"({"type": "Recorder", "tmpl": "truck"})"),
         comp0 + "/tmpl", "expected a template name like \"@dump_truck\""},
        {"short position", with_object(R"({"name": "A", "position": [1, 2]})"),
         "scenes/S.json: /objects/0/position", "expected an array of 3 numbers"},
        {"number for active", with_object(R"({"name": "A", "active": 1})"),
         "scenes/S.json: /objects/0/active", "expected true or false"},
        {"unknown layer name", with_object(R"({"name": "A", "layer": "Radr"})"),
         "scenes/S.json: /objects/0/layer", "unknown layer \"Radr\""},
        {"layer out of range", with_object(R"({"name": "A", "layer": 32})"),
         "scenes/S.json: /objects/0/layer", "unknown layer 32"},
        {"layer that would wrap into range", with_object(R"({"name": "A", "layer": 4294967301})"),
         "scenes/S.json: /objects/0/layer", "unknown layer 4294967301"},
        {"empty name", with_object(R"({"name": ""})"), "scenes/S.json: /objects/0/name",
         "expected a non-empty name"},
        {"slash in a name", with_object(R"({"name": "A/B"})"), "scenes/S.json: /objects/0/name",
         "cannot contain '/'"},
        {"unknown object key", with_object(R"({"name": "A", "colour": "#ffffff"})"),
         "scenes/S.json: /objects/0/colour", "unknown key 'colour'"},
        {"pointer escapes / and ~", with_object(R"({"name": "A", "a/b~c": 1})"),
         "scenes/S.json: /objects/0/a~1b~0c", "unknown key 'a/b~c'"},
        {"unknown top-level key", R"({"objets": []})", "scenes/S.json: /objets", "unknown key 'objets'"},
        {"no objects", R"({})", "scenes/S.json: /", "expected an array \"objects\""},
        {"duplicate root names", with_object(R"({"name": "A"}, {"name": "B"}, {"name": "A"})"),
         "scenes/S.json: /objects/2", "duplicate root object name 'A'"},
        {"duplicate child names", with_object(R"({"name": "A", "children": [{"name": "K"}, {"name": "K"}]})"),
         "scenes/S.json: /objects/0/children/1", "duplicate child name 'K' under 'A'"},
        {"child named like a template child",
         with_object(R"({"template": "truck", "children": [{"name": "Bed"}]})"),
         "scenes/S.json: /objects/0/children/0", "duplicate child name 'Bed' under 'Truck'"},
        {"unknown template", with_object(R"({"name": "A", "template": "dumptruck"})"),
         "scenes/S.json: /objects/0/template", "unknown template 'dumptruck'"},
        {"override of a missing object",
         with_object(R"({"template": "truck", "override": [{"path": "Bed/Lid", "active": false}]})"),
         "scenes/S.json: /objects/0/override/0/path", "the template has no object at 'Bed/Lid'"},
        {"override with a number for a path",
         with_object(R"({"template": "truck", "override": [{"path": 2}]})"),
         "scenes/S.json: /objects/0/override/0/path", "expected a path"},
        {"override with a number for a type",
         with_object(R"({"template": "truck", "override": [{"path": "Bed", "type": 2}]})"),
         "scenes/S.json: /objects/0/override/0/type", "expected a component type name"},
        {"override of a missing component",
         with_object(R"({"template": "truck", "override": [{"path": "Bed/Gate", "type": "Recorder"}]})"),
         "scenes/S.json: /objects/0/override/0/type", "has no Recorder"},
        {"override of an unknown field",
         with_object(
             R"({"template": "truck", "override": [{"path": "Bed", "type": "Recorder", "sped": 1}]})"),
         "scenes/S.json: /objects/0/override/0/sped", "unknown field 'sped' of Recorder"},
        {"field override without a type",
         with_object(R"({"template": "truck", "override": [{"path": "Bed", "speed": 1}]})"),
         "scenes/S.json: /objects/0/override/0/speed", "field overrides need a \"type\""},
        {"override outside a template", with_object(R"({"name": "A", "override": []})"),
         "scenes/S.json: /objects/0/override", "only applies to template instances"},
        {"problem inside a template file",
         with_object(R"({"template": "bad"})"),
         "templates/bad.json: /object/children/0/components/0/type",
         "unknown component type 'Nope'",
         {{"bad",
           R"({"object": {"name": "X", "children": [{"name": "Y", "components": [{"type": "Nope"}]}]}})"}}},
        {"template path leaving the template",
         with_object(R"({"name": "B"}, {"template": "bad"})"),
         "templates/bad.json: /object/components/0/target",
         "dangling path '/B'",
         {{"bad", R"({"object": {"name": "X", "components": [{"type": "Recorder", "target": "/B"}]}})"}}},
        {"template that contains itself",
         with_object(R"({"template": "loop"})"),
         "templates/loop.json: /object/children/0/template",
         "nest too deeply",
         {{"loop", R"({"object": {"name": "L", "children": [{"template": "loop"}]}})"}}},
        {"template file without object",
         with_object(R"({"template": "empty"})"),
         "templates/empty.json: /",
         "holds one \"object\"",
         {{"empty", R"({"objects": []})"}}},
    };
    // All rows share the same two assertions, so the trace below is what tells which row failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = first_problem(c.scene, c.templates);
        // The two extra characters take in the ": " after the pointer, which is what makes the
        // match whole. Without them the row expecting "scenes/S.json: /" would also accept a
        // message about /objects/0, since that starts with the same text.
        EXPECT_EQ(message.substr(0, c.where.size() + 2), c.where + ": ") << message;
        // The search starts after the pointer, so a word that happens to occur in the file name or
        // pointer cannot stand in for the description. npos means the fragment was not found.
        EXPECT_NE(message.find(c.problem, c.where.size()), std::string::npos) << message;
    }
}

// Objects nested n levels deep: {"objects": [{"name": "N", "children": [{"name": "N", ...}]}]}.
std::string nested_objects(int n) {
    // The opening and closing halves grow together, one piece of each per level, which keeps the
    // JSON balanced for any n. Building the text in a loop also keeps the helper itself free of
    // recursion.
    std::string open, close;
    for (int i = 0; i < n; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    // The leaf adds one more object, so n wrappers make a chain of n + 1 objects, and n = 0 gives
    // a scene with the leaf alone.
    return R"({"objects": [)" + open + R"({"name": "Leaf"})" + close + "]}";
}

// Covers the depth limit twice: in one scene file, and across a scene and a template that are each
// shallow enough on their own.
TEST_F(ContentFiles, DeepNestingIsOneShortErrorNotACrash) {
    // Far deeper than any stack holds when every level is a call: the builder must stop at its limit.
    const std::string message = first_problem(nested_objects(30000));
    // rfind with position 0 can only match at the very start, so this reads as "starts with". The
    // tests below use the same idiom wherever the rest of a message is left open.
    EXPECT_EQ(message.rfind("scenes/S.json: /objects/0/children/0/children/0/", 0), 0u)
        << message.substr(0, 200);
    EXPECT_NE(message.find(": objects nest more than 64 levels deep"), std::string::npos)
        << message.substr(0, 200);
    // Each level adds "/children/0", 11 characters, to the pointer. Stopping near level 64 gives
    // roughly 700 characters, while a pointer to the bottom of 30000 levels would take about
    // 330000. The bound therefore also shows that the builder stopped at its limit.
    EXPECT_LT(message.size(), 1000u);
    // 60 wrappers and the leaf make 61 objects, just under the limit of 64, so a limit lowered by
    // mistake shows up here.
    EXPECT_EQ(first_problem(nested_objects(60)), "(no error)") << "a deep but sane tree is fine";

    // A template's objects count from where the template is placed.
    std::string deep_template = R"({"object": )";
    std::string close;
    // 40 wrappers and a leaf: 41 levels, which the limit would allow if the template stood at the
    // root of a scene.
    for (int i = 0; i < 40; ++i) {
        deep_template += R"({"name": "T", "children": [)";
        close += "]}";
    }
    deep_template += R"({"name": "Leaf"})" + close + "}";
    std::string scene = R"({"objects": [)";
    // The string still holds the template's 40 closers. Left in, they would follow the scene's own
    // and make it invalid JSON, and the test would then see a parse error instead of the depth
    // error.
    close.clear();
    for (int i = 0; i < 30; ++i) {
        scene += R"({"name": "N", "children": [)";
        close += "]}";
    }
    // The instance sits below 30 scene objects, so its leaf lands at about 30 + 41 = 71 levels,
    // over the limit, though neither file passes 64 alone.
    scene += R"({"template": "deep"})" + close + "]}";
    const std::string through_template = first_problem(scene, {{"deep", deep_template}});
    // The limit is reached while inside the template, so the message names the template's file and
    // the pointer starts again at /object instead of continuing the scene's.
    EXPECT_EQ(through_template.rfind("templates/deep.json: /object/children/0/", 0), 0u) << through_template;
    EXPECT_NE(through_template.find("nest more than 64 levels"), std::string::npos) << through_template;
}

// The quoted value comes straight from the file and can be of any size, so the message must cut
// it. The nested case matters most: turning such a value into text with one call per level could
// run out of stack before any cutting takes place.
TEST_F(ContentFiles, AnErrorQuotesOnlyTheStartOfTheValue) {
    struct Case {
        const char* what;
        std::string value;  // the object's "position"
    };
    // 100000 brackets each way make a valid JSON value of 200000 characters that holds nothing but
    // nesting.
    std::string deep_array;
    for (int i = 0; i < 100000; ++i) deep_array += "[";
    for (int i = 0; i < 100000; ++i) deep_array += "]";
    std::string long_array = "[";
    for (int i = 0; i < 5000; ++i) long_array += "1234567,";
    // The loop leaves a comma at the end, so one last number is needed before the bracket. That
    // makes 5001 elements, about 40000 characters.
    long_array += "1]";
    // Every value is wrong for a position, which takes an array of 3 numbers, so each one reaches
    // the code that quotes it.
    const Case cases[] = {
        {"a deeply nested value", deep_array},
        {"a long array", long_array},
        {"a long string", "\"" + std::string(20000, 'x') + "\""},
        {"a big object", R"({"a": ")" + std::string(5000, 'y') + R"(", "b": [1, 2, 3]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message =
            first_problem(with_object(R"({"name": "A", "position": )" + c.value + "}"));
        EXPECT_EQ(message.rfind("scenes/S.json: /objects/0/position: ", 0), 0u) << message.substr(0, 200);
        // The limit covers the whole message, place included, although the values run from about
        // 5000 to 200000 characters. The failure text is cut as well, so a broken limit does not
        // flood the log.
        EXPECT_LT(message.size(), 200u) << message.substr(0, 300);
        // The dots tell the reader that the quoted value goes on.
        EXPECT_NE(message.find("..."), std::string::npos) << message;
    }
    // A short value is quoted whole.
    EXPECT_EQ(first_problem(with_object(R"({"name": "A", "position": [1, 2]})")),
              "scenes/S.json: /objects/0/position: expected an array of 3 numbers, got [1,2]");
}

TEST_F(ContentFiles, BadJsonNamesTheFile) {
    // Each tuple holds the scenes, the templates and the expected start of the message. The first
    // scene is cut off in the middle; in the second the scene is fine but the template uses single
    // quotes, which JSON does not allow, so the template's file must be named.
    for (const auto& [scenes, templates, where] :
         {std::tuple<Files, Files, std::string>{{{"S", R"({"objects": [)"}}, {}, "scenes/S.json: /: "},
          std::tuple<Files, Files, std::string>{
              {{"S", R"({"objects": []})"}}, {{"t", "{'object': 1}"}}, "templates/t.json: /: "}}) {
        SCOPED_TRACE(where);
        try {
            // There is no validate here on purpose: text that cannot be parsed must already be
            // refused on reading. The pointer is "/" because there is no parsed document to point
            // into.
            Content::from_strings({"S"}, scenes, templates);
            ADD_FAILURE() << "expected a ContentError";
        } catch (const ContentError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.substr(0, where.size()), where) << m;
            EXPECT_NE(m.find("not valid JSON"), std::string::npos) << m;
        }
    }
}

// The largest double is about 1.8e308, so 1e400 fits none. Compare 1e39 in the table above, which
// parses as a double and is refused later, at its own field, for not fitting a float.
TEST_F(ContentFiles, ANumberNoTypeHoldsIsAContentError) {
    // Well-formed JSON, but no double holds it: the parser throws another kind of error (found by fuzzing).
    for (const char* number : {"1e400", "-1e400"}) {
        SCOPED_TRACE(number);
        try {
            // The number is pasted in as text, since a C++ double could not carry it. As with
            // broken syntax, the failure comes from reading, so the message can only point at "/".
            Content::from_strings({"S"},
                                  {{"S", std::string(R"({"objects": [{"position": [)") + number + "]}]}"}});
            ADD_FAILURE() << "expected a ContentError";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("scenes/S.json: /: a number out of range", 0), 0u)
                << e.what();
        }
    }
}

// A scene can be loaded without validate having been called, so loading has to refuse the same
// fault in the same words.
TEST_F(ContentFiles, LoadingABadSceneFailsWithTheSameMessage) {
    // Kept outside the try so that the error has to come from load_scene. A throw from this step
    // would not be caught and would fail the test by itself.
    sim.use_fixture({"S"}, {{"S", with_component(R"({"type": "Recorder", "target": "/Nowhere"})")}}, {},
                    false);
    try {
        sim.load_scene("S");
        // FAIL leaves the test at once, unlike ADD_FAILURE, which the looping tests use so that
        // their remaining cases still run.
        FAIL() << "expected a ContentError";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "scenes/S.json: /objects/0/components/0/target: dangling path '/Nowhere'");
    }
}

// Shows one child of its object, the one `shown` names, for the scene's life.
class OneChild : public Component {
  public:
    // An index from 0 into the children in file order. In kChoices the value 2 picks B, which
    // comes after A and Bad.
    int shown = 0;
    std::optional<std::size_t> only_child_shown() override { return static_cast<std::size_t>(shown); }
};

// A chooser over a plain child with content, one with a fault of its own, the shown one, and a template
// instance.
const char* kChoices = R"({"objects": [{"name": "Choices", "components": [{"type": "OneChild", "shown": 2}],
    "children": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}], "children": [{"name": "A1"}]},
        {"name": "Bad", "components": [{"type": "Recorder", "no_such_field": 1}]},
        {"name": "B", "tag": "park", "components": [{"type": "Recorder", "label": "b"}],
         "children": [{"name": "B1"}]},
        {"name": "T", "template": "truck"}]}]})";

// Two views of one scene: validate walks all the children and finds the fault in a hidden one,
// while loading builds little more than the shown child and so never trips over that fault.
TEST_F(ContentFiles, AChooserGetsOnlyItsShownChildBuiltAndTheChecksStillSeeEveryOne) {
    // Has to come before the scene is read, or "OneChild" would be an unknown type. The registry
    // is a single shared instance, so the type stays registered after this test ends.
    reflect::Registry::instance().add<OneChild>("OneChild").field("shown", &OneChild::shown);
    // The fault sits in child 1 while child 2 is the one shown, so this message proves that the
    // check does not follow the chooser.
    EXPECT_EQ(first_problem(kChoices),
              "scenes/S.json: /objects/0/children/1/components/0/no_such_field: unknown field "
              "'no_such_field' of Recorder");

    // The same scene that validate has just refused loads here, because the unknown field belongs
    // to a child whose components are not built.
    sim.use_fixture({"S"}, {{"S", kChoices}}, {{"truck", kTruck}});
    GameObject& choices = sim.object("/Choices");
    // Hidden children still exist as objects, so the count and the indexes match the file. The
    // chooser's index depends on that.
    ASSERT_EQ(choices.child_count(), 4u);
    GameObject& b = sim.object("/Choices/B");
    EXPECT_TRUE(b.active_in_hierarchy());
    EXPECT_EQ(b.tag(), "park");
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(b.get_component<Recorder>(), nullptr);
    EXPECT_EQ(b.get_component<Recorder>()->label, "b");
    EXPECT_NE(sim.find("/Choices/B/B1"), nullptr);
    // A hidden child keeps its name and nothing more: it is inactive, A1 is missing from under A,
    // and neither object has a component.
    for (const char* empty : {"/Choices/A", "/Choices/Bad"}) {
        GameObject& o = sim.object(empty);
        EXPECT_FALSE(o.active_self()) << empty;
        EXPECT_EQ(o.child_count(), 0u) << empty;
        EXPECT_TRUE(o.components().empty()) << empty;
    }
    // A template instance takes its name from the template: it is built whole.
    EXPECT_NE(sim.find("/Choices/T/Bed/Gate"), nullptr);
}

// The scene sets each key to something that differs from what an untouched object would be
// expected to have, so a key that is skipped shows up. "comment" is accepted both at the top level
// and on an object, while other unknown keys are errors.
TEST_F(ContentFiles, ReadsEveryKeyOfAnObject) {
    sim.use_fixture({"S"}, {{"S", R"({"comment": "every key once", "objects": [
        {"name": "Ground", "tag": "park", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2], "comment": "authors' note",
         "components": [{"type": "Recorder", "label": "g", "speed": 1.5, "count": -3, "flag": true,
                         "tint": "#ff000080", "offset": [4, 5, 6], "tmpl": "@truck", "target": "/Later",
                         "peer": "Child", "targets": ["/Later", null, "Child"], "enabled": false}],
         "children": [{"name": "Child", "layer": 8, "components": [{"type": "Recorder", "tint": [0, 0.5, 1]}]}]},
        {"name": "Later", "active": false},
        {"name": "T1", "template": "truck", "tag": "Player", "children": [{"name": "Extra"}],
         "override": [{"path": "Bed", "active": false, "type": "Recorder", "speed": 4, "enabled": false},
                      {"path": "Bed/Gate", "active": false}]}
    ]})"}},
                    {{"truck", kTruck}});
    GameObject& ground = sim.object("/Ground");
    EXPECT_EQ(ground.tag(), "park");
    // The layer was given by name here and as the number 8 on Child, so both spellings are
    // covered.
    EXPECT_EQ(ground.layer(), kLayerUI);
    EXPECT_EQ(ground.transform().local_position(), (Vec3{1, 2, 3}));
    // The angle gets a tolerance, whereas position and scale are compared exactly.
    EXPECT_NEAR(ground.transform().local_euler_angles().y, 90, 1e-3);
    EXPECT_EQ(ground.transform().local_scale(), (Vec3{2, 2, 2}));
    auto* g = ground.get_component<Recorder>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->label, "g");
    EXPECT_EQ(g->speed, 1.5f);
    EXPECT_EQ(g->count, -3);
    EXPECT_TRUE(g->flag);
    // Eight hex digits carry alpha in the last pair: 0x80 is 128, so alpha is 128/255, about 0.5.
    EXPECT_EQ(g->tint, (Color{1, 0, 0, 128.0f / 255}));
    EXPECT_EQ(g->offset, (Vec3{4, 5, 6}));
    EXPECT_EQ(g->tmpl.name, "truck");
    EXPECT_FALSE(g->enabled());
    EXPECT_EQ(g->target.get(), sim.find("/Later")) << "paths may point forward";
    // A path without a leading slash starts at the object that holds the component, so "Child"
    // means /Ground/Child. The field refers to a component, and the path names the object it sits
    // on.
    EXPECT_EQ(g->peer.get(), sim.object("/Ground/Child").get_component<Recorder>());
    // The size must hold before the list is indexed. It is 3 because null keeps its place as an
    // empty reference instead of being dropped.
    ASSERT_EQ(g->targets.size(), 3u);
    EXPECT_EQ(g->targets[0].get(), sim.find("/Later"));
    EXPECT_EQ(g->targets[1].get(), nullptr);
    EXPECT_EQ(g->targets[2].get(), sim.find("/Ground/Child"));
    EXPECT_EQ(sim.object("/Ground/Child").layer(), 8);
    // A colour given as three numbers gets alpha 1.
    EXPECT_EQ(sim.object("/Ground/Child").get_component<Recorder>()->tint, (Color{0, 0.5f, 1, 1}));
    EXPECT_FALSE(sim.object("/Later").active_self());

    GameObject& t1 = sim.object("/T1");
    EXPECT_EQ(t1.tag(), "Player");
    // The instance's own children come after those of the template: Bed is child 0 and Extra is
    // child 1.
    ASSERT_EQ(t1.child_count(), 2u);
    EXPECT_EQ(t1.child(1)->name(), "Extra");
    GameObject& bed = sim.object("/T1/Bed");
    // One override entry can change the object and a component together: "active" goes to Bed
    // itself, while "speed" and "enabled" go to the Recorder that "type" names.
    EXPECT_FALSE(bed.active_self());
    EXPECT_EQ(bed.get_component<Recorder>()->speed, 4.0f);
    EXPECT_FALSE(bed.get_component<Recorder>()->enabled());
    // This entry has no "type", which is allowed since it touches only the object.
    EXPECT_FALSE(sim.object("/T1/Bed/Gate").active_self());
    EXPECT_EQ(sim.find("/Truck"), nullptr) << "the instance's name replaces the template root's";
}

TEST_F(ContentFiles, LaterOverrideOfAListReplacesTheEarlierOne) {
    // Regression: the first override's path references were resolved into the list the second
    // override had already replaced (a write into freed memory).
    sim.use_fixture({"S"}, {{"S", R"({"objects": [{"name": "A"}, {"name": "B"},
        {"name": "T", "template": "truck", "override": [
            {"type": "Recorder", "targets": ["/A"], "target": "/A"},
            {"type": "Recorder", "targets": ["/B", "/B", "/B", "/B", "/B", "/B", "/B", "/B", "/B"]},
            {"type": "Recorder", "target": "/B"}]}]})"}},
                    {{"truck", kTruck}});
    auto* r = sim.object("/T").get_component<Recorder>();
    // Nine rather than ten: the second list replaces the first and is not added to it.
    ASSERT_EQ(r->targets.size(), 9u);
    // An entry that points to A or to nothing would mean a reference from the replaced list was
    // still being filled in.
    for (const auto& t : r->targets) EXPECT_EQ(t.get(), sim.find("/B"));
    EXPECT_EQ(r->target.get(), sim.find("/B"));
}

// Writes a content folder into a temporary directory.
void write(const std::filesystem::path& p, const std::string& text) {
    // Does nothing when the folder is already there, so a test can write several files into one
    // folder.
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next load. Opening it this way empties an existing file, so a second write
    // replaces the first.
    std::ofstream(p) << text;
}

TEST_F(ContentFiles, FolderProblemsNameTheRealFile) {
    testing::TempDir dir;
    const auto root = dir.path();
    // Reads the folder again on each call, so every expectation below sees the files as the last
    // write left them.
    auto problem = [&] {
        try {
            Content::load(root)->validate();
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    // The folder is still empty. Each write from here on cures the current problem and brings in
    // the next, so the order of the steps matters.
    EXPECT_EQ(problem(),
              (root / "build.json").string() + ": missing (the content folder needs a build list)");
    write(root / "build.json", R"({"scenes": ["Menu"]})");
    EXPECT_EQ(problem().rfind((root / "build.json").string() + ": /scenes: scene 'Menu' has no file", 0), 0u)
        << problem();
    write(root / "scenes" / "Menu.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(problem(), (root / "scenes" / "Menu.json").string() +
                             ": /objects/0/components/0/type: unknown component type 'Nope'");
    write(root / "scenes" / "Menu.json", R"({"objects": []})");
    // No scene uses crate, yet its unknown layer is reported: templates are checked even when
    // nothing places them.
    write(root / "templates" / "crate.json", R"({"object": {"name": "C", "layer": "Nope"}})");
    EXPECT_EQ(problem(),
              (root / "templates" / "crate.json").string() + ": /object/layer: unknown layer \"Nope\"");
    write(root / "templates" / "crate.json", "{");
    EXPECT_EQ(problem().rfind((root / "templates" / "crate.json").string() + ": /: not valid JSON", 0), 0u)
        << problem();
    write(root / "templates" / "crate.json", R"({"object": {"name": "C"}})");
    // With every file repaired the same folder passes, so none of the earlier problems has stuck.
    EXPECT_EQ(problem(), "(no error)");
}

TEST_F(ContentFiles, EveryBuildListProblemNamesBuildJson) {
    testing::TempDir dir;
    const auto root = dir.path();
    // A sound scene, so that rows naming Menu can fail only because of the build list.
    write(root / "scenes" / "Menu.json", R"({"objects": []})");
    // A folder with the name of a scene file: the name exists but cannot be read as a file. The
    // 'Folder' row depends on it.
    std::filesystem::create_directories(root / "scenes" / "Folder.json");
    const std::string build = (root / "build.json").string();
    struct Case {
        std::string text;
        std::string expected;  // the start of the message after "<build.json>: "
    };
    // When one entry is at fault the pointer carries its index: in ["Menu", 3] it is /scenes/1. A
    // top level that is not an object gives the same message as a "scenes" of the wrong type.
    const Case cases[] = {
        {R"({"scenes": []})", "/scenes: the build list is empty"},
        {R"({"scenes": "Menu"})", "/scenes: expected an array of scene names"},
        {R"([])", "/scenes: expected an array of scene names"},
        {R"({"scenes": ["Menu", 3]})", "/scenes/1: expected a scene name"},
        {R"({"scenes": [""]})", "/scenes/0: expected a scene name"},
        {R"({"scenes": ["../scenes/Menu"]})",
         "/scenes/0: a scene name is a file name in scenes/, not a path"},
        {R"({"scenes": [".."]})", "/scenes/0: a scene name is a file name in scenes/, not a path"},
        {R"({"scenes": ["Menu", "Menu"]})", "/scenes/1: scene 'Menu' is listed twice"},
        {R"({"scenes": ["Folder"]})", "/scenes: scene 'Folder': "},
        {R"({"scenes": [)", "/: not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write(root / "build.json", c.text);
        try {
            // Load alone has to refuse these lists; validate is not needed to find them.
            Content::load(root);
            ADD_FAILURE() << "expected a ContentError";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(build + ": " + c.expected, 0), 0u) << e.what();
        }
    }
}

TEST_F(ContentFiles, AFolderIsReadOnceUntilOneOfItsFilesChanges) {
    testing::TempDir dir;
    const auto root = dir.path();
    write(root / "build.json", R"({"scenes": ["Menu"]})");
    write(root / "scenes" / "Menu.json", R"({"objects": [{"name": "A"}]})");
    const auto first = Content::load(root);
    // Comparing the addresses shows that the very same object came back, not an equal one read
    // again.
    EXPECT_EQ(Content::load(root).get(), first.get()) << "unchanged files give the content already read";
    // Installs the content in the world, loads its scene and joins the root names. A result of
    // exactly "B" therefore also shows that the root A from the earlier load is gone.
    auto names = [&](const std::shared_ptr<Content>& c) {
        c->install(sim.world());
        sim.world().load_scene_now("Menu");
        std::string out;
        for (GameObject* r : sim.world().roots()) out += r->name();
        return out;
    };
    EXPECT_EQ(names(first), "A");
    // Same size, same folder: only the bytes differ.
    write(root / "scenes" / "Menu.json", R"({"objects": [{"name": "B"}]})");
    const auto second = Content::load(root);
    // first is still held here, so its memory cannot have been reused, and a different address
    // really means a new object.
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(names(second), "B") << "a scene loaded after its file changed is read afresh";
    write(root / "templates" / "crate.json",
          R"({"object": {"name": "C", "components": [{"type": "Nope"}]}})");
    const auto third = Content::load(root);
    EXPECT_TRUE(third->has_template("crate")) << "a new template file is seen";
    EXPECT_THROW(third->validate(), ContentError) << "and checked, though the folder passed before";
    // second was read before crate.json existed, so it passes. The next line makes sure that this
    // pass is not credited to third, which comes from the same folder.
    second->validate();
    EXPECT_THROW(third->validate(), ContentError) << "a failed check is not remembered as passed";
}

TEST_F(ContentFiles, ACheckThatPassedIsRememberedPerContentAndProgram) {
    // Each run reads its content afresh (a new Content): only the record tells it the check passed.
    testing::TempDir dir;
    // The "cache" folder does not exist yet, so the record can only be kept if validate_recorded
    // creates it. The second run below would count 1 instead of 0 otherwise.
    const auto record = dir.path() / "cache" / "content-checked";
    int checks = 0;
    // Returning normally means the scene passed. The content has one scene, so a run counts 1 when
    // it was checked and 0 when the record answered.
    const Content::SceneCheck count = [&](const World&, const std::string&) { ++checks; };
    const Content::SceneCheck refuse = [&](const World&, const std::string& file) {
        ++checks;
        throw ContentError(file + ": refused");
    };
    const std::string scene_a = R"({"objects": [{"name": "A"}]})",
                      scene_b = R"({"objects": [{"name": "B"}]})";
    // Resets the counter, so the result covers this run alone. When the check throws, the
    // exception passes through and nothing is returned.
    auto run = [&](const std::string& scene, const std::string& program, const Content::SceneCheck& check) {
        checks = 0;
        Content::from_strings({"S"}, {{"S", scene}})->validate_recorded(check, record, program);
        return checks;
    };
    EXPECT_EQ(run(scene_a, "p1", count), 1) << "no record yet: the check runs";
    EXPECT_EQ(run(scene_a, "p1", count), 0) << "the same content, the same program: remembered";
    EXPECT_EQ(run(scene_b, "p1", count), 1) << "content changed by one byte: checked again";
    EXPECT_EQ(run(scene_a, "p2", count), 1) << "another program checks by its own rules";
    // By now three passes have been recorded: scene_a for p1, scene_b for p1 and scene_a for p2.
    // The first must have survived the two that followed.
    EXPECT_EQ(run(scene_a, "p1", count), 0) << "older passes are still kept";

    EXPECT_THROW(run(R"({"objects": [{"name": "C"}]})", "p1", refuse), ContentError);
    // Only a check that runs again can throw, so this second throw is the proof. Had the failure
    // been stored as a pass, the call would have returned quietly.
    EXPECT_THROW(run(R"({"objects": [{"name": "C"}]})", "p1", refuse), ContentError)
        << "a failed check is not remembered as passed";

    // The text starts with a zero byte, so building a string from the pointer alone would give an
    // empty one. The length is passed instead: sizeof is 13 with the terminator, which leaves 12
    // bytes.
    static constexpr char kBinary[] = "\0\xff\n\n garbage";
    for (const std::string& junk :
         {std::string(kBinary, sizeof kBinary - 1), std::string(9000, 'x'), std::string()}) {
        // Overwrites the record and with it the passes stored so far, so the pair that was
        // remembered a moment ago has to be checked again.
        write(record, junk);
        EXPECT_EQ(run(scene_a, "p1", count), 1) << "a corrupt or empty record is ignored";
        EXPECT_EQ(run(scene_a, "p1", count), 0) << "and written again";
    }
    // A record that cannot be written (its folder is a file) only means checking every time.
    const auto blocked = dir.path() / "blocked";
    write(blocked, "a file");
    // Two rounds, since one alone would count 1 in any case. The second shows that nothing was
    // remembered and that the failed write did not turn into an error.
    for (int i = 0; i < 2; ++i) {
        checks = 0;
        Content::from_strings({"S"}, {{"S", scene_a}})
            ->validate_recorded(count, blocked / "content-checked", "p1");
        EXPECT_EQ(checks, 1);
    }
}

// The physical fields' ranges, driven through the shipped road roller with one value changed: a value past
// either end is refused naming the template, the pointer, the value and the range; the ends themselves are
// accepted. Transform scales and positions are checked the same way.
TEST_F(ContentFiles, APhysicalValueOutsideItsRangeIsRefusedNamingItAndTheRange) {
    // The whole shipped folder is read, keyed by file name without extension as scenes refer to
    // templates, so whatever the roller refers to can be found as well.
    Files templates;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(TRACKBED_CONTENT_DIR) + "/templates")) {
        std::ifstream in(e.path());
        templates[e.path().stem().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::string roller = templates.at("vehicle_road_roller");
    // The cases address components by index. If the shipped file is reordered, this stops the test
    // here instead of letting the cases change fields of the wrong component.
    ASSERT_EQ(nlohmann::json::parse(roller)["object"]["components"][2]["type"], "Collider");
    struct Case {
        const char* pointer;  // into the template
        // bad must be refused, low and high accepted. Where another row already covers the ends,
        // low and high are just ordinary valid values.
        nlohmann::json bad, low, high;
        const char* range;
    };
    // For vectors one element out of range is enough, as in {1, 0, 1} for a size. The lower ends
    // differ: a scale may be 0, but a collider size starts at 0.001 and a mass must be above 0
    // too.
    const Case cases[] = {
        {"/object/components/0/mass", 3.4e38, 0.001, 1e6, "0.001..1000000 of RigidBody.mass"},
        {"/object/components/0/mass", 0, 0.001, 1e6, "0.001..1000000 of RigidBody.mass"},
        {"/object/components/0/drag", -0.1, 0, 100, "0..100 of RigidBody.drag"},
        {"/object/components/0/angular_drag", -1, 0, 100, "0..100 of RigidBody.angular_drag"},
        {"/object/components/0/max_speed", -1, 0, 1000, "0..1000 of RigidBody.max_speed"},
        {"/object/components/1/mass", -5, 1, 1e6, "1..1000000 of VehicleController.mass"},
        {"/object/components/1/top_speed_kmh", 0, 1, 1000, "1..1000 of VehicleController.top_speed_kmh"},
        {"/object/components/1/wheel_radius", 1e30, 0.01, 10, "0.01..10 of VehicleController.wheel_radius"},
        {"/object/components/1/friction", -1, 0, 100, "0..100 of VehicleController.friction"},
        {"/object/components/1/center_of_mass",
         {0, 1e9, 0},
         {0, -10000, 0},
         {0, 10000, 0},
         "-10000..10000 of VehicleController.center_of_mass"},
        {"/object/components/2/size",
         {1, 0, 1},
         {0.001, 0.001, 0.001},
         {1e4, 1e4, 1e4},
         "0.001..10000 of Collider.size"},
        {"/object/components/2/size", {1e30, 1, 1}, {1, 1, 1}, {1, 1, 1}, "0.001..10000 of Collider.size"},
        {"/object/components/2/size", {-1, 1, 1}, {1, 1, 1}, {1, 1, 1}, "0.001..10000 of Collider.size"},
        {"/object/components/2/friction", -0.5, 0, 10, "0..10 of Collider.friction"},
        {"/object/components/2/bounciness", 1e9, 0, 1, "0..1 of Collider.bounciness"},
        {"/object/scale", {1, -1, 1}, {0, 0, 0}, {1e4, 1e4, 1e4}, "0..10000 of the scale"},
        {"/object/scale", {1e30, 1, 1}, {1, 1, 1}, {1, 1, 1}, "0..10000 of the scale"},
        {"/object/position",
         {0, 1e30, 0},
         {-1e5, -1e5, -1e5},
         {1e5, 1e5, 1e5},
         "-100000..100000 of the position"},
    };
    const std::string scene = R"({"objects": [{"name": "Roller", "template": "vehicle_road_roller"}]})";
    auto problem_with = [&](const char* pointer, const nlohmann::json& value) {
        // Parsed afresh for each call, so changes do not pile up and each problem comes from the
        // one value set here.
        nlohmann::json t = nlohmann::json::parse(roller);
        // Assigning through a JSON pointer adds the last key if the object lacks it, so a case
        // also works for a field the shipped template does not write out.
        t[nlohmann::json::json_pointer(pointer)] = value;
        Files mutated = templates;
        mutated["vehicle_road_roller"] = t.dump();
        return first_problem(scene, mutated);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.bad.dump());
        const std::string problem = problem_with(c.pointer, c.bad);
        EXPECT_NE(problem.find("vehicle_road_roller"), std::string::npos) << problem;
        // The ": " in front ties the pointer to the spot right after the file name, so a longer
        // pointer that merely ends the same way does not count.
        EXPECT_NE(problem.find(std::string(": ") + c.pointer), std::string::npos) << problem;
        EXPECT_NE(problem.find(std::string("is outside the range ") + c.range), std::string::npos) << problem;
        // The range includes its ends, and the changed template must then pass the whole check,
        // not only the one for this field.
        EXPECT_EQ(problem_with(c.pointer, c.low), "(no error)");
        EXPECT_EQ(problem_with(c.pointer, c.high), "(no error)");
    }
}

// Guards the shipped files themselves, so an edit to the content can fail this test with no code
// changed.
TEST_F(ContentFiles, RealContentValidatesAndEveryBuildSceneLoads) {
    std::shared_ptr<Content> content;
    // ASSERT, because content stays null if loading throws and the next lines use it.
    ASSERT_NO_THROW(content = Content::load(TRACKBED_CONTENT_DIR));
    EXPECT_NO_THROW(content->validate());
    // An empty list would let the loop below pass without loading a single scene.
    ASSERT_FALSE(content->build_list().empty());
    sim.use_content();
    for (const auto& scene : content->build_list()) {
        SCOPED_TRACE(scene);
        EXPECT_NO_THROW(sim.load_scene(scene));
        // Runs each scene for a moment, so a fault that shows only once its components are running
        // is caught too.
        sim.frames(2);
    }
}

}  // namespace
}  // namespace trackbed::engine::scene_io
