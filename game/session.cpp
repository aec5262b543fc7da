/*
 * Fills a World with the services a running game looks up, and loads, checks and installs its
 * content. provide_services goes in order of need: settings first, then the store and the
 * application built from those settings, then ads, analytics and legacy events. The callbacks it
 * sets hold a reference to the world and look services up when called, so the world must outlive
 * them. Each frame ServicePump drives input, ads and legacy events. An event from the offline ads
 * goes through the legacy source to dispatch_legacy_event, which calls an operation on a scene
 * object.
 */
#include "game/session.hpp"

#include "engine/platform/application.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/settings.hpp"
#include "engine/prefs/store.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/legacy_ad_events.hpp"
#include "engine/services/offline_ad_network.hpp"
#include "engine/tween/tween.hpp"
#include "game/ContentCheck.hpp"
#include "game/mission/ObjectiveTexts.hpp"
#include "game/progress/SettingScript.hpp"
#include "game/register.hpp"

namespace trackbed::game {
namespace {

constexpr std::string_view kLegacyListenerObject = "LegacyAdListener";
constexpr std::string_view kLegacyListenerOperation = "onLegacyAdEventReceived";

// Moves the platform's and the services' clocks with the frame: keys first, ad and legacy events after
// the frame's update so that their handlers see the same frame as every component.
class ServicePump : public engine::System {
  public:
    void begin_frame(engine::World& world) override {
        if (auto* input = world.find_service<engine::platform::Input>()) input->begin_frame();
        if (auto* app = world.find_service<engine::platform::Application>()) app->reap_openers();
    }
    // Ads go before the legacy source, so an event the offline network sends during its update
    // reaches that source before its own update in the same frame.
    void after_update(engine::World& world) override {
        if (auto* ads = world.find_service<engine::services::AdMediation>())
            ads->update(world.time_state().delta_time);
        if (auto* legacy = world.find_service<engine::services::LegacyAdEventSource>()) legacy->update();
    }
};

// The legacy ad SDK names a scene object and one of its string operations.
bool dispatch_legacy_event(engine::World& world, std::string_view object, std::string_view op,
                           std::string_view event) {
    engine::GameObject* target = world.find(object);
    if (!target) return false;
    for (const auto& c : target->components()) {
        const auto* info = engine::reflect::Registry::instance().find(typeid(*c));
        const auto* o = info ? info->find_op(op) : nullptr;
        // A component whose operation has this name but takes another kind of argument is passed
        // over and the search goes on. The first match ends it, and its call result is returned.
        if (o && o->arg == engine::reflect::ArgKind::String)
            return engine::reflect::call_operation(*c, op, engine::reflect::OpArg{std::string(event)});
    }
    return false;
}

// The offline network asks the platform whether the network can be reached whenever it matters, and
// tells the legacy listener of the start-up scene (when one is up) what its ads do, as the legacy SDK
// would.
void connect_offline_network(engine::World& world, engine::services::OfflineAdNetwork& ads) {
    ads.set_reachability_probe([&world] {
        const auto* app = world.find_service<engine::platform::Application>();
        // Without an application service the network counts as reachable.
        return !app || app->reachable();
    });
    ads.set_legacy_sink([&world](std::string_view event) {
        auto* legacy = world.find_service<engine::services::LegacyAdEventSource>();
        // The event is dropped unless the listener object is in the world at this moment.
        if (legacy && world.find(kLegacyListenerObject))
            legacy->send(kLegacyListenerObject, kLegacyListenerOperation, event);
    });
}

}  // namespace

// A throw part-way leaves the services provided so far in the world.
void provide_services(engine::World& world, SessionConfig config) {
    namespace platform = engine::platform;
    namespace services = engine::services;
    register_game_types();
    auto settings =
        std::make_unique<platform::Settings>(platform::Settings::load(config.content_dir, config.data_dir));
    // Moving the unique_ptr hands over ownership without moving the Settings object, so this
    // reference still serves the application and ad set-up below.
    const platform::Settings& s = *settings;
    world.provide(std::move(settings));
    // Read with the settings, before anything loads: both the level map and the objective dialog show them.
    world.provide(std::make_unique<ObjectiveTexts>(ObjectiveTexts::load(config.content_dir)));
    // A store the caller provided beforehand is kept, and data_dir is then not opened for
    // preferences.
    if (!world.find_service<engine::prefs::Store>())
        world.provide(engine::prefs::Store::open_or_memory(config.data_dir));
    world.provide(std::make_unique<platform::Input>());
    world.provide(std::make_unique<platform::Clipboard>());
    platform::ApplicationDef app = platform::ApplicationDef::from_settings(s);
    // The config can switch the system network reading on, but it cannot switch off what the
    // settings ask for.
    app.read_system_network = app.read_system_network || config.system_network;
    world.provide(std::make_unique<platform::Application>(std::move(app)));
    // Placed after both the store, which holds the choice, and the application have been provided.
    SettingScript::ApplyStoredQuality(world);
    std::unique_ptr<services::AdMediation> ads = std::move(config.ads);
    if (!ads) {
        // The offline network's ads advertise the maker's other games.
        services::OfflineAdNetworkDef def;
        def.click_address = s.maker_store_page_address();
        ads = std::make_unique<services::OfflineAdNetwork>(std::move(def));
    }
    // The cast also catches an offline network the caller passed in, and must come before the move
    // below empties ads.
    if (auto* offline = dynamic_cast<services::OfflineAdNetwork*>(ads.get()))
        connect_offline_network(world, *offline);
    world.provide(std::move(ads));
    auto analytics = std::make_unique<services::Analytics>();
    analytics->set_directory(config.data_dir);
    world.provide(std::move(analytics));
    auto legacy = std::make_unique<services::LegacyAdEventSource>();
    legacy->set_dispatcher([&world](std::string_view object, std::string_view op, std::string_view event) {
        return dispatch_legacy_event(world, object, op, event);
    });
    world.provide(std::move(legacy));
    world.provide(std::make_unique<ServicePump>());
    engine::tween::tweens(world);
}

std::shared_ptr<engine::scene_io::Content> load_checked_content(const std::filesystem::path& dir,
                                                                const ContentCheckRecord& record) {
    register_game_types();
    auto content = engine::scene_io::Content::load(dir);
    check_content(*content, record);
    return content;
}

void check_content(const engine::scene_io::Content& content, const ContentCheckRecord& record) {
    // Repeated here because content read elsewhere may arrive before any registration; a second
    // call does no harm.
    register_game_types();
    if (record.file.empty())
        content.validate(CheckContent);
    else
        content.validate_recorded(CheckContent, record.file, record.program);
}

std::shared_ptr<engine::scene_io::Content> install_content(engine::World& world,
                                                           const std::filesystem::path& dir, bool validate,
                                                           const ContentCheckRecord& record) {
    // The comma expression registers the types first and yields the loaded content, so skipping
    // the check does not skip registration.
    auto content = validate ? load_checked_content(dir, record)
                            : (register_game_types(), engine::scene_io::Content::load(dir));
    content->install(world);
    return content;
}

}  // namespace trackbed::game
