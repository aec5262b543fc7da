/*
 * Turns script text into a list of actions and plays that list into a running world. Parsing is
 * complete before playing starts, so a bad line near the end stops a script before its first
 * click. The player keeps its place in the list and two countdowns, one in seconds and one in
 * frames; a hook called before each frame first charges the last frame to them, then runs actions
 * until one starts a new countdown or fails. Parse and play errors both carry the script's name
 * and line.
 */
#include "engine/frontend/replay/replay.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/text_file.hpp"
#include "engine/services/ad_mediation.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_actions.hpp"

namespace trackbed::engine::frontend::replay {

namespace {

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Succeeds only when the number fills the whole word: "1.5x" stops at the x and fails.
// Floating-point types also accept "inf" and "nan" here, so callers that need a finite value check
// for it themselves.
template <class T>
bool parse_number(const std::string& s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Every byte the word splitter treats as a space (a vertical tab or form feed too), so that a line trimmed
// to nothing has no words.
constexpr const char* kSpaces = " \t\r\n\v\f";

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(kSpaces);
    // Must come before the substr below, which throws when its start is npos.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(kSpaces) - b + 1);
}

// One non-blank, non-comment line; an error message when it is not an action.
std::variant<Action, std::string> parse_line(const std::string& raw, int number) {
    // The caller has already skipped blank lines, so there is at least one word and words[0]
    // exists. Trimming puts the verb at index 0, which the cuts at verb.size() below rely on.
    const std::string line = trim(raw);
    const auto words = split_words(line);
    const std::string& verb = words[0];
    Action a;
    a.line = number;
    // Checks the exact word count, verb included, and gives the error text on a mismatch. Verbs
    // that take a path can't use it, since spaces in the path change the count.
    auto want = [&](std::size_t n, const char* form) -> std::optional<std::string> {
        if (words.size() != n) return "'" + verb + "' takes the form '" + form + "', got '" + line + "'";
        return std::nullopt;
    };
    if (verb == "wait") {
        if (auto e = want(2, "wait SECONDS")) return *e;
        double s = 0;
        // The finite check is needed beside the range check: NaN < 0 is false, and an infinite
        // wait would never run out.
        if (!parse_number(words[1], s) || !std::isfinite(s) || s < 0)
            return "wait needs a number of seconds >= 0, got '" + words[1] + "'";
        a.what = Wait{s};
    } else if (verb == "frames") {
        if (auto e = want(2, "frames N")) return *e;
        long n = 0;
        if (!parse_number(words[1], n) || n < 0)
            return "frames needs a whole number >= 0, got '" + words[1] + "'";
        a.what = Frames{n};
    } else if (verb == "click") {
        // A path may hold spaces (object names do): everything after the verb is the path.
        if (words.size() < 2) return std::string("'click' takes the form 'click PATH'");
        a.what = Click{trim(line.substr(verb.size()))};
    } else if (verb == "slider") {
        if (words.size() < 3) return "'slider' takes the form 'slider PATH VALUE', got '" + line + "'";
        float v = 0;
        if (!parse_number(words.back(), v) || !std::isfinite(v))
            return "slider needs a number for its value, got '" + words.back() + "'";
        // The value is the last word, so the last match of its text is the value itself even when
        // the path contains the same digits: "/Canvas/S1 1" is cut at the final 1, leaving
        // "/Canvas/S1".
        const std::string rest = trim(line.substr(verb.size()));
        a.what = SetSlider{trim(rest.substr(0, rest.rfind(words.back()))), v};
    } else if (verb == "key") {
        if (auto e = want(3, "key down|up NAME")) return *e;
        if (words[1] != "down" && words[1] != "up") return "key needs 'down' or 'up', got '" + words[1] + "'";
        const auto key = platform::key_from_name(words[2]);
        if (!key) return "unknown key '" + words[2] + "'";
        a.what = KeyAction{*key, words[1] == "down"};
    } else if (verb == "scroll") {
        if (words.size() < 4) return "'scroll' takes the form 'scroll PATH X Y', got '" + line + "'";
        float x = 0, y = 0;
        const std::string& xs = words[words.size() - 2];
        const std::string& ys = words.back();
        if (!parse_number(xs, x) || !parse_number(ys, y) || !std::isfinite(x) || !std::isfinite(y))
            return "scroll needs two numbers for the offset, got '" + xs + " " + ys + "'";
        // Y has to be cut off before X is searched for. With "View 5 5" a search for X in the
        // uncut text would find Y and leave "View 5" as the path.
        std::string rest = trim(line.substr(verb.size()));
        rest = trim(rest.substr(0, rest.rfind(ys)));
        a.what = Scroll{trim(rest.substr(0, rest.rfind(xs))), Vec2(x, y)};
    } else if (verb == "ad") {
        if (auto e = want(2, "ad close|visit")) return *e;
        if (words[1] != "close" && words[1] != "visit")
            return "ad needs 'close' or 'visit', got '" + words[1] + "'";
        a.what = AdAction{words[1] == "close"};
    } else {
        return "unknown action '" + verb + "' (wait, frames, click, slider, key, scroll, ad)";
    }
    return a;
}

}  // namespace

std::variant<std::vector<Action>, ReplayError> parse_replay(const std::string& text,
                                                            const std::string& name) {
    std::vector<Action> actions;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts skipped lines too, so the number in a message is the one an editor shows. A #
        // starts a comment only as the first character after trimming; later in a line it belongs
        // to the action.
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto parsed = parse_line(t, number);
        if (auto* e = std::get_if<std::string>(&parsed))
            return ReplayError{name + ":" + std::to_string(number) + ": " + printable(*e)};
        actions.push_back(std::get<Action>(std::move(parsed)));
    }
    return actions;
}

std::variant<std::vector<Action>, ReplayError> load_replay(const std::filesystem::path& file) {
    // A recorded session of hours is a few megabytes.
    constexpr std::uintmax_t kMaxReplayBytes = 16u << 20;
    auto read = read_text_file(file, kMaxReplayBytes, "a replay");
    if (auto* problem = std::get_if<FileProblem>(&read))
        return ReplayError{file.string() + ": " + problem->text};
    return parse_replay(std::get<std::string>(read), file.string());
}

std::string format_action(const Action& action) {
    struct Format {
        std::string operator()(const Wait& w) const {
            char buf[32];
            // The buffer can't run out: the shortest form of a double takes at most 24 characters.
            const auto r = std::to_chars(buf, buf + sizeof buf, w.seconds);  // shortest exact form
            return "wait " + std::string(buf, r.ptr);
        }
        std::string operator()(const Frames& f) const { return "frames " + std::to_string(f.count); }
        std::string operator()(const Click& c) const { return "click " + c.path; }
        std::string operator()(const SetSlider& s) const {
            return "slider " + s.path + " " + number(s.value);
        }
        std::string operator()(const KeyAction& k) const {
            return std::string(k.down ? "key down " : "key up ") + std::string(platform::key_name(k.key));
        }
        std::string operator()(const Scroll& s) const {
            return "scroll " + s.path + " " + number(s.offset.x) + " " + number(s.offset.y);
        }
        std::string operator()(const AdAction& a) const { return a.close ? "ad close" : "ad visit"; }
        // Takes a float, not a double, so that 0.1f is written as "0.1" and not with the extra
        // digits of its double value.
        static std::string number(float v) {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        }
    };
    return std::visit(Format{}, action.what);
}

double replay_clock_step(const Time& time) {
    return time.time_scale > 0 ? time.delta_time : time.unscaled_delta_time;
}

ReplayPlayer::ReplayPlayer(std::vector<Action> actions, std::string name)
    : actions_(std::move(actions)), name_(std::move(name)) {}

// Returns nothing on success, or the reason for failure. Wait and Frames only set a countdown,
// which makes the loop in before_frame stop; with a value of 0 they set none, and the next action
// runs before the same frame.
std::optional<std::string> ReplayPlayer::perform(World& world, const Action& action) {
    struct Perform {
        World& world;
        ReplayPlayer& self;
        std::optional<std::string> operator()(const Wait& w) const {
            self.wait_left_ = w.seconds;
            return std::nullopt;
        }
        std::optional<std::string> operator()(const Frames& f) const {
            self.frames_left_ = f.count;
            return std::nullopt;
        }
        std::optional<std::string> operator()(const Click& c) const { return ui::click(world, c.path); }
        std::optional<std::string> operator()(const SetSlider& s) const {
            return ui::set_slider(world, s.path, s.value);
        }
        std::optional<std::string> operator()(const KeyAction& k) const {
            auto* input = world.find_service<platform::Input>();
            if (!input) return std::string("this game has no keyboard input");
            if (k.down)
                input->press(k.key);
            else
                input->release(k.key);
            return std::nullopt;
        }
        std::optional<std::string> operator()(const Scroll& s) const {
            // Goes first so that a path failing the visibility check reports that check's own
            // reason. The lookups after it still handle a missing object or one without a
            // ScrollRect.
            if (auto hidden = ui::check_visible(world, s.path)) return hidden;
            GameObject* o = world.find(s.path);
            auto* view = o ? o->get_component<ui::ScrollRect>() : nullptr;
            if (!view) return "'" + s.path + "' is not a scroll view";
            view->scroll_to(s.offset);
            return std::nullopt;
        }
        std::optional<std::string> operator()(const AdAction& a) const {
            auto* ads = world.find_service<services::AdMediation>();
            if (!ads || !ads->showing()) return std::string("no full-screen ad is showing");
            if (a.close)
                ads->close_showing();
            else
                ads->click_showing();
            return std::nullopt;
        }
    };
    return std::visit(Perform{world, *this}, action.what);
}

bool ReplayPlayer::before_frame(World& world) {
    if (error_) return false;
    // No frame has run under this player at the first call, so there is nothing to charge.
    // Charging also precedes the actions below, so a countdown set in this call starts with the
    // coming frame: "frames 30" holds the next action back for exactly 30 frames.
    if (started_) {
        // The frame that just ran counts against the current wait.
        if (frames_left_ > 0) --frames_left_;
        if (wait_left_ > 0) {
            const double step = replay_clock_step(world.time_state());
            wait_left_ -= step;
            // End on the frame nearest to the wait's length.
            if (wait_left_ <= step / 2) wait_left_ = 0;
        }
    }
    started_ = true;
    while (!waiting() && next_ < actions_.size()) {
        // Both the position and the line move on before the action runs, so after a failure line()
        // names the action that failed.
        const Action& a = actions_[next_++];
        line_ = a.line;
        if (auto e = perform(world, a)) {
            // A stored error is final: later calls return false at the top and play nothing more.
            // The message repeats the action in script form, as in "name:3: click /Canvas/Play:
            // reason".
            error_ = name_ + ":" + std::to_string(a.line) + ": " + printable(format_action(a) + ": " + *e);
            return false;
        }
    }
    return true;
}

}  // namespace trackbed::engine::frontend::replay
