// Registers the audio components (AudioSource, AudioListener) with the reflection registry. Idempotent.
#pragma once

namespace trackbed::engine::audio {
void register_types();
}
