# Builds the shipped pack again into REMADE and fails unless it equals the shipped catalogue byte for byte.
execute_process(COMMAND "${AUTHOR}" pack build "${ASSETS}/levels/pack.json" -o "${REMADE}" --jobs 2
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "crystal-author pack build failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${REMADE}" "${ASSETS}/levels/catalogue.json"
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "assets/levels/catalogue.json is not what assets/levels/pack.json makes; "
    "remake it with: crystal-author pack build assets/levels/pack.json -o assets/levels/catalogue.json")
endif()
