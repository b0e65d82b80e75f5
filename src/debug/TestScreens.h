#pragma once

namespace morvane {

// The designers' test screens, opened with --dev --screen NAME (the rows are the composition
// root's). Each carries one tool, or a few scratch scripts, and reports through the debug log.
void BuildBlockSelectSimulationScene();
void BuildBlockGeneratorByWeightScene();
void BuildMonsterStatsScene();
void BuildEnemyDamageScene();
void BuildGoldBalanceCurveScene();
void BuildScratchTestScene();
void BuildBezierCurveScene();
void BuildLineGraphScene();
void BuildInsidePathScene();
void BuildExperienceDifferencesScene();
void BuildExpandViewScene();
void BuildLetterBoxScene();

} // namespace morvane
