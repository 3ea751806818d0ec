# Fails when a source file includes a header of a folder on its own level or
# above it: every folder may use only the folders below it, so the modules
# never form a cycle. Run as a test: cmake -DROOT=<source dir> -P CheckLayers.cmake
#
cmake_minimum_required(VERSION 3.25)

# Levels, lowest first. A folder not listed takes the level of its nearest
# listed parent (seed/datos is seed).
set(levels
  platform/vb 0
  platform/os 1  platform/settings 1  platform/compression 1
  platform/ui 2
  platform/db 3
  platform/locks 4  platform/jet 4
  platform/widgets 5
  platform/pvapi 6
  platform/addins 7  platform/report 7
  core 10
  stores 11
  recorddialogs 12
  pvapidialogs 13
  schema 14  navigation 14
  seed 15  dialogs 15  agenda 15  addins/comun 15
  schema/upgrade 16  printing 16  import 16  addins 16
  startup 17  reports 17  maintenance 17
  actions 18
  recordlist 19
  mainwindow 20
  app 21  tools 21)

list(LENGTH levels n)
math(EXPR last "${n} - 1")
set(names)
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET levels ${i} name)
  list(GET levels ${j} value)
  set(level_${name} ${value})
  list(APPEND names ${name})
endforeach()

# The listed folder a path belongs to: the longest listed prefix.
function(folder_of path out)
  set(best "")
  foreach(name ${names})
    string(FIND "${path}/" "${name}/" at)
    if(at EQUAL 0)
      string(LENGTH "${name}" len)
      string(LENGTH "${best}" blen)
      if(len GREATER blen)
        set(best ${name})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The add-ins (the plug-ins and addins/comun) use only these, besides
# addins/comun and a plug-in's own folder: they are built against the
# program's shared libraries alone and link no feature library.
set(addin_uses platform core stores recorddialogs pvapidialogs)

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/addins/*.h ${ROOT}/addins/*.cpp
  ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
set(faults 0)
foreach(source ${sources})
  # Folders are named as includes name them: src/ is the include root,
  # addins/ and tools/ keep their own name.
  get_filename_component(dir ${source} DIRECTORY)
  string(REGEX REPLACE "^src/" "" dir "${dir}")
  folder_of("${dir}" own)
  if(own STREQUAL "")
    continue()
  endif()
  set(own_plugin "")
  if(own STREQUAL "addins")
    string(REGEX REPLACE "^addins/([^/]+).*" "\\1" own_plugin "${dir}")
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "^#include \"")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
    get_filename_component(hdir "${header}" DIRECTORY)
    if(hdir STREQUAL "")
      continue()
    endif()
    # Headers of addins/ are named from there: "comun/..." is addins/comun,
    # "NvBancos/..." a plug-in's folder.
    string(REGEX REPLACE "/.*" "" top "${hdir}")
    set(plugin "")
    if(NOT IS_DIRECTORY ${ROOT}/src/${top} AND IS_DIRECTORY ${ROOT}/addins/${top})
      if(top STREQUAL "comun")
        set(used addins/comun)
      else()
        set(used addins)
        set(plugin ${top})
      endif()
    else()
      folder_of("${hdir}" used)
    endif()
    if(used STREQUAL "")
      continue()
    endif()
    if(own STREQUAL "addins" OR own STREQUAL "addins/comun")
      string(REGEX REPLACE "/.*" "" area "${used}")
      if(area IN_LIST addin_uses OR used STREQUAL "addins/comun"
         OR (used STREQUAL "addins" AND plugin STREQUAL own_plugin))
        continue()
      endif()
      message(SEND_ERROR "${source}: includes ${header} (${used}${plugin}); add-ins use only platform/, core/, "
                         "stores/, recorddialogs/, pvapidialogs/, addins/comun/ and their own folder")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    if(used STREQUAL own)
      continue()
    endif()
    if(NOT level_${used} LESS level_${own})
      message(SEND_ERROR "${source}: includes ${header} (${used}), which is not below ${own}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layer order (cmake/CheckLayers.cmake)")
endif()
message(STATUS "Layer order kept in ${ROOT}")
