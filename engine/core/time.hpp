// Game time. delta_time is the real frame time (capped at 1/3 s) times time_scale; fixed steps of
// fixed_delta_time game seconds run from an accumulator, so none run while time_scale is 0.
#pragma once

#include <cstdint>

namespace trackbed::engine {

struct Time {
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float time_scale = 1.0f;
    float fixed_delta_time = 0.02f;
    // During fixed_update this reads fixed_delta_time, as the fixed step's length.
    float delta_time = 0.0f;
    float unscaled_delta_time = 0.0f;
    double time = 0.0;           // game seconds since start
    double unscaled_time = 0.0;  // real seconds since start
    double fixed_time = 0.0;     // game seconds simulated by fixed steps
    std::int64_t frame_count = 0;
    int fixed_steps_this_frame = 0;
    bool in_fixed_step = false;
};

}  // namespace trackbed::engine
