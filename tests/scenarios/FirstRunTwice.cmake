# The main job as scripts/run-game plays it headless, twice on one profile: the first launch wins
# level 1, the second goes on from the saved progress and wins level 2. Each time the summary on
# standard output must agree with the store the report lists, and the game's debug lines must go
# to the log file, not to the terminal.
# -DDIRTBIKE=the game -DSCENARIO=game_demo.scenario -DWORK=scratch directory
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(check what text pattern)
  string(FIND "${text}" "${pattern}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${what}: expected \"${pattern}\" in:\n${text}")
  endif()
endfunction()

function(stored report key out)
  file(READ ${report} json)
  string(JSON value GET "${json}" store ${key})
  set(${out} ${value} PARENT_SCOPE)
endfunction()

set(cash_before 0)
set(gold_before 0)
set(open_before 0)
foreach(launch 1 2)
  execute_process(
    COMMAND ${DIRTBIKE} --headless --scenario ${SCENARIO} --data-dir ${WORK}/profile --summary
      --report ${WORK}/report${launch}.json --log ${WORK}/game${launch}.log
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "launch ${launch}: exit ${rc}\n${out}\n${err}")
  endif()
  stored(${WORK}/report${launch}.json PlayerTotalCash cash)
  stored(${WORK}/report${launch}.json PlayerTotalGold gold)
  stored(${WORK}/report${launch}.json unlockedLevels open)
  math(EXPR paid "${cash} - ${cash_before}")
  math(EXPR paid_gold "${gold} - ${gold_before}")
  if(launch EQUAL 1)
    check("launch 1" "${out}"
      "Scenes:  Consent -> MainMenu -> Garage -> Gameplay_Region_1 -> MainMenu -> UILevelSelection")
  else()
    check("launch 2" "${out}" "Scenes:  Consent -> MainMenu -> Garage -> UILevelSelection -> Gameplay_Region_1 -> MainMenu -> UILevelSelection")
  endif()
  check("launch ${launch}" "${out}" "Race:    region 1, level ${launch}: won in ")
  check("launch ${launch}" "${out}" "paid ${paid} cash and ${paid_gold} gold")
  check("launch ${launch}" "${out}"
    "Cash:    ${cash_before} -> ${cash}    Gold: ${gold_before} -> ${gold}    Open levels: ${open_before} -> ${open}")
  math(EXPR next "${launch} + 1")
  if(NOT open EQUAL next)
    message(FATAL_ERROR "launch ${launch}: ${open} levels open, expected ${next}")
  endif()
  check("launch ${launch}" "${out}" "Events:  ")
  check("launch ${launch}" "${out}" "Log:     ${WORK}/game${launch}.log")
  # The debug lines are in the log, not on the terminal.
  file(READ ${WORK}/game${launch}.log log)
  check("launch ${launch} log" "${log}" "User consent: true")
  string(FIND "${out}${err}" "User consent" leaked)
  if(NOT leaked LESS 0)
    message(FATAL_ERROR "launch ${launch}: debug lines on the terminal:\n${out}\n${err}")
  endif()
  set(cash_before ${cash})
  set(gold_before ${gold})
  set(open_before ${open})
endforeach()
file(REMOVE_RECURSE ${WORK})
