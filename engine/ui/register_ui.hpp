// Registers the interface components (RectTransform, Canvas, RectMask, Text, Image, Button, Slider,
// Toggle, ScrollRect, DriveButton, SteeringWheel) with the reflection registry. Idempotent.
#pragma once

namespace trackbed::engine::ui {
void register_types();
}
