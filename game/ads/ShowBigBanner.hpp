// A hook on a large banner's object: showing or hiding it does nothing.
#pragma once

#include "engine/core/component.hpp"

namespace trackbed::game {

class ShowBigBanner : public engine::Component {
  public:
    void on_enable() override {}
    void on_disable() override {}
};

}  // namespace trackbed::game
