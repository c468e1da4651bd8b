# wlan_require_toolkit_free(TARGET): stops the configuration when TARGET links Qt, so the
# libraries a command-line tool shares with the monitor stay free of the toolkit.
function(wlan_require_toolkit_free target)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS links)
    if(lib MATCHES "Qt")
      message(FATAL_ERROR "${target} links ${lib}; it must build without Qt")
    endif()
  endforeach()
endfunction()
