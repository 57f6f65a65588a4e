#!/usr/bin/env bash
# Takes the picture of the main window and the map after "New (Poland)",
# headless, and writes it to docs/screenshot.png; the impulse dialog after its
# roll goes to docs/impulse-dialog.png, a naval battle to docs/naval-battle.png,
# the research window after a research phase to docs/research-window.png, a
# technology page to docs/technology-page.png, the results window after an
# assault to docs/results-window.png, the production overview, a power's
# statistics and the purchase window to docs/production.png,
# docs/production-stats.png and docs/purchase.png; the politics window to
# docs/politics-window.png; the bomber window, its purchase dialog and a raid's
# results to docs/bombing.png; the information panel, option dialogs,
# strategic map, order of battle, weather, convoy and editor windows to
# docs/windows/ (docs/windows.md is their contact sheet).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/screenshot -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=ON
cmake --build build/screenshot -j"${JOBS:-$(nproc)}" --target tests_play art scenario
out="$PWD/docs/screenshot.png"
impulse="$PWD/docs/impulse-dialog.png"
naval="$PWD/docs/naval-battle.png"
research="$PWD/docs/research-window.png"
technology="$PWD/docs/technology-page.png"
results="$PWD/docs/results-window.png"
production="$PWD/docs/production.png"
stats="$PWD/docs/production-stats.png"
purchase="$PWD/docs/purchase.png"
politics="$PWD/docs/politics-window.png"
bombing="$PWD/docs/bombing.png"
mkdir -p docs docs/windows
cd build/screenshot/tests
VARNHOLT_SCREENSHOT="$out" VARNHOLT_IMPULSE_SCREENSHOT="$impulse" VARNHOLT_NAVAL_SCREENSHOT="$naval" \
  VARNHOLT_RESEARCH_SCREENSHOT="$research" VARNHOLT_TECHNOLOGY_SCREENSHOT="$technology" \
  VARNHOLT_RESULTS_SCREENSHOT="$results" VARNHOLT_PRODUCTION_SCREENSHOT="$production" \
  VARNHOLT_STATS_SCREENSHOT="$stats" VARNHOLT_PURCHASE_SCREENSHOT="$purchase" VARNHOLT_POLITICS_SCREENSHOT="$politics" \
  VARNHOLT_BOMBING_SCREENSHOT="$bombing" VARNHOLT_WINDOWS_SHEET_DIR="$PWD/../../../docs/windows" QT_QPA_PLATFORM=offscreen \
  ../game/tests_play --gtest_filter='NewPoland.Screenshot*:NavalBattleWindows.Screenshot*:ResearchWindow.Screenshot*:AssaultRoad.TheAssaultCommand*:NewPoland.TheOverview*:PurchaseWindow.Screenshot*:PoliticsWindow.Screenshot:BomberWindows.Screenshot*:InfoWindows.*'
echo "wrote $out, $impulse, $naval, $research, $technology, $results, $production, $stats, $purchase, $politics and $bombing"
