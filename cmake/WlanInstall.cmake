# Installed layout: programs in bin/, the libraries they load in a private lib/qrx72db/
# (reached through RUNPATH), data in share/qrx72db/, desktop integration in the places
# desktops look. The build folder keeps working as the program directory.
# Also the Debian package (cpack -G DEB).
include(GNUInstallDirs)

# WLAN_APP_ID (top level) names the desktop entry, the autostart entry and the metainfo.
set(WLAN_LIBRARY_SUBDIR lib/qrx72db)
set(WLAN_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/qrx72db)
set(wlan_programs qrx72db wlandrv wlanreg wlanctl)
set(wlan_libraries taminab w32n50 kelvanic kelvanic9x vorwep wlan_registry wlan_win32 qrx72db_sound)

set_target_properties(${wlan_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../${WLAN_LIBRARY_SUBDIR}")
set_target_properties(${wlan_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${wlan_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${wlan_libraries} LIBRARY DESTINATION ${WLAN_LIBRARY_SUBDIR} NAMELINK_SKIP)

install(FILES ${CMAKE_SOURCE_DIR}/monitor/WLAN.INI DESTINATION ${WLAN_DATA_SUBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/sounds/ DESTINATION ${WLAN_DATA_SUBDIR}/Sound
        FILES_MATCHING PATTERN "*.wav")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop}/qrx72db.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${WLAN_APP_ID}.desktop)
configure_file(${desktop}/qrx72db.metainfo.xml.in ${CMAKE_BINARY_DIR}/${WLAN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${WLAN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The user service names wlandrv where it is installed, so it is written when installing.
install(CODE "
  set(WLAN_WLANDRV \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/wlandrv\")
  configure_file(\"${desktop}/wlandrv.service.in\" \"${CMAKE_BINARY_DIR}/wlandrv.service\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/wlandrv.service\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\")
")
# The autostart entry lives with the program's data. A plain install also puts it in
# /etc/xdg/autostart for the prefix /usr, else below the prefix (decided when installing, as
# the prefix may change then); the package instead links it there from its maintainer
# scripts and takes the link away on removal, so the entry never outlives the program.
set(WLAN_AUTOSTART_ENTRY ${CMAKE_INSTALL_PREFIX}/${WLAN_DATA_SUBDIR}/autostart/${WLAN_APP_ID}.desktop)
configure_file(${desktop}/qrx72db-autostart.desktop ${CMAKE_BINARY_DIR}/autostart/${WLAN_APP_ID}.desktop COPYONLY)
install(FILES ${CMAKE_BINARY_DIR}/autostart/${WLAN_APP_ID}.desktop DESTINATION ${WLAN_DATA_SUBDIR}/autostart)
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(wlan_autostart /etc/xdg/autostart)
  else()
    set(wlan_autostart \"\${CMAKE_INSTALL_PREFIX}/etc/xdg/autostart\")
  endif()
  file(INSTALL \"${CMAKE_BINARY_DIR}/autostart/${WLAN_APP_ID}.desktop\" DESTINATION \"\${wlan_autostart}\")
" COMPONENT session_autostart)

# The programs' manual pages (compressed, as Debian policy asks) and wlanctl's bash completion.
set(wlan_manuals monitor/qrx72db.1 platform/driver/wlandrv.1 platform/registry/wlanreg.1 wlanctl/wlanctl.1)
set(wlan_manuals_gz)
foreach(manual IN LISTS wlan_manuals)
  get_filename_component(page ${manual} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/${manual} > ${CMAKE_BINARY_DIR}/man/${page}.gz
      DEPENDS ${CMAKE_SOURCE_DIR}/${manual})
  list(APPEND wlan_manuals_gz ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(wlan_manuals ALL DEPENDS ${wlan_manuals_gz})
install(FILES ${wlan_manuals_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/wlanctl/wlanctl.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME wlanctl)

# Debian documentation: copyright as is, the changelog compressed the way policy asks.
set(wlan_doc ${CMAKE_INSTALL_DATADIR}/doc/qrx72db)
install(FILES ${desktop}/copyright DESTINATION ${wlan_doc})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${desktop}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${desktop}/changelog)
add_custom_target(wlan_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${wlan_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qrx72db)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "wlanmonitor developers <maintainers@wlanmonitor.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray monitor for a dual-band wireless adapter")
set(CPACK_PACKAGE_DESCRIPTION "qrx72db lives in the notification area and shows the state of the wireless
link, lists the networks in range and joins one, keeps connection profiles made
with a wizard and applies their TCP/IP settings. It comes with wlandrv, a
simulated adapter that runs without a wireless card, and wlanreg, the tool for
its settings store.")
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the linked libraries: the toolkit's X11 platform plugin and a font for the labels.
# libcurl4: loaded by the reachability probe when it first runs, so not found by shlibdeps.
# A sound server is only suggested: without one the monitor simply plays no sounds, and a
# desktop that has sound has one already.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcurl4, fonts-dejavu-core | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pipewire-pulse | pulseaudio")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package holds everything but the plain install's autostart entry (its scripts link it).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
configure_file(${desktop}/postinst.in ${CMAKE_BINARY_DIR}/debian/postinst @ONLY)
configure_file(${desktop}/postrm.in ${CMAKE_BINARY_DIR}/debian/postrm @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/postinst ${CMAKE_BINARY_DIR}/debian/postrm)
include(CPack)
