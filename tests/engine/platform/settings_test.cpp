// Settings: the shipped file, overrides from the data directory, and every kind of error naming the file
// and key without ever showing the SDK key.
#include "engine/platform/settings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"

namespace trackbed::engine::platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 86 characters, distinctive enough that finding any part of it in a message means it leaked.
const std::string kSecret = "SeCrEtKeY_9f3b" + std::string(60, 'Q') + "zz11xx22yy33";
// The first 14 of the key's 86 characters (14 + 60 + 12). Leak checks look for this part instead
// of the whole key, so a message that quotes just the beginning of the key is caught too.
const std::string kSecretPart = "SeCrEtKeY_9f3b";

// Builds a fresh, valid set of settings on each call, so a test can change its copy without
// touching the next case. The values fit each other: level 2 is an index into five quality levels,
// and the two allowed schemes cover the addresses. A test that changes one key therefore breaks
// one rule.
json base_settings() {
    // In nlohmann's initializer lists, a list made up entirely of pairs starting with a string
    // becomes an object, while a plain list of strings such as the quality levels becomes an
    // array.
    return {
        {"application_identifier", "com.example.trackbed"},
        {"game_store_page_address", "https://store.example.com/store/apps/details?id="},
        {"maker_store_page_address", "https://store.example.com/store/apps/developer?id=Maker"},
        {"privacy_policy_address", "https://example.com/privacy.html"},
        {"rate_link_address", "market://details?id="},
        {"cross_promotion_rectangle_address", "https://files.example.com/MoreAppsRectangle.json"},
        {"cross_promotion_native_address", "https://files.example.com/MoreAppsNative.json"},
        {"sdk_key", kSecret},
        {"interstitial_ad_unit", "0123456789abcdef"},
        {"app_open_ad_unit", "00000000000000a1"},
        {"rewarded_ad_unit", "00000000000000a2"},
        {"banner_ad_unit", "00000000000000a3"},
        {"medium_rectangle_ad_unit", "00000000000000a4"},
        {"quality_levels", {"q0", "q1", "q2", "q3", "q4"}},
        {"default_quality_level", 2},
        {"allowed_url_schemes", {"https", "market"}},
        {"opener_command", "xdg-open"},
        {"reachability_override", "carrier"},
    };
}

// Gives each test its own content and data directory, so that an error can be traced to one of two
// different settings files.
class SettingsTest : public ::testing::Test {
  protected:
    // Clears the log first, because the leak checks search everything the log holds and should see
    // what this test caused.
    void SetUp() override {
        Log::clear();
        Log::set_echo(false);
        std::string pattern = (fs::temp_directory_path() / "trackbed-settings-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer it is given, so the string has to be
        // writable and holds the real directory name afterwards. A fatal failure here makes gtest
        // skip the test body.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        content_ = root_ / "content";
        data_ = root_ / "data";
        fs::create_directories(content_);
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // text is on disk before a following load reads it. An existing settings.json is replaced,
    // which lets loops write the same file again.
    void write(const fs::path& dir, const std::string& text) { std::ofstream(dir / "settings.json") << text; }
    Settings load() { return Settings::load(content_, data_); }

    fs::path root_, content_, data_;
};

// Runs without the fixture, against the real content directory that the build passes in, so a bad
// edit to the shipped settings fails here.
TEST(SettingsShipped, ContentSettingsLoadAndServeTheApplication) {
    Log::set_echo(false);
    const Settings s = Settings::load(TRACKBED_CONTENT_DIR, fs::path());
    EXPECT_GE(s.quality_levels().size(), 5u) << "the settings screen picks levels 0, 2 and 4";
    const Application app(ApplicationDef::from_settings(s));
    EXPECT_EQ(app.identifier(), s.application_identifier());
    EXPECT_EQ(app.quality_level(), s.default_quality_level());
    // The game store and rate link addresses are prefixes that end where an application identifier
    // belongs, so the identifier is appended before checking. The other four are complete as they
    // stand.
    for (const std::string& a : {s.game_store_page_address() + s.application_identifier(),
                                 s.rate_link_address() + s.application_identifier(),
                                 s.maker_store_page_address(), s.privacy_policy_address(),
                                 s.cross_promotion_rectangle_address(), s.cross_promotion_native_address()}) {
        // An address without a scheme yields an empty string here, which then fails the lookup in
        // the allowed list just as a foreign scheme does.
        const std::string scheme = url_scheme(a);
        EXPECT_NE(std::find(s.allowed_url_schemes().begin(), s.allowed_url_schemes().end(), scheme),
                  s.allowed_url_schemes().end())
            << a;
    }
    EXPECT_EQ(url_scheme(s.rate_link_address()), "market");
    EXPECT_FALSE(Log::contains_fragment(s.sdk_key())) << "the SDK key was logged";
}

// The user's file replaces single keys and leaves the rest of the content's file in force.
TEST_F(SettingsTest, DataDirectoryOverridesKeyByKey) {
    write(content_, base_settings().dump());
    // Level 5 is out of range for the content's five levels and valid for the six given here. The
    // load succeeds only if the index is compared with the merged settings, not with each file on
    // its own.
    write(data_, json{{"opener_command", "/usr/local/bin/open-it"},
                      {"quality_levels", {"a", "b", "c", "d", "e", "f"}},
                      {"default_quality_level", 5},
                      {"reachability_override", nullptr}}
                     .dump());
    const Settings s = load();
    EXPECT_EQ(s.opener_command(), "/usr/local/bin/open-it");
    EXPECT_EQ(s.quality_levels().size(), 6u);
    EXPECT_EQ(s.default_quality_level(), 5);
    // The content says "carrier", so an empty result shows that an explicit null counts as an
    // override and is not taken for an absent key.
    EXPECT_EQ(s.reachability_override(), std::nullopt) << "null hands reachability back to the system";
    // Untouched keys keep the content's values.
    EXPECT_EQ(s.interstitial_ad_unit(), "0123456789abcdef");
    EXPECT_EQ(s.sdk_key(), kSecret);
    EXPECT_EQ(s.rate_link_address(), "market://details?id=");
    // Covers a successful load: merging and reporting overrides must not put the key into the log
    // either.
    EXPECT_FALSE(Log::contains_fragment(kSecretPart));
}

TEST_F(SettingsTest, WithoutAUserFileTheContentStands) {
    write(content_, base_settings().dump());
    const Settings s = load();
    // The getter returns an optional. Comparing it with a plain value also proves that it is set,
    // since an empty optional equals no value.
    EXPECT_EQ(s.reachability_override(), Reachability::ViaCarrier);
    EXPECT_EQ(s.allowed_url_schemes(), (std::vector<std::string>{"https", "market"}));
    EXPECT_EQ(s.quality_levels()[2], "q2");
}

// Both "system" and null leave the override empty. What tells them apart is
// reachability_from_system, which is true for "system" alone, so both getters are checked for each
// value.
TEST_F(SettingsTest, ReachabilityOverrideNamesTheNetworkOrHandsItToTheInterfaces) {
    const struct {
        json value;
        std::optional<Reachability> override_;
        bool from_system;
    } cases[] = {
        {"none", Reachability::NotReachable, false},
        {"carrier", Reachability::ViaCarrier, false},
        {"lan", Reachability::ViaLocalArea, false},
        {"system", std::nullopt, true},
        {nullptr, std::nullopt, false},
    };
    write(content_, base_settings().dump());
    for (const auto& c : cases) {
        // The content keeps "carrier" throughout, so the other rows show the user's value winning.
        // Each pass overwrites the file of the pass before.
        write(data_, json{{"reachability_override", c.value}}.dump());
        const Settings s = load();
        EXPECT_EQ(s.reachability_override(), c.override_) << c.value;
        EXPECT_EQ(s.reachability_from_system(), c.from_system) << c.value;
        // The flag has to survive the step from Settings to ApplicationDef, otherwise the
        // application would not learn that the interfaces are to be read.
        EXPECT_EQ(ApplicationDef::from_settings(s).read_system_network, c.from_system) << c.value;
    }
}

// Picks which of the two settings files a case changes and, in the tables below, which file the
// error must name.
enum class Where { Content, User };

// Checks one failed load: the file and key named, the message's start and problem, no secret anywhere.
void expect_error(const SettingsError& e, const fs::path& file, const std::string& key,
                  const std::string& problem) {
    const std::string message = e.what();
    EXPECT_EQ(e.file(), file) << message;
    EXPECT_EQ(e.key(), key) << message;
    // An empty key stands for an error about the file as a whole. The message then starts with the
    // path and a colon; for sdk_key it starts with the path followed by: key "sdk_key": and the
    // problem.
    const std::string start = file.string() + (key.empty() ? ": " : ": key \"" + key + "\": ");
    // Searching backwards from position 0 can match only at position 0, so this tests that the
    // message starts with the expected text without scanning the rest.
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_NE(message.find(problem), std::string::npos) << message;
    EXPECT_EQ(message.find(kSecretPart), std::string::npos) << "the SDK key leaked: " << message;
    // The log is searched as well as the message, so the caller has to clear it before the load
    // for a finding to belong to this case.
    EXPECT_FALSE(Log::contains_fragment(kSecretPart)) << "the SDK key was logged";
}

// One broken setting and the error it must cause. A patch for the user's file becomes that whole
// file, while a patch for the content is laid over base_settings().
struct KeyErrorCase {
    Where where;          // the file that gets the patch: the content's or the user's
    json patch;           // keys to set (null removes a key from the content's file)
    std::string key;      // the key the error must name
    std::string problem;  // a fragment of the message
};

// Each case starts from valid settings and changes one key, so the error can have one cause. The
// two malformed SDK keys separate two rules: cutting the key to 85 characters breaks its length,
// while swapping its first character for a dash keeps all 86 and breaks the character rule. A
// default level of 5 is the first index past five levels, 0 to 4.
TEST_F(SettingsTest, BadValuesNameTheFileAndKeyAndNeverTheSecret) {
    // clang-format off
    const std::vector<KeyErrorCase> cases = {
        // Wrong form.
        {Where::User, {{"interstitial_ad_unit", "0123456789ABCDEF"}}, "interstitial_ad_unit",
         "16 lower-case hexadecimal digits, got \"0123456789ABCDEF\""},
        {Where::Content, {{"banner_ad_unit", "abc"}}, "banner_ad_unit", "16 lower-case"},
        {Where::User, {{"sdk_key", kSecret.substr(0, 85)}}, "sdk_key", "got 85 characters"},
        {Where::User, {{"sdk_key", "-" + kSecret.substr(1)}}, "sdk_key", "some of them not allowed"},
        {Where::User, {{"application_identifier", "com.example;x"}}, "application_identifier",
         "dot-separated"},
        {Where::User, {{"game_store_page_address", "https://store.example.com/store/apps/details"}},
         "game_store_page_address", "must end in \"store/apps/details?id=\""},
        {Where::User, {{"maker_store_page_address", "https://store.example.com/store/apps/developer?id="}},
         "maker_store_page_address", "followed by a name"},
        {Where::User, {{"privacy_policy_address", "https://example.com/a b"}}, "privacy_policy_address",
         "scheme://"},
        {Where::Content, {{"cross_promotion_native_address", "files.example.com/x.json"}},
         "cross_promotion_native_address", "scheme://"},
        {Where::User, {{"quality_levels", {"a", "b", "c", "d"}}}, "quality_levels", "at least 5"},
        {Where::User, {{"quality_levels", {"a", "b", "a", "d", "e"}}}, "quality_levels", "twice"},
        {Where::User, {{"allowed_url_schemes", {"https:"}}}, "allowed_url_schemes", "lower-case letters"},
        {Where::User, {{"reachability_override", "wifi"}}, "reachability_override",
         "\"none\", \"carrier\", \"lan\", \"system\" or null"},
        {Where::User, {{"default_quality_level", -1}}, "default_quality_level", "index"},
        // Wrong type.
        {Where::User, {{"sdk_key", 12345}}, "sdk_key", "must be a string, got an integer"},
        {Where::User, {{"quality_levels", "High"}}, "quality_levels", "must be an array"},
        {Where::User, {{"default_quality_level", 2.5}}, "default_quality_level",
         "must be an integer, got a number with a fraction"},
        {Where::User, {{"quality_levels", {"a", "b", 3, "d", "e"}}}, "quality_levels",
         "entry 2 must be a string"},
        {Where::User, {{"opener_command", {"xdg-open"}}}, "opener_command", "must be a string"},
        // Unknown and missing keys; an unknown key's value is never shown, whatever it holds.
        {Where::User, {{"sdk_kee", kSecret}}, "sdk_kee", "unknown key (known keys: application_identifier, "},
        {Where::Content, {{"sdk-key", kSecret}}, "sdk-key", "unknown key"},
        {Where::Content, {{"banner_ad_unit", nullptr}}, "banner_ad_unit", "is missing"},
        // A rule across keys, broken by the user's file alone.
        {Where::User, {{"default_quality_level", 5}}, "default_quality_level",
         "must be below the number of quality_levels (5"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.dump());
        // Without this, a leak in one case would be reported again by each case after it.
        Log::clear();
        json content = base_settings();
        if (c.where == Where::Content) {
            for (const auto& [k, v] : c.patch.items()) {
                // Erasing the key is how the missing-key case is made. Content files written by
                // this table therefore hold no null; a null in a user patch would be written as it
                // stands.
                if (v.is_null())
                    content.erase(k);
                else
                    content[k] = v;
            }
        }
        write(content_, content.dump(2));
        // A bad user file left by the case before would still be loaded and could raise its own
        // error in place of the expected one. Removing a file that does not exist is not an error.
        fs::remove(data_ / "settings.json");
        if (c.where == Where::User) write(data_, c.patch.dump(2));
        const fs::path file = (c.where == Where::User ? data_ : content_) / "settings.json";
        try {
            load();
            // Records the failure and carries on, so the remaining cases still run. FAIL would
            // leave the whole test.
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& e) {
            expect_error(e, file, c.key, c.problem);
        }
    }
}

// Each file is valid alone and the conflict appears when they are merged. The error names the
// content's file and the key that no longer fits, and its text points to the user's file that set
// the other key.
TEST_F(SettingsTest, RuleAcrossFilesBlamesTheKeyItBreaksAndNamesTheOther) {
    // The user narrows the schemes; the content's rate link no longer fits.
    write(content_, base_settings().dump());
    // Of the addresses in base_settings() the rate link alone uses the market scheme, so exactly
    // one key conflicts with the narrower list.
    write(data_, json{{"allowed_url_schemes", {"https"}}}.dump());
    try {
        load();
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        expect_error(e, content_ / "settings.json", "rate_link_address",
                     "scheme \"market\" is not in allowed_url_schemes (set in " +
                         (data_ / "settings.json").string() + ")");
    }
}

// A file that cannot be used as a whole. There is no key field because the error's key must be
// empty.
struct FileErrorCase {
    Where where;
    std::string text;
    std::string problem;
};

TEST_F(SettingsTest, BrokenFilesNameTheFileAndWhereItBroke) {
    // clang-format off
    const std::vector<FileErrorCase> cases = {
        // The parser's own message would quote the text around the break: here, part of the key.
        {Where::User, "{\n  \"sdk_key\": \"" + kSecret + "\n}", "broken JSON at line 2, column 101"},
        {Where::Content, "{\"opener_command\": \"xdg-open\",,}", "broken JSON at line 1, column 31"},
        {Where::User, "  \n", "is empty"},
        {Where::User, "[\"" + kSecret + "\"]", "must hold a JSON object of settings, got an array"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        Log::clear();
        // When the user's file is the broken one, the content must be valid, or the load could
        // stop at the content first.
        write(content_, c.where == Where::Content ? c.text : base_settings().dump());
        fs::remove(data_ / "settings.json");
        if (c.where == Where::User) write(data_, c.text);
        try {
            load();
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& e) {
            expect_error(e, (c.where == Where::User ? data_ : content_) / "settings.json", "", c.problem);
        }
    }
}

// Neither file is written here. A missing user file is accepted, as the test without one shows,
// but the content's file is required.
TEST_F(SettingsTest, MissingContentFileIsAnError) {
    try {
        load();
        FAIL() << "no error";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.file(), content_ / "settings.json");
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
    }
}

// A scheme starts with a letter and goes on with letters, digits, plus, minus or dot, and comes
// back in lower case. A slash before the colon, a leading digit, a leading colon or no colon at
// all gives an empty string, not an error.
TEST(SettingsSchemes, SchemeIsReadUpToTheFirstColon) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://example.com", "https"},
        {"HTTPS://x", "https"},
        {"market://details?id=a", "market"},
        {"a+b-c.d:rest", "a+b-c.d"},
        {"example.com/a:b", ""},
        {"1http://x", ""},
        {":x", ""},
        {"", ""},
        {"no colon", ""},
    };
    for (const auto& [address, scheme] : cases) EXPECT_EQ(url_scheme(address), scheme) << address;
}

}  // namespace
}  // namespace trackbed::engine::platform
