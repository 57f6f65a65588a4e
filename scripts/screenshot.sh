#!/usr/bin/env bash
# Takes the game's windows headless on Poland.sce and writes them to docs/.
# One line of the table per picture: the variable the test reads, the file in
# docs/ (or "." for a test that writes several pictures into the folder), and
# the tests that take it. Add a picture by adding a line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/screenshot -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=ON
cmake --build build/screenshot -j"${JOBS:-$(nproc)}" --target tests_play art scenario
shots=(
  "VARNHOLT_SCREENSHOT screenshot.png NewPoland.Screenshot*"
  "VARNHOLT_IMPULSE_SCREENSHOT impulse-dialog.png NewPoland.Screenshot*"
  "VARNHOLT_NAVAL_SCREENSHOT naval-battle.png NavalBattleWindows.Screenshot*"
  "VARNHOLT_RESEARCH_SCREENSHOT research-window.png ResearchWindow.Screenshot*"
  "VARNHOLT_TECHNOLOGY_SCREENSHOT technology-page.png ResearchWindow.Screenshot*"
  "VARNHOLT_RESULTS_SCREENSHOT results-window.png AssaultRoad.TheAssaultCommand*"
  "VARNHOLT_PRODUCTION_SCREENSHOT production.png NewPoland.TheOverview*"
  "VARNHOLT_STATS_SCREENSHOT production-stats.png NewPoland.TheOverview*"
  "VARNHOLT_TIMELINE_SCREENSHOT new-units-timeline.png NewPoland.ACrowdedTimelineCell*"
  "VARNHOLT_PURCHASE_SCREENSHOT purchase.png PurchaseWindow.Screenshot*"
  "VARNHOLT_POLITICS_SCREENSHOT politics-window.png PoliticsWindow.Screenshot"
  "VARNHOLT_BOMBING_SCREENSHOT bombing.png BomberWindows.Screenshot*"
  "VARNHOLT_NAVY_SCREENSHOT navy-window.png NavyWindow.Screenshot*"
  "VARNHOLT_DIALOG_SCREENSHOTS . ClickRoad.PicturesOfTheOrdersPlacementAndTransportTargetDialogs"
  "VARNHOLT_WINDOWS_SHEET_DIR windows InfoWindows.*"
)
mkdir -p docs docs/windows
docs="$PWD/docs"
env_args=()
filter=""
for shot in "${shots[@]}"; do
  read -r var file tests <<<"$shot"
  env_args+=("$var=$docs/$file")
  filter="${filter:+$filter:}$tests"
done
cd build/screenshot/tests
env "${env_args[@]}" QT_QPA_PLATFORM=offscreen ../game/tests_play --gtest_filter="$filter"
echo "wrote ${#shots[@]} pictures to docs/"
