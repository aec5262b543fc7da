// The legacy ad event queue and its delivery through the dispatcher.
#include "engine/services/legacy_ad_events.hpp"

#include <cassert>

#include "engine/core/log.hpp"

namespace trackbed::engine::services {

void LegacyAdEventSource::send(std::string_view object_name, std::string_view operation,
                               std::string_view event) {
    // The names and the event text are copied into the queue, so the caller's views need to stay
    // valid only for this call.
    queue_.push_back({std::string(object_name), std::string(operation), std::string(event)});
}

void LegacyAdEventSource::update() {
    assert(!delivering_ && "LegacyAdEventSource::update called from inside a legacy ad event receiver");
    std::vector<Pending> batch;
    // Taking the whole queue away first means a receiver that calls send() appends to queue_, not
    // to the vector being looped over.
    batch.swap(queue_);
    delivering_ = true;
    for (const Pending& p : batch) {
        // An empty std::function tests false, so without a dispatcher each event takes the error
        // path.
        const bool delivered = dispatcher_ && dispatcher_(p.object_name, p.operation, p.event);
        if (!delivered) {
            Log::error("Legacy ad event \"" + p.event + "\" not delivered: no operation '" + p.operation +
                       "' on a scene object named '" + p.object_name + "'");
        }
    }
    delivering_ = false;
}

}  // namespace trackbed::engine::services
