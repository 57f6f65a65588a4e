# The timeouts of the tests that cost the most under the sanitizers, set
# after CTest has discovered the tests (tests/CMakeLists.txt). Each is some
# four times the wall time the test took alone on a loaded machine (load
# about 27 on 8 cores; a test of tests_play spends some 15 s of it starting
# and ending the program), with room. A name no program has is passed over;
# every other test keeps VARNHOLT_TEST_TIMEOUT (120 s, four times 30 s).
#   test                                                                        seconds  measured wall, CPU
set(costly_tests
  "Autoplay.PlaysTheSameGameFromTheSameSeed                                         480"  # 106 s, 33 s
  "NewPoland.OffersTheAttacksOfAFreshStartAfterAPlayedGame                          240"  #  53 s, 14 s
  "Autoplay.EveryAutomaticSaveReloadsUnchanged                                     360"  #  28 s alone, 40 s CPU
  "ClickRoad.AnImpulseOfPolandPlayedByClicks                                        240"  #  44 s, 11 s
  "NewPoland.HexControlEndsTheSelectionAndItsMarksAreGoneAfterTheNextImpulse        240"  #  42 s, 11 s
  "SavedGameClicks.TheReminderTellsWhyNewIsOff                                      180"  #  36 s,  8 s
  "PolandMap.ASecondNewGameKeepsOneCounterPerUnit                                   180"  #  33 s,  6 s
  "SavedGameClicks.NewIsOfferedNextToParisCherbourgAndLondon                        180"  #  31 s,  6 s
  "NewPoland.ANewGameStartsWithTheHexControlAndClearUnitsViewsOff                   180"  #  30 s,  6 s
  # Both passed 120 s only narrowly at a load of 30 (23 s and 18 s here).
  "NewPoland.TheStatisticsWindowBuysAnUpgradeAndRemembersItsPlace                   180"  #  23 s,  5 s
  "NewPoland.TheStatisticsOfRussiaShowTheirLongestLines                             180"  #  18 s,  4 s
  # A fresh program started at every impulse compared.
  "FreshProcess.AGamePlayedByHandOnBothSidesOffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram      240"  #  24 s
  "FreshProcess.ThePlayersRoadFromALoadAndNewOffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram    240"  #  19 s
  "Seeds/FreshProcessComputerGame.OffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram/2                 180"  #  14 s
  "Seeds/FreshProcessComputerGame.OffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram/6                 180"  #  14 s
  "Seeds/FreshProcessComputerGame.OffersAtEveryImpulseWhatItsSaveOffersInAFreshProgram/9                 180"  #  14 s
)
foreach(row IN LISTS costly_tests)
  if(row MATCHES "^([^ ]+) +([0-9]+)$")
    set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES TIMEOUT ${CMAKE_MATCH_2})
  endif()
endforeach()
