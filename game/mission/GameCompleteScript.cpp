// GameCompleteScript carries no behaviour; this unit keeps one source per component class.
#include "game/mission/GameCompleteScript.hpp"
