# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a folder includes headers its layer may not use.
#
# The layers are the folders in the order src/CMakeLists.txt adds them,
# lowest first: a folder may include its own headers and those of folders
# added before it, never of one added after it.
file(STRINGS "${SRC}/CMakeLists.txt" subdirectories REGEX "^add_subdirectory\\(")
set(layers "")
foreach(line IN LISTS subdirectories)
  string(REGEX REPLACE "^add_subdirectory\\(([^)]+)\\).*" "\\1" layer "${line}")
  list(APPEND layers "${layer}")
endforeach()

# The layer of a path below src/: the longest layer folder it lies in, or "".
function(layer_of path out)
  set(best "")
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}" length)
    string(LENGTH "${best}" best_length)
    if(path MATCHES "^${layer}/" AND length GREATER best_length)
      set(best "${layer}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources "${SRC}/*.h" "${SRC}/*.cpp")
set(failures "")
foreach(file IN LISTS sources)
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  layer_of("${rel}" own_layer)
  list(FIND layers "${own_layer}" own_rank)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "\"([^\"]+)\"")
      layer_of("${CMAKE_MATCH_1}" included_layer)
      list(FIND layers "${included_layer}" included_rank)
      if(included_rank GREATER own_rank)
        list(APPEND failures "${rel}: ${line} (${included_layer}/ is a layer above ${own_layer}/)")
      endif()
    endif()
    if(folder STREQUAL "numbers" OR folder STREQUAL "catalogue" OR folder STREQUAL "layout"
       OR folder STREQUAL "driving" OR folder STREQUAL "design"
       OR folder STREQUAL "bom")
      if(line MATCHES "<Q[A-Za-z]*[>/]")
        list(APPEND failures "${rel}: ${line} (standard library only)")
      endif()
      # numbers/ is the bottom layer that every folder may use.
      if(folder STREQUAL "numbers" AND line MATCHES "\"" AND NOT line MATCHES "\"numbers/")
        list(APPEND failures "${rel}: ${line} (numbers/ depends on nothing)")
      endif()
      if(folder STREQUAL "driving" AND line MATCHES "\""
         AND NOT line MATCHES "\"(driving|catalogue|layout|numbers)/")
        list(APPEND failures "${rel}: ${line} (driving/ builds on catalogue/, layout/ and numbers/ only)")
      endif()
      if(folder STREQUAL "design" AND line MATCHES "\""
         AND NOT line MATCHES "\"(design|driving|catalogue|layout|numbers)/")
        list(APPEND failures "${rel}: ${line} (design/ builds on catalogue/, layout/, driving/ and numbers/ only)")
      endif()
      if(folder STREQUAL "bom" AND line MATCHES "\""
         AND NOT line MATCHES "\"(bom|driving|catalogue|layout|numbers)/")
        list(APPEND failures "${rel}: ${line} (bom/ builds on catalogue/, layout/, driving/ and numbers/ only)")
      endif()
    elseif(NOT folder STREQUAL "ui" AND NOT folder STREQUAL "app")
      if(line MATCHES "QtWidgets|<Q(Application|Widget|MainWindow|Dialog|MessageBox|FileDialog|PushButton|Label|ListWidget|ScrollBar|Menu|MenuBar|Action|CheckBox|RadioButton|GroupBox|LineEdit|StatusBar|Layout|BoxLayout|GridLayout|SplashScreen|StyleOption|Style)>")
        list(APPEND failures "${rel}: ${line} (Qt Widgets belongs to ui/ and app/)")
      endif()
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Include rules broken:\n${text}")
endif()
