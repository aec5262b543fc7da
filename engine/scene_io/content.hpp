// The game's content folder: the build list (build.json), scenes (scenes/NAME.json), templates
// (templates/NAME.json) and the sprites' vector art (sprites.json, see sprite_art.hpp), read through the
// component schemas. Every problem is a ContentError naming the file, the JSON pointer and what is wrong.
//
// An object:  { "name": "Truck", "tag": "Player", "layer": "UI" | 5, "active": true,
//               "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//               "components": [ { "type": "TuckScript", "enabled": true, "<field>": value, ... } ],
//               "children": [ objects ] }
// An instance of a template: the same keys plus "template": "dump_truck"; its name, tag, layer,
// active flag and pose replace the template root's, its components and children are added, and
// "override": [ { "path": "Bed", "active": false, "type": "TuckScript", "<field>": value } ] changes
// objects and component fields inside the copy. Paths: "/A/B" from the file's root (a scene's root
// objects, or a template's own root object), "B/C" and ".." relative to the object holding the field.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/reflect/field_codec.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/ui/sprite_art.hpp"

namespace trackbed::engine::scene_io {

using reflect::ContentError;

class Content : public std::enable_shared_from_this<Content> {
  public:
    // Reads and parses every file of the folder; throws ContentError for a missing build list, a scene
    // of the build list without a file, or JSON that does not parse. A folder whose files all read the
    // same as at an earlier load in this process gives that load's content again (content is never
    // changed once read); a changed file is read afresh.
    static std::shared_ptr<Content> load(const std::filesystem::path& dir);
    // Content from strings, for tests: scene name -> JSON text, template name -> JSON text.
    static std::shared_ptr<Content> from_strings(std::vector<std::string> build_list,
                                                 const std::map<std::string, std::string>& scenes,
                                                 const std::map<std::string, std::string>& templates = {});

    // Builds every scene and template into a scratch world without waking anything, so that every
    // type, field, operation, path and template reference is checked. Throws the first ContentError.
    // `check`, when given, then looks at each built scene (its objects not awake) for the caller's own
    // rules (which component needs which other one in the scene), given the scene's file as messages
    // name it; it throws ContentError too. Once it has passed, it passes at once.
    using SceneCheck = std::function<void(const World& scene, const std::string& file)>;
    void validate(const SceneCheck& check = {}) const;
    // validate(check), remembered across runs in `record`: a small file of the keys (`program`, a
    // space, then digest()) of content that passed. A key found there passes at once; otherwise the
    // check runs and a pass adds its key (the newest kRecordedKeys kept). A record that cannot be read,
    // or holds anything else, is as good as none and is written again; one that cannot be written only
    // means the next run checks again. `program` names what did the checking (its rules can change
    // with it).
    void validate_recorded(const SceneCheck& check, const std::filesystem::path& record,
                           const std::string& program) const;
    static constexpr std::size_t kRecordedKeys = 8;
    // A digest of the build list and of every file as read (its path, length and bytes): content that
    // reads the same, byte for byte, has the same digest.
    std::uint64_t digest() const { return digest_; }
    // Gives the world this content's build list and loader, and its sprite art as a service.
    void install(World& world) const;

    const std::vector<std::string>& build_list() const { return build_list_; }
    bool has_scene(const std::string& name) const { return scenes_.count(name) > 0; }
    bool has_template(const std::string& name) const { return templates_.count(name) > 0; }
    // The parsed file of a scene as read (null for a scene it has not): for callers that look up a
    // value without building the scene.
    const nlohmann::json* scene_json(const std::string& name) const {
        auto it = scenes_.find(name);
        return it == scenes_.end() ? nullptr : &it->second.json;
    }
    const std::filesystem::path& dir() const { return dir_; }
    // Empty for a folder without sprites.json: its named sprites paint as plain panels.
    const ui::SpriteArt& sprite_art() const { return sprite_art_; }

    // `for_play`: the scene is built to be played (the scene loader's build), so a component's
    // only_child_shown() leaves the other children of its object empty; otherwise every object is
    // built, as the content checks need.
    void build_scene(World& world, const std::string& name, bool for_play = false) const;
    GameObject* build_template(World& world, const std::string& name, GameObject* parent) const;

  private:
    struct File {
        std::string label;  // path shown in messages
        nlohmann::json json;
    };
    // depth: templates inside templates; nesting: objects inside objects (both limited).
    GameObject* build_object(World& world, const nlohmann::json& j, GameObject* parent,
                             reflect::ReadContext& ctx, int depth, int nesting) const;
    void read_component(GameObject& o, const nlohmann::json& j, reflect::ReadContext& ctx) const;
    void read_fields(Component& c, const reflect::TypeInfo& type, const nlohmann::json& j,
                     reflect::ReadContext& ctx, bool is_override) const;
    void apply_override(GameObject& root, const nlohmann::json& j, reflect::ReadContext& ctx) const;
    static void resolve_deferred(reflect::ReadContext& ctx);

    std::filesystem::path dir_;
    std::vector<std::string> build_list_;
    std::map<std::string, File> scenes_;
    std::map<std::string, File> templates_;
    ui::SpriteArt sprite_art_;
    std::uint64_t digest_ = 0;
    mutable std::atomic<bool> validated_{false};          // passed without a scene check
    mutable std::atomic<bool> validated_checked_{false};  // passed with one
};

}  // namespace trackbed::engine::scene_io
