# Build-time step for the installed documentation, run with cmake -P:
#   -DMODE=man    -DINPUT=page.1 -DCHANGELOG=changelog -DOUTPUT=page.1
#     the page's date (.TH) becomes the release's date in the changelog, so
#     that two builds of one version give the same page;
#   -DMODE=readme -DINPUT=README.md -DOUTPUT=README.md
#     links into the source tree that the package does not hold become plain
#     names, and a note says where they are.
cmake_minimum_required(VERSION 3.20)

if(MODE STREQUAL "man")
  file(STRINGS "${CHANGELOG}" trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  if(NOT trailer MATCHES ">  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${CHANGELOG}: no release date in its first entry")
  endif()
  set(day "${CMAKE_MATCH_1}")
  set(month_name "${CMAKE_MATCH_2}")
  set(year "${CMAKE_MATCH_3}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${month_name}" month)
  if(month LESS 0)
    message(FATAL_ERROR "${CHANGELOG}: unknown month ${month_name}")
  endif()
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month "0${month}")
  endif()
  math(EXPR day "${day}")
  if(day LESS 10)
    set(day "0${day}")
  endif()
  file(READ "${INPUT}" page)
  string(REGEX REPLACE "(\n\\.TH [^ ]+ [0-9]+ )\"[^\"]*\"" "\\1\"${year}-${month}-${day}\"" dated "\n${page}")
  if(dated STREQUAL "\n${page}" AND NOT page MATCHES "\\.TH [^ ]+ [0-9]+ \"${year}-${month}-${day}\"")
    message(FATAL_ERROR "${INPUT}: no .TH line with a date")
  endif()
  string(SUBSTRING "${dated}" 1 -1 dated)
  file(WRITE "${OUTPUT}" "${dated}")
elseif(MODE STREQUAL "readme")
  file(READ "${INPUT}" text)
  # Only the picture is installed beside the README.
  string(REGEX REPLACE "\\[([^]]+)\\]\\((bench|scripts|src|tests)/[^)]*\\)" "`\\1` (in the source)" text "${text}")
  string(REGEX REPLACE "^(# [^\n]*\n)" "\\1\n(Installed from the Debian package: the programs are in /usr/bin and the manual is\n`man court-tally`; the `scripts/`, `bench/`, `src/` and `tests/` this README names belong to the\nsource, which the package does not hold.)\n" text "${text}")
  file(WRITE "${OUTPUT}" "${text}")
else()
  message(FATAL_ERROR "MODE must be man or readme")
endif()
