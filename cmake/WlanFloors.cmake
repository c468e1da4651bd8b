# wlan_check_floors(ROOT FLOOR...): the folders under ROOT are floors, lowest first; a floor
# of several peer folders is written "a,b". A file includes ("folder/name.h") from its own
# folder and the floors below it only; an include running up or sideways, or naming a folder
# that is no floor, stops the configuration.
function(wlan_check_floors root)
  set(floors ${ARGN})
  set(below)
  foreach(floor IN LISTS floors)
    string(REPLACE "," ";" peers "${floor}")
    foreach(folder IN LISTS peers)
      file(GLOB folder_files CONFIGURE_DEPENDS ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
      foreach(file IN LISTS folder_files)
        file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
        foreach(line IN LISTS includes)
          string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" included "${line}")
          if(NOT included STREQUAL folder AND NOT included IN_LIST below)
            message(FATAL_ERROR "${file} includes ${included}/, which is not below ${folder}/")
          endif()
        endforeach()
      endforeach()
    endforeach()
    list(APPEND below ${peers})
  endforeach()
endfunction()
