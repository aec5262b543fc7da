// The legacy ad SDK's side of the bridge: it names a scene object and one of its operations and hands it an
// event string. Events are queued and delivered in order on the main thread from update().
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trackbed::engine::services {

class LegacyAdEventSource {
  public:
    // Calls the named operation of the named scene object with the event string; false when there is no
    // such object or operation (the frame loop wires it to calls by name).
    using Dispatcher =
        std::function<bool(std::string_view object_name, std::string_view operation, std::string_view event)>;

    void set_dispatcher(Dispatcher dispatcher) { dispatcher_ = std::move(dispatcher); }

    // Queues one event for the operation `operation` of the scene object `object_name`.
    void send(std::string_view object_name, std::string_view operation, std::string_view event);

    // Delivers every event queued before this call, in the order sent. An event that cannot be delivered
    // is logged as an error naming the object and the operation, and the rest still go out. Events sent by
    // a receiver during delivery wait for the next update().
    void update();

    std::size_t pending() const { return queue_.size(); }

  private:
    struct Pending {
        std::string object_name;
        std::string operation;
        std::string event;
    };

    Dispatcher dispatcher_;
    std::vector<Pending> queue_;
    bool delivering_ = false;
};

}  // namespace trackbed::engine::services
