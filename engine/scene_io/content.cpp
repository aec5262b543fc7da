#include "engine/scene_io/content.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/layers.hpp"
#include "engine/core/text_file.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/scene_io/sprite_art.hpp"

namespace trackbed::engine::scene_io {

using nlohmann::json;
using reflect::ReadContext;

namespace {

constexpr int kMaxTemplateDepth = 16;  // templates inside templates; deeper is a cycle
// Objects inside objects, templates' own objects included. The deepest shipped object sits about a dozen
// levels down; the limit keeps the builder's recursion (and the pointers in its messages) small whatever
// a hand-made file holds.
constexpr int kMaxObjectDepth = 64;

// The shipped scenes are under a megabyte each; a content file far past that is no scene.
constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;

std::string read_text(const std::filesystem::path& p, const std::string& label) {
    auto read = read_text_file(p, kMaxContentFileBytes, "a content file");
    if (auto* problem = std::get_if<FileProblem>(&read)) throw ContentError(label + ": " + problem->text);
    return std::get<std::string>(std::move(read));
}

// Turns the JSON library's exceptions into ContentError carrying the file's label, so a caller has
// one error type to handle for bad content.
json parse_text(const std::string& text, const std::string& label) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(label + ": /: not valid JSON (" + e.what() + ")");
    } catch (const json::out_of_range& e) {
        // Well-formed JSON that no number type holds (1e400).
        throw ContentError(label + ": /: a number out of range (" + e.what() + ")");
    }
}

// The boolean at j[key] ("active", "enabled"), with the pointer at the key when it is not one.
bool read_bool(const json& j, const char* key, ReadContext& ctx) {
    // j is const, so j[key] requires the key to exist; callers test contains first.
    ReadContext::Scope s(ctx, key);
    if (!j[key].is_boolean()) ctx.fail("expected true or false");
    return j[key].get<bool>();
}

// Calls f on each element of the array at j[key], the pointer at that element; `expected` is the
// problem when j[key] is not an array.
template <class F>
void each_element(const json& j, const char* key, ReadContext& ctx, const char* expected, F&& f) {
    ReadContext::Scope s(ctx, key);
    if (!j[key].is_array()) ctx.fail(expected);
    for (std::size_t i = 0; i < j[key].size(); ++i) {
        // A scope per element, closed before the next one opens, so an error names the element at
        // fault, as in /components/2.
        ReadContext::Scope si(ctx, i);
        f(j[key][i]);
    }
}

// The registered type of that name; an unknown one is an error at the "type" key.
const reflect::TypeInfo* known_type(const std::string& name, ReadContext& ctx) {
    const reflect::TypeInfo* type = reflect::Registry::instance().find(name);
    if (!type) {
        ReadContext::Scope s(ctx, "type");
        ctx.fail("unknown component type '" + name + "'");
    }
    // Callers dereference the result without a test, which relies on fail not returning.
    return type;
}

const std::set<std::string> kObjectKeys = {"name",     "tag",      "layer",    "active",
                                           "position", "rotation", "scale",    "components",
                                           "children", "template", "override", "comment"};

// The one child of `o` that a component of it names as the only one it ever shows, if any.
std::optional<std::size_t> only_child_shown(GameObject& o) {
    for (const auto& c : o.components())
        if (auto shown = c->only_child_shown()) return shown;
    return std::nullopt;
}

// Stands in for a child that is never shown: an inactive empty object of the child's name, so that
// the parent's children keep their count, order and paths. Null where the name is not plainly the
// object's own (a template instance, a name to be checked): such a child is built in full.
GameObject* build_placeholder(World& world, const json& child, GameObject* parent) {
    if (!child.is_object() || child.contains("template")) return nullptr;
    const auto name = child.find("name");
    if (name == child.end() || !name->is_string()) return nullptr;
    const std::string& text = name->get_ref<const std::string&>();
    if (text.empty() || text.find('/') != std::string::npos) return nullptr;
    GameObject* o = world.create_object(text, parent);
    o->set_active(false);
    return o;
}

}  // namespace

namespace {

// Every file of a content folder as read from the disk, in a fixed order: the build list, its scenes,
// then the templates by name.
struct FolderTexts {
    std::string build;
    std::vector<std::string> build_list;
    std::vector<std::pair<std::filesystem::path, std::string>> scenes, templates;
    std::vector<std::pair<std::filesystem::path, std::string>> sprites;  // sprites.json, when there is one
};

// What the cache keeps of a folder's texts to tell whether it still reads the same: each file's path,
// length and a 64-bit digest of its bytes (a folder's texts run to megabytes, and the window keeps its
// content for the whole run).
struct FolderPrint {
    struct FilePrint {
        std::filesystem::path path;
        std::size_t length = 0;
        std::uint64_t digest = 0;
        bool operator==(const FilePrint&) const = default;
    };
    std::vector<std::string> build_list;
    std::vector<FilePrint> files;
    bool operator==(const FolderPrint&) const = default;
};

// FNV-1a over 64 bits, eight bytes (read little-endian) a step and the last few one by one: spelled
// out so that the print is the same on every standard library and machine. A byte a step cost a
// process that loads its content per mission more than reading the files.
std::uint64_t digest_of(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = 14695981039346656037ull;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i) word = (word << 8) | p[i];
        h = (h ^ word) * kPrime;
        h ^= h >> 29;  // folds the high bits down: a multiply alone lets them reach nothing below
    }
    for (; n > 0; ++p, --n) h = (h ^ *p) * kPrime;
    return h;
}

FolderPrint print_of(const FolderTexts& t) {
    FolderPrint p;
    p.build_list = t.build_list;
    p.files.push_back({"build.json", t.build.size(), digest_of(t.build)});
    for (const auto* group : {&t.scenes, &t.templates, &t.sprites})
        for (const auto& [path, text] : *group) p.files.push_back({path, text.size(), digest_of(text)});
    return p;
}

// One digest for a whole folder: its build list, then each file's path, length and digest.
std::uint64_t digest_of(const FolderPrint& p) {
    std::string all;
    for (const std::string& name : p.build_list) all += name + '\n';
    for (const auto& f : p.files)
        all +=
            f.path.generic_string() + '\n' + std::to_string(f.length) + ' ' + std::to_string(f.digest) + '\n';
    return digest_of(all);
}

FolderTexts read_folder(const std::filesystem::path& dir, json& build_json) {
    FolderTexts t;
    const auto build = dir / "build.json";
    const std::string build_label = build.string();
    if (!std::filesystem::exists(build))
        throw ContentError(build_label + ": missing (the content folder needs a build list)");
    t.build = read_text(build, build_label);
    build_json = parse_text(t.build, build_label);
    const json& b = build_json;
    if (!b.is_object() || !b.contains("scenes") || !b["scenes"].is_array())
        throw ContentError(build_label + ": /scenes: expected an array of scene names");
    // The game starts in the first scene of the list, so an empty list leaves it nowhere to start.
    if (b["scenes"].empty())
        throw ContentError(build_label +
                           ": /scenes: the build list is empty (the game starts at its first scene)");
    for (std::size_t i = 0; i < b["scenes"].size(); ++i) {
        const json& s = b["scenes"][i];
        const std::string where = build_label + ": /scenes/" + std::to_string(i) + ": ";
        if (!s.is_string() || s.get<std::string>().empty())
            throw ContentError(where + "expected a scene name");
        const std::string name = s.get<std::string>();
        // A scene name is a file name in scenes/, not a path to somewhere else.
        if (name.find('/') != std::string::npos || name == "." || name == "..")
            throw ContentError(where + "a scene name is a file name in scenes/, not a path (" +
                               reflect::json_excerpt(s) + ")");
        if (std::find(t.build_list.begin(), t.build_list.end(), name) != t.build_list.end())
            throw ContentError(where + "scene '" + name + "' is listed twice");
        t.build_list.push_back(name);
    }
    for (const auto& name : t.build_list) {
        const auto p = dir / "scenes" / (name + ".json");
        if (!std::filesystem::exists(p))
            throw ContentError(build_label + ": /scenes: scene '" + name + "' has no file " + p.string());
        if (!std::filesystem::is_regular_file(p))
            throw ContentError(build_label + ": /scenes: scene '" + name + "': " + p.string() +
                               " is not a file");
        t.scenes.emplace_back(p, read_text(p, p.string()));
    }
    const auto tdir = dir / "templates";
    if (std::filesystem::is_directory(tdir)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(tdir))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& p : files) t.templates.emplace_back(p, read_text(p, p.string()));
    }
    const auto sprites = dir / "sprites.json";
    if (std::filesystem::exists(sprites))
        t.sprites.emplace_back(sprites, read_text(sprites, sprites.string()));
    return t;
}

// Content read once per process: the autopilot, the tests and a restarted session load the same folder
// again and again, and parsing (and checking) it cost more than playing a short mission. An entry is
// used only while every file still reads the same (the same files, lengths and digests).
struct CachedFolder {
    FolderPrint print;
    std::shared_ptr<Content> content;
};
// Guards g_cache. It is held for the lookup and for the store but not while parsing, so a slow
// parse does not block other loads.
std::mutex g_cache_mutex;
std::map<std::filesystem::path, CachedFolder> g_cache;

}  // namespace

std::shared_ptr<Content> Content::load(const std::filesystem::path& dir) {
    json build_json;
    FolderTexts texts = read_folder(dir, build_json);
    FolderPrint print = print_of(texts);
    const std::filesystem::path key = std::filesystem::absolute(dir).lexically_normal();
    {
        std::lock_guard<std::mutex> lock(g_cache_mutex);
        auto it = g_cache.find(key);
        if (it != g_cache.end() && it->second.print == print) return it->second.content;
    }
    auto c = std::shared_ptr<Content>(new Content());
    c->dir_ = dir;
    c->build_list_ = texts.build_list;
    c->digest_ = digest_of(print);
    for (std::size_t i = 0; i < texts.scenes.size(); ++i) {
        const auto& [p, text] = texts.scenes[i];
        c->scenes_[texts.build_list[i]] = File{p.string(), parse_text(text, p.string())};
    }
    for (const auto& [p, text] : texts.templates)
        c->templates_[p.stem().string()] = File{p.string(), parse_text(text, p.string())};
    for (const auto& [p, text] : texts.sprites)
        c->sprite_art_ = read_sprite_art(parse_text(text, p.string()), p.string());
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    g_cache[key] = CachedFolder{std::move(print), c};
    return c;
}

std::shared_ptr<Content> Content::from_strings(std::vector<std::string> build_list,
                                               const std::map<std::string, std::string>& scenes,
                                               const std::map<std::string, std::string>& templates) {
    auto c = std::shared_ptr<Content>(new Content());
    c->build_list_ = std::move(build_list);
    for (const auto& [name, text] : scenes) {
        const std::string label = "scenes/" + name + ".json";
        c->scenes_[name] = File{label, parse_text(text, label)};
    }
    for (const auto& [name, text] : templates) {
        const std::string label = "templates/" + name + ".json";
        c->templates_[name] = File{label, parse_text(text, label)};
    }
    for (const auto& name : c->build_list_)
        if (!c->scenes_.count(name)) throw ContentError("build list: scene '" + name + "' has no file");
    FolderPrint print;
    print.build_list = c->build_list_;
    for (const auto& [name, text] : scenes)
        print.files.push_back({"scenes/" + name, text.size(), digest_of(text)});
    for (const auto& [name, text] : templates)
        print.files.push_back({"templates/" + name, text.size(), digest_of(text)});
    c->digest_ = digest_of(print);
    return c;
}

void Content::install(World& world) const {
    world.set_build_list(build_list_);
    if (auto* art = world.find_service<ui::SpriteArt>())
        *art = sprite_art_;
    else
        world.provide(std::make_unique<ui::SpriteArt>(sprite_art_));
    auto self = shared_from_this();
    world.set_content_loader(
        ContentLoader{[self](World& w, const std::string& scene) { self->build_scene(w, scene, true); },
                      [self](World& w, const std::string& name, GameObject* parent) {
                          w.begin_batch();
                          GameObject* o = nullptr;
                          try {
                              o = self->build_template(w, name, parent);
                          } catch (...) {
                              w.end_batch();
                              throw;
                          }
                          w.end_batch();
                          return o;
                      }});
}

// Checks content by really building each scene and each template, so it applies exactly the rules
// of a normal load and reports a problem by the same exception. The extra check runs on scenes
// only.
void Content::validate(const SceneCheck& check) const {
    // Content does not change once read, and schemas are only ever added to: one pass is enough. The
    // scene check is the caller's fixed set of rules, so a pass with it stands for every later one.
    if (check ? validated_checked_.load() : validated_.load()) return;
    for (const auto& [name, file] : scenes_) {
        // A fresh world for each scene, so a path beginning with '/' cannot be satisfied by an
        // object left over from another scene.
        World scratch;
        scratch.set_build_list(build_list_);
        scratch.begin_batch();  // never ended: nothing wakes
        build_scene(scratch, name);
        if (check) check(scratch, file.label);
    }
    for (const auto& [name, file] : templates_) {
        World scratch;
        scratch.begin_batch();
        build_template(scratch, name, nullptr);
    }
    // Set only after everything has built, so a pass that threw is repeated on the next call. A
    // pass without the scene check sets only this flag, and a later call with a check still runs
    // in full.
    validated_ = true;
    if (check) validated_checked_ = true;
}

void Content::validate_recorded(const SceneCheck& check, const std::filesystem::path& record,
                                const std::string& program) const {
    const std::string key = program + ' ' + std::to_string(digest_);
    std::vector<std::string> keys;
    {
        std::ifstream in(record, std::ios::binary);
        std::string line;
        // Only lines that look like keys are kept: anything else in the file is dropped at the next write.
        while (keys.size() < 4 * kRecordedKeys && std::getline(in, line))
            if (!line.empty() && line.size() < 4096 && line.find(' ') != std::string::npos)
                keys.push_back(line);
    }
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
        validated_ = true;
        validated_checked_ = true;
        return;
    }
    validate(check);
    // Newest first; written beside the record and renamed over it, so that a reader never sees half.
    keys.insert(keys.begin(), key);
    if (keys.size() > kRecordedKeys) keys.resize(kRecordedKeys);
    std::error_code ec;
    std::filesystem::create_directories(record.parent_path(), ec);
    std::filesystem::path part = record;
    part += "." + std::to_string(::getpid()) + ".part";  // processes of one run (--jobs) may write at once
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (const std::string& k : keys) out << k << '\n';
        if (!out.flush()) {
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, record, ec);
    if (ec) std::filesystem::remove(part, ec);
}

void Content::resolve_deferred(ReadContext& ctx) {
    // Resolving can add nothing new, but keep the walk index-based to be safe.
    for (std::size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    ctx.deferred.clear();
    ctx.deferred_by_field.clear();
}

void Content::build_scene(World& world, const std::string& name, bool for_play) const {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) throw ContentError("scene '" + name + "' is not in the content");
    const File& f = it->second;
    ReadContext ctx;
    ctx.file = f.label;
    ctx.for_play = for_play;
    ctx.template_exists = [this](std::string_view t) { return has_template(std::string(t)); };
    std::vector<GameObject*> roots;
    ctx.resolve = [&world, &roots](GameObject* from, std::string_view path) -> GameObject* {
        if (!path.empty() && path.front() == '/') {
            // The scene's own objects first, then survivors of earlier scenes.
            std::string_view rest = path.substr(1);
            const auto slash = rest.find('/');
            const std::string_view head = rest.substr(0, slash);
            for (GameObject* r : roots)
                if (r->name() == head)
                    return slash == std::string_view::npos ? r : r->find(rest.substr(slash + 1));
            return world.find(path);
        }
        return from ? from->find(path) : nullptr;
    };
    if (!f.json.is_object()) ctx.fail("expected an object with \"objects\"");
    for (auto k = f.json.begin(); k != f.json.end(); ++k)
        if (k.key() != "objects" && k.key() != "comment") {
            ReadContext::Scope s(ctx, k.key());
            ctx.fail("unknown key '" + k.key() + "'");
        }
    if (!f.json.contains("objects") || !f.json["objects"].is_array())
        ctx.fail("expected an array \"objects\"");
    ReadContext::Scope s(ctx, "objects");
    const json& objects = f.json["objects"];
    std::set<std::string> names;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ReadContext::Scope si(ctx, i);
        roots.push_back(build_object(world, objects[i], nullptr, ctx, 0, 0));
        if (!names.insert(roots.back()->name()).second)
            ctx.fail("duplicate root object name '" + roots.back()->name() + "' (paths must be unique)");
    }
    resolve_deferred(ctx);
}

GameObject* Content::build_template(World& world, const std::string& name, GameObject* parent) const {
    ReadContext ctx;
    ctx.file = "template '" + name + "'";
    // Wraps the name in a one-key object so that a template built by code takes the same path,
    // with the same checks, as an instance in a scene. The context needs no resolve function,
    // because this wrapper has no fields and build_object gives the template a context of its own.
    return build_object(world, json{{"template", name}}, parent, ctx, 0, 0);
}

// Sets the fields that j names and leaves the others alone, which is what lets an override change
// one field of a finished component. The JSON object iterates in sorted key order, so fields are
// set in that order and not as written in the file.
void Content::read_fields(Component& c, const reflect::TypeInfo& type, const json& j, ReadContext& ctx,
                          bool is_override) const {
    for (auto k = j.begin(); k != j.end(); ++k) {
        if (k.key() == "type" || k.key() == "enabled" || k.key() == "comment") continue;
        // An override's own keys; in a plain component they are unknown fields like any other.
        if (is_override && (k.key() == "path" || k.key() == "active")) continue;
        ReadContext::Scope s(ctx, k.key());
        // find_field also searches the base types, so inherited fields are written like own ones.
        const reflect::FieldInfo* f = type.find_field(k.key());
        if (!f) ctx.fail("unknown field '" + k.key() + "' of " + type.name);
        f->read(c, k.value(), ctx);
    }
    // Applied after all the fields, wherever the key stands in the file.
    if (j.contains("enabled")) c.set_enabled(read_bool(j, "enabled", ctx));
}

void Content::read_component(GameObject& o, const json& j, ReadContext& ctx) const {
    if (!j.is_object()) ctx.fail("expected a component object with \"type\"");
    if (!j.contains("type") || !j["type"].is_string()) ctx.fail("a component needs a \"type\" name");
    const std::string type_name = j["type"].get<std::string>();
    const reflect::TypeInfo* type = known_type(type_name, ctx);
    // create stays empty for types that are abstract or have no default constructor; those can be
    // registered but not built from a file.
    if (!type->create) ctx.fail("component type '" + type_name + "' cannot be created from content");
    Component* c = o.attach(type->create());
    GameObject* saved = ctx.owner;
    // owner names the object whose fields are being read, and is put back afterwards because the
    // context goes on to serve other objects.
    ctx.owner = &o;
    read_fields(*c, *type, j, ctx, false);
    ctx.owner = saved;
}

void Content::apply_override(GameObject& root, const json& j, ReadContext& ctx) const {
    if (!j.is_object()) ctx.fail("expected an override object");
    // Tested before j.value below, which would throw the library's own type error for a path that
    // is not a string, without the file and pointer.
    if (j.contains("path") && !j["path"].is_string()) {
        ReadContext::Scope s(ctx, "path");
        ctx.fail("expected a path inside the template, got " + reflect::json_type_name(j["path"]));
    }
    const std::string path = j.value("path", ".");
    GameObject* target = root.find(path);
    if (!target) {
        ReadContext::Scope s(ctx, "path");
        ctx.fail("the template has no object at '" + path + "'");
    }
    // Handled before the type, so an override may switch an object on or off without naming a
    // component.
    if (j.contains("active")) target->set_active(read_bool(j, "active", ctx));
    if (!j.contains("type")) {
        for (auto k = j.begin(); k != j.end(); ++k)
            if (k.key() != "path" && k.key() != "active" && k.key() != "comment") {
                ReadContext::Scope s(ctx, k.key());
                ctx.fail("unknown key '" + k.key() + "' (field overrides need a \"type\")");
            }
        return;
    }
    if (!j["type"].is_string()) {
        ReadContext::Scope s(ctx, "type");
        ctx.fail("expected a component type name, got " + reflect::json_type_name(j["type"]));
    }
    const std::string type_name = j["type"].get<std::string>();
    const reflect::TypeInfo* type = known_type(type_name, ctx);
    Component* comp = nullptr;
    // Matches the exact registered type, so naming a base type does not find a component of a
    // derived one. The loop runs to the end: if the object holds two of the type, the last is
    // taken.
    for (const auto& c : target->components())
        if (reflect::Registry::instance().find(typeid(*c)) == type) comp = c.get();
    if (!comp) {
        ReadContext::Scope s(ctx, "type");
        ctx.fail("object '" + path + "' of the template has no " + type_name);
    }
    GameObject* saved = ctx.owner;
    ctx.owner = target;
    read_fields(*comp, *type, j, ctx, true);
    ctx.owner = saved;
}

GameObject* Content::build_object(World& world, const json& j, GameObject* parent, ReadContext& ctx,
                                  int depth, int nesting) const {
    if (!j.is_object()) ctx.fail("expected an object");
    if (nesting >= kMaxObjectDepth)
        ctx.fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    for (auto k = j.begin(); k != j.end(); ++k)
        if (!kObjectKeys.count(k.key())) {
            ReadContext::Scope s(ctx, k.key());
            ctx.fail("unknown key '" + k.key() + "'");
        }
    GameObject* o = nullptr;
    if (j.contains("template")) {
        ReadContext::Scope s(ctx, "template");
        if (!j["template"].is_string()) ctx.fail("expected a template name");
        const std::string tname = j["template"].get<std::string>();
        auto it = templates_.find(tname);
        if (it == templates_.end()) ctx.fail("unknown template '" + tname + "'");
        if (depth >= kMaxTemplateDepth)
            ctx.fail("templates nest too deeply (a template that contains itself?)");
        // The template builds with its own context: its paths are its own.
        ReadContext tctx;
        tctx.file = it->second.label;
        tctx.template_exists = ctx.template_exists ? ctx.template_exists : [this](std::string_view t) {
            return has_template(std::string(t));
        };
        GameObject* troot = nullptr;
        tctx.resolve = [&troot](GameObject* from, std::string_view path) -> GameObject* {
            if (!path.empty() && path.front() == '/') {
                std::string_view rest = path.substr(1);
                const auto slash = rest.find('/');
                if (!troot || rest.substr(0, slash) != troot->name()) return nullptr;
                return slash == std::string_view::npos ? troot : troot->find(rest.substr(slash + 1));
            }
            return from ? from->find(path) : nullptr;
        };
        const json& tj = it->second.json;
        if (!tj.is_object() || !tj.contains("object")) tctx.fail("a template file holds one \"object\"");
        {
            ReadContext::Scope ts(tctx, "object");
            troot = build_object(world, tj["object"], parent, tctx, depth + 1, nesting);
        }
        resolve_deferred(tctx);
        o = troot;
    } else {
        std::string name = "GameObject";
        if (j.contains("name")) {
            ReadContext::Scope s(ctx, "name");
            if (!j["name"].is_string() || j["name"].get<std::string>().empty())
                ctx.fail("expected a non-empty name");
            name = j["name"].get<std::string>();
        }
        o = world.create_object(name, parent);
    }
    if (j.contains("name") && j.contains("template")) {
        ReadContext::Scope s(ctx, "name");
        if (!j["name"].is_string() || j["name"].get<std::string>().empty())
            ctx.fail("expected a non-empty name");
        o->set_name(j["name"].get<std::string>());
    }
    if (o->name().find('/') != std::string::npos) {
        ReadContext::Scope s(ctx, "name");
        ctx.fail("an object name cannot contain '/'");
    }
    if (j.contains("tag")) {
        ReadContext::Scope s(ctx, "tag");
        if (!j["tag"].is_string()) ctx.fail("expected a tag name");
        o->set_tag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
        ReadContext::Scope s(ctx, "layer");
        const json& l = j["layer"];
        // Read wide: a huge number must not wrap into 0..31.
        if (l.is_number_integer() && l.get<std::int64_t>() >= 0 && l.get<std::int64_t>() < 32) {
            o->set_layer(static_cast<int>(l.get<std::int64_t>()));
        } else if (l.is_string() && layer_from_name(l.get<std::string>())) {
            o->set_layer(*layer_from_name(l.get<std::string>()));
        } else {
            ctx.fail("unknown layer " + reflect::json_excerpt(l));
        }
    }
    Transform& t = o->transform();
    // Positions and scales far outside a building site reach the physics of every body below them. A
    // scale of 0 is allowed: it hides a part until it grows (the crane's load); a negative one mirrors,
    // which no shape here is made for.
    constexpr reflect::Range kPosition{-1e5, 1e5}, kScale{0, 1e4};
    auto vec = [&](const char* key, Vec3& out, const reflect::Range* range, const char* what) {
        if (!j.contains(key)) return false;
        ReadContext::Scope s(ctx, key);
        reflect::FieldCodec<Vec3>::read(j[key], out, ctx);
        for (const float c : {out.x, out.y, out.z})
            if (auto problem = range ? reflect::out_of_range(c, *range, what) : std::nullopt)
                ctx.fail(*problem);
        return true;
    };
    Vec3 v;
    if (vec("position", v, &kPosition, "the position")) t.set_local_position(v);
    if (vec("rotation", v, nullptr, "")) t.set_local_euler_angles(v);
    if (vec("scale", v, &kScale, "the scale")) t.set_local_scale(v);
    if (j.contains("components"))
        each_element(j, "components", ctx, "expected an array of components",
                     [&](const json& c) { read_component(*o, c, ctx); });
    if (j.contains("children")) {
        std::set<std::string> names;
        for (Transform* c : t.children()) names.insert(c->game_object().name());
        const std::optional<std::size_t> shown = ctx.for_play ? only_child_shown(*o) : std::nullopt;
        each_element(j, "children", ctx, "expected an array of objects", [&](const json& child) {
            const std::size_t index = t.children().size();
            GameObject* c = shown && index != *shown ? build_placeholder(world, child, o) : nullptr;
            if (!c) c = build_object(world, child, o, ctx, depth, nesting + 1);
            if (!names.insert(c->name()).second)
                ctx.fail("duplicate child name '" + c->name() + "' under '" + o->name() +
                         "' (paths must be unique)");
        });
    }
    if (j.contains("override")) {
        if (!j.contains("template")) {
            ReadContext::Scope s(ctx, "override");
            ctx.fail("\"override\" only applies to template instances");
        }
        each_element(j, "override", ctx, "expected an array of overrides",
                     [&](const json& e) { apply_override(*o, e, ctx); });
    }
    if (j.contains("active")) o->set_active(read_bool(j, "active", ctx));
    return o;
}

}  // namespace trackbed::engine::scene_io
