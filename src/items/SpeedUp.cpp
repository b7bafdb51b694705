/*
 * Ends the speed-up once its clock passes maxLifeTime.
 */
#include "items/SpeedUp.h"

namespace contrail {

void SpeedUp::Update() {
    Item::Update();
    if (itemTime > maxLifeTime) isDestroy = true;
}

}  // namespace contrail
