# A per-user install: Tolvari keeps its settings and catalogues beside its executable, so the program lives in
# a folder its user can write to, ~/.local/lib/tolvari with the default prefix of ./install.sh.
set(TOLVARI_APP_DIR lib/tolvari)

install(TARGETS Tolvari RUNTIME DESTINATION ${TOLVARI_APP_DIR})
install(FILES desktop/tolvari.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES desktop/tolvari.png DESTINATION share/icons/hicolor/256x256/apps)
configure_file(desktop/org.tolvari.Tolvari.metainfo.xml.in org.tolvari.Tolvari.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/org.tolvari.Tolvari.metainfo.xml DESTINATION share/metainfo)

# The launcher names the installed program by its full path, known only when installing. The default
# catalogues are the user's to edit: an install never overwrites one that is there.
set(tolvari_install_code [[
    set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(READ "@TOLVARI_SOURCE_DIR@/desktop/tolvari.desktop.in" launcher)
    string(REPLACE "@EXEC@" "${CMAKE_INSTALL_PREFIX}/lib/tolvari/Tolvari" launcher "${launcher}")
    file(WRITE "${prefix}/share/applications/tolvari.desktop" "${launcher}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/share/applications/tolvari.desktop")
    foreach(lang en ru lt)
        set(target "${prefix}/lib/tolvari/Tolvari_${lang}.txt")
        if(EXISTS "${target}")
            message(STATUS "Kept (yours): ${target}")
        else()
            file(COPY "@TOLVARI_SOURCE_DIR@/data/Tolvari_${lang}.txt" DESTINATION "${prefix}/lib/tolvari")
            message(STATUS "Installing: ${target}")
        endif()
    endforeach()
]])
string(REPLACE "@TOLVARI_SOURCE_DIR@" "${CMAKE_CURRENT_SOURCE_DIR}" tolvari_install_code "${tolvari_install_code}")
install(CODE "${tolvari_install_code}")
