// One timed effect: which object to show, when (seconds), where and in what draw order. A plain record
// for effect sequences; the foldout flags only remember whether an editing panel was open.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace trackbed::game {

struct EffectData {
    bool m_bFoldoutOpen = true;
    float m_fTimeSec = 0.0f;
    engine::Ref<engine::GameObject> m_goEffect;
    bool m_bTransformFoldout = true;
    engine::Vec3 m_goPos{0.0f, 0.0f, 0.0f};
    engine::Vec3 m_goRotation{0.0f, 0.0f, 0.0f};
    engine::Vec3 m_goScale{1.0f, 1.0f, 1.0f};
    bool m_bSortingFoldout = true;
    std::int32_t m_SortingLayerID = 0;
    std::int32_t m_SortingOrder = 0;
};

}  // namespace trackbed::game
