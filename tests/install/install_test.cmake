# cmake -DBUILD=<build tree> -DPREFIX=<fresh prefix> -DBINDIR=.. -DLIBDIR=..
#       -DDATADIR=.. -DBUILDER=<database builder> -P install_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install fails:\n${out}")
endif()

set(program "${PREFIX}/${BINDIR}/quarvel")
set(engine "${PREFIX}/${LIBDIR}/libOstrelle.so")
set(database "${PREFIX}/${DATADIR}/quarvel/Quarvel.bdd")
foreach(file IN ITEMS "${program}" "${engine}" "${database}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is not installed:\n${out}")
  endif()
endforeach()

# Run from an empty folder: nothing is found through the current folder or
# the build tree. No display either: the check opens no window.
set(elsewhere "${PREFIX}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM "${program}" --check-install
  WORKING_DIRECTORY "${elsewhere}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The installed program does not find what it needs (exit ${rc}):\n${out}${err}")
endif()
foreach(line IN ITEMS "Component database: ${database}" "Engine library: ${engine}")
  string(FIND "${out}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Expected \"${line}\" in:\n${out}${err}")
  endif()
endforeach()

# A report that cannot be written (the standard output closed, a full
# device) fails the check although everything is found.
foreach(output IN ITEMS "closed:>&-" "full:>/dev/full")
  string(REPLACE ":" ";" output "${output}")
  list(GET output 0 what)
  list(GET output 1 redirect)
  execute_process(
    COMMAND sh -c "exec \"$0\" --check-install ${redirect}" "${program}"
    WORKING_DIRECTORY "${elsewhere}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "With its standard output ${what} the check exits ${rc}:\n${out}${err}")
  endif()
  string(FIND "${err}" "quarvel --check-install: the report cannot be written: " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "With its standard output ${what} the check says no cause:\n${err}")
  endif()
endforeach()

# A database that is empty or lacks a table is reported as not usable.
file(WRITE "${elsewhere}/partial.sql" "CREATE TABLE \"Monomero\" (\"Name\" VARCHAR(30));\n")
execute_process(COMMAND "${BUILDER}" "${elsewhere}/partial.sql" "${elsewhere}/partial.bdd" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The database builder fails (exit ${rc})")
endif()
file(WRITE "${elsewhere}/empty.bdd" "")
foreach(broken IN ITEMS "empty.bdd:it is empty." "partial.bdd:it lacks the tables ")
  string(REPLACE ":" ";" broken "${broken}")
  list(GET broken 0 source)
  list(GET broken 1 cause)
  file(COPY_FILE "${elsewhere}/${source}" "${database}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen
      "${program}" --check-install
    WORKING_DIRECTORY "${elsewhere}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "A database of ${source} is taken as usable (exit ${rc}):\n${out}${err}")
  endif()
  string(FIND "${out}" "Component database: The component database ${database} cannot be read: ${cause}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Expected the cause \"${cause}\" for ${source} in:\n${out}${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
