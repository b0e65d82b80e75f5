/*
 * Maps a difficulty number to a localization key; 1 has no case of its own and takes the default.
 */
#include "scenes/ScreenCommon.h"

namespace morvane {

const char* DifficultyKey(int difficulty) {
    switch (difficulty) {
    case 0:
        return "score_scene_easy_difficulty";
    case 2:
        return "score_scene_hard_difficulty";
    case 3:
        return "score_scene_very_hard_difficulty";
    default:
        return "score_scene_normal_difficulty";
    }
}

} // namespace morvane
