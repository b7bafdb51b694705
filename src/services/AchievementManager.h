#pragma once
// Turns two counters of the save record into progress of the twelve achievements. Lives for the whole run.

#include "app/Singleton.h"

namespace contrail {

class AchievementManager : public Singleton<AchievementManager> {
public:
    // The five flare achievements (10 to 50 purchases) from the number of flare purchases.
    void FlareAchivement(int count);
    // The seven pilot achievements (1 to 1000 plays) from the number of finished plays.
    void PlayTimeAchivement(int count);

    // count ÷ n × 100 in single precision, truncated toward zero; not capped at 100.
    static int Progress(int count, int n);
};

}  // namespace contrail
