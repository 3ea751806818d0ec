# Shared build helpers. Every module is a library named duz_<area>
# (duz_platform_db, duz_schema, ...); every test folder one GoogleTest executable.
#
# The libraries of src/platform, src/core, src/stores, src/recorddialogs and
# src/pvapidialogs are shared libraries in the
# program folder's lib/ (build/app/lib): the program, the add-in plugins and
# the tests link the same ones, so whatever crosses the plugin boundary (a
# connection, the current error, the Ui, the add-in host) has one
# implementation and one copy of its static state. The subsystems above the
# stores are used by the program alone and stay static.

# -Werror for our own targets (CI builds with it; a developer may turn it off
# to try a newer compiler).
option(DUZ_WERROR "Treat warnings in the project's own code as errors" OFF)

set(DUZ_WARNINGS -Wall -Wextra)
if(DUZ_WERROR)
  list(APPEND DUZ_WARNINGS -Werror)
endif()

option(DUZ_UNITY_TESTS "Compile the test executables in batches of sources" ON)
set(DUZ_UNITY_BATCH 8 CACHE STRING "Sources per batch of a test executable (0: all in one)")

option(DUZ_UNITY_LIBS "Compile the libraries in batches of sources" OFF)

option(DUZ_PCH "Precompile the common Qt and standard headers of each library" ON)

set(DUZ_LIB_DIR ${DUZ_APP_DIR}/lib)
file(MAKE_DIRECTORY ${DUZ_LIB_DIR})

# duz_unity_batches(<target>...): with DUZ_UNITY_LIBS, the targets compile
# in batches of eight files. Besides the libraries of src/: the add-ins and
# the tests' support libraries and doubles, whose files each parsed Qt,
# gmock or both on their own.
function(duz_unity_batches)
  if(NOT DUZ_UNITY_LIBS)
    return()
  endif()
  foreach(target ${ARGN})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # As for the tests below: a type in one file's anonymous namespace is
    # used by that file's own classes only.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endforeach()
endfunction()

# duz_add_library(<target> SOURCES ... [DEPS ...])
function(duz_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(core|stores|recorddialogs|pvapidialogs)$" OR folder MATCHES "^platform/")
    add_library(${target} SHARED ${ARG_SOURCES})
    # Default symbol visibility, no export macros: every library is ours and
    # one process loads each once. --no-undefined: a library that uses
    # another without naming it in DEPS fails here, not at load.
    # -Bsymbolic-functions: calls inside a library go straight to its own
    # functions, not through the PLT, as in a static build (the database
    # layer's row loops are hot); data, so all static state, is still bound
    # process-wide and stays one copy.
    target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic-functions)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${DUZ_LIB_DIR})
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${DUZ_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  # Every library, the forms above the stores too: a file whose file-local
  # names another file of its library has too compiles on its own
  # (duz_compile_alone in its folder).
  duz_unity_batches(${target})
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL duz_precompile [[${target}]])")
endfunction()

# duz_qt_first(<executable>): Qt and the C++ library head the executable's
# list of needed libraries, so the dynamic loader, which looks every symbol
# up through that list in its order, finds their symbols (most of what the
# program's and the add-ins' relocations name) before passing the program's
# own sixteen libraries: about a fifth of the loader's work at start-up.
function(duz_qt_first target)
  target_link_options(${target} PRIVATE
    "LINKER:--push-state,--no-as-needed"
    $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> -lstdc++
    "LINKER:--pop-state")
endfunction()

# Sources of the calling folder compiled on their own in a batched build:
# each keeps file-local helpers whose names another file of its library has
# too.
function(duz_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The tests' temporary folders (TMPDIR) are in memory where the machine has
# /dev/shm: the databases they make are synced at every commit, and on a disk
# the suite spent about half its time waiting for those syncs. Nothing a test
# checks needs a disk.
set(duz_memory_tmpdir "")
if(IS_DIRECTORY /dev/shm)
  set(duz_memory_tmpdir /dev/shm)
endif()
set(DUZ_TEST_TMPDIR "${duz_memory_tmpdir}" CACHE PATH "Folder of the tests' temporary files (empty: the system's)")

# duz_add_test(<target> SOURCES ... [DEPS ...] [SHARDS n]): one ctest entry per
# executable, run headless; the shared test main gives every test its own
# settings folder, so settings never touch the user's. A long executable is
# split into n entries (GoogleTest's shards, each a part of its tests), run
# first: on two cores the suite's end no longer waits for one long entry.
function(duz_add_test target)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # -O0 after the build type's level: a test's own code is thin (the time
  # it runs is the libraries'), while its unity units of test macros are
  # the costliest to optimise, about half of them: half the build of the
  # test executables, with or without sanitizers.
  target_compile_options(${target} PRIVATE ${DUZ_WARNINGS} -O0)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} duz_testsupport GTest::gtest GTest::gmock)
  if(TARGET duz_precompiled_tests)
    target_precompile_headers(${target} REUSE_FROM duz_precompiled_tests)
    duz_skip_precompile_mocs(${target})
  endif()
  if(DUZ_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DUZ_UNITY_BATCH})
    # A batch includes its test files, so GCC takes a fixture in a file's
    # anonymous namespace for one in a header shared between translation
    # units; here each file is in one unit only.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set(environment QT_QPA_PLATFORM=offscreen DUZ_TEST_BINARY_DIR=${CMAKE_BINARY_DIR} ${DUZ_SANITIZER_ENV})
  if(DUZ_TEST_TMPDIR)
    list(APPEND environment TMPDIR=${DUZ_TEST_TMPDIR})
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    math(EXPR number "${shard} + 1")
    set(name ${target}_${number}de${ARG_SHARDS})
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 600 COST 100)
  endforeach()
endfunction()

# Adds every immediate sub-folder (recursively through plain folders) that has
# a CMakeLists.txt, so modules can be added without touching shared files.
function(duz_add_subdirectories base)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${base} ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${base}/${child})
      if(EXISTS ${base}/${child}/CMakeLists.txt)
        add_subdirectory(${base}/${child})
      else()
        duz_add_subdirectories(${base}/${child})
      endif()
    endif()
  endforeach()
endfunction()

# Every target <target> links, directly or through what it links.
function(duz_link_closure target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(usage ${t} INTERFACE_LINK_LIBRARIES)
    if(usage)
      list(APPEND links ${usage})
    endif()
    foreach(l ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(TARGET ${l})
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# duz_precompile(<target>): the headers most of a library's sources include,
# parsed once instead of once per source (run when the whole tree is
# configured, so that sources and libraries added after the target count).
# It takes about a third off the libraries' compile time. A library of a
# source or two gains nothing. The test executables share one header of
# their own (duz_precompiled_tests, tests/CMakeLists.txt): one per
# executable cost more than it saved.
#
# The libraries of the windows share one precompiled header, made by a
# target of their own flags and Qt definitions that depends on nothing else
# (duz_precompiled_widgets), so that its compile starts the build: one
# header instead of one per library, which took a tenth of a build.
set(DUZ_PCH_HEADERS <algorithm> <functional> <memory> <optional> <vector>
                    <QByteArray> <QHash> <QList> <QString> <QStringList> <QVariant>)
set(DUZ_PCH_WIDGETS_HEADERS <QApplication> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
if(DUZ_PCH)
  set(duz_pch_source ${CMAKE_BINARY_DIR}/precompiled_widgets.cpp)
  file(CONFIGURE OUTPUT ${duz_pch_source} CONTENT "// Only its precompiled header is used.\n")
  add_library(duz_precompiled_widgets OBJECT ${duz_pch_source})
  target_compile_options(duz_precompiled_widgets PRIVATE ${DUZ_WARNINGS})
  target_link_libraries(duz_precompiled_widgets PRIVATE Qt6::Widgets Qt6::PrintSupport)
  target_precompile_headers(duz_precompiled_widgets PRIVATE ${DUZ_PCH_HEADERS} ${DUZ_PCH_WIDGETS_HEADERS})
endif()

# AUTOMOC gives every target a unit of its own (mocs_compilation.cpp), in
# most targets empty; with the precompiled header each paid the header's
# load, 3 to 7 s of CPU. It compiles without: the few with moc code include
# their own headers.
function(duz_skip_precompile_mocs target)
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(duz_precompile target)
  if(NOT DUZ_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources n)
  if(n LESS 3)
    return()
  endif()
  duz_skip_precompile_mocs(${target})
  duz_link_closure(${target} links)
  if(Qt6::Widgets IN_LIST links AND Qt6::PrintSupport IN_LIST links)
    target_precompile_headers(${target} REUSE_FROM duz_precompiled_widgets)
  else()
    target_precompile_headers(${target} PRIVATE ${DUZ_PCH_HEADERS})
  endif()
endfunction()

# The targets made in <dir> and the folders below it.
function(duz_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    duz_targets_in(${child} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes, for cmake/CheckUses.cmake (the test "target_uses"), every target's
# sources, the libraries it links itself and all it links through them,
# which target compiles each source, and the folders includes are looked up
# in. Called once the whole tree is configured.
function(duz_write_target_uses)
  duz_targets_in(${PROJECT_SOURCE_DIR} all)
  set(text "set(ROOT [[${PROJECT_SOURCE_DIR}]])\n")
  get_target_property(qt Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(GET qt 0 qtcore)
  get_filename_component(qtroot ${qtcore} DIRECTORY)
  string(APPEND text "set(uses_qt_root [[${qtroot}]])\nset(uses_qt_modules Core Gui Widgets PrintSupport Test)\n")
  set(targets)
  set(roots)
  foreach(target ${all})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    list(APPEND targets ${target})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files)
    foreach(source ${sources})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      if(source MATCHES "\\.(cpp|c|h)$" AND source MATCHES "^${PROJECT_SOURCE_DIR}/"
         AND NOT source MATCHES "^${PROJECT_BINARY_DIR}/")
        list(APPEND files ${source})
        string(REGEX REPLACE "\\.(cpp|c|h)$" "" stem "${source}")
        string(APPEND text "list(APPEND [[uses_owner_${stem}]] ${target})\n")
      endif()
    endforeach()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links)
    endif()
    list(FILTER links EXCLUDE REGEX "^\\$<")
    duz_link_closure(${target} closure)
    string(APPEND text "set(uses_type_${target} ${type})\n"
                       "set(uses_sources_${target} [[${files}]])\n"
                       "set(uses_links_${target} [[${links}]])\n"
                       "set(uses_closure_${target} [[${closure}]])\n")
    if(type MATCHES "^(STATIC|SHARED)_LIBRARY$")
      string(APPEND text "list(APPEND [[uses_libraries_in_${dir}]] ${target})\n")
    endif()
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(dirs ${target} ${property})
      foreach(d ${dirs})
        if(d MATCHES "^${PROJECT_SOURCE_DIR}/" AND NOT d MATCHES "^${PROJECT_BINARY_DIR}/" AND NOT d MATCHES "\\$<")
          list(APPEND roots ${d})
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES roots)
  string(APPEND text "set(uses_targets [[${targets}]])\nset(uses_roots [[${roots}]])\n")
  file(WRITE ${CMAKE_BINARY_DIR}/target_uses.cmake "${text}")
endfunction()
