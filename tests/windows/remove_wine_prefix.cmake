# Ends the Wine server of the prefix in WINEPREFIX and removes the prefix and
# Wine's scratch (SCRATCH): a prefix is over a gigabyte of copied Windows
# libraries, made again in a few seconds by the next run.
get_filename_component(wine_folder ${EMULATOR} DIRECTORY)
execute_process(COMMAND ${wine_folder}/wineserver -k RESULT_VARIABLE ignored ERROR_QUIET)
execute_process(COMMAND ${wine_folder}/wineserver -w RESULT_VARIABLE ignored ERROR_QUIET)
file(REMOVE_RECURSE $ENV{WINEPREFIX} ${SCRATCH})
