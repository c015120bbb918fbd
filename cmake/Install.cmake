# Two ways to install, one application ID (org.tolvari.Tolvari) for the launcher, icon, metainfo and the
# meal-list file type:
# - per user (./install.sh, the default): the program and its catalogues in one folder its user can write,
#   PREFIX/lib/tolvari, so that it keeps its files beside itself as a copy in a build folder does;
# - system-wide (TOLVARI_SYSTEM_INSTALL, for the Debian package): /usr/bin/tolvari, the default catalogues
#   in /usr/share/tolvari; the program then keeps each user's files in their data folder.
option(TOLVARI_SYSTEM_INSTALL "Install for the whole system, as the Debian package does" OFF)
set(TOLVARI_APP_ID org.tolvari.Tolvari)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(cmake/News.cmake)
tolvari_read_news(${CMAKE_CURRENT_SOURCE_DIR}/NEWS)

if(TOLVARI_SYSTEM_INSTALL)
    set_target_properties(Tolvari PROPERTIES OUTPUT_NAME tolvari)
    install(TARGETS Tolvari RUNTIME DESTINATION bin)
    install(FILES data/Tolvari_en.txt data/Tolvari_ru.txt data/Tolvari_lt.txt DESTINATION share/tolvari)
    set(TOLVARI_BINARY tolvari)
    set(TOLVARI_EXEC tolvari)
else()
    install(TARGETS Tolvari RUNTIME DESTINATION lib/tolvari)
    set(TOLVARI_BINARY Tolvari)
    set(TOLVARI_EXEC "@EXEC@")  # the full path, known only when installing
endif()

install(FILES desktop/tolvari.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${TOLVARI_APP_ID}.svg)
install(FILES desktop/tolvari.png DESTINATION share/icons/hicolor/256x256/apps RENAME ${TOLVARI_APP_ID}.png)
install(FILES desktop/${TOLVARI_APP_ID}.mime.xml DESTINATION share/mime/packages RENAME ${TOLVARI_APP_ID}.xml)
configure_file(desktop/${TOLVARI_APP_ID}.metainfo.xml.in ${TOLVARI_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TOLVARI_APP_ID}.metainfo.xml DESTINATION share/metainfo)
configure_file(desktop/${TOLVARI_APP_ID}.desktop.in ${TOLVARI_APP_ID}.desktop @ONLY)

if(TOLVARI_SYSTEM_INSTALL)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TOLVARI_APP_ID}.desktop DESTINATION share/applications)

    # The manual page and the Debian changelog, compressed as Debian wants them (no name, no time stamp).
    configure_file(packaging/tolvari.1.in tolvari.1 @ONLY)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog "${TOLVARI_DEBIAN_CHANGELOG}")
    foreach(file tolvari.1 changelog)
        add_custom_command(OUTPUT ${file}.gz
            COMMAND gzip -9nc ${file} > ${file}.gz
            DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${file}
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endforeach()
    add_custom_target(tolvari_docs ALL DEPENDS tolvari.1.gz changelog.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tolvari.1.gz DESTINATION share/man/man1)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz packaging/copyright DESTINATION share/doc/tolvari)
    include(cmake/Package.cmake)
    return()
endif()

# Per user: the launcher names the installed program by its full path. The default catalogues are the
# user's to edit: an install never overwrites one that is there.
set(tolvari_install_code [[
    set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(READ "@TOLVARI_BINARY_DIR@/@TOLVARI_APP_ID@.desktop" launcher)
    string(REPLACE "@EXEC@" "${CMAKE_INSTALL_PREFIX}/lib/tolvari/Tolvari" launcher "${launcher}")
    file(WRITE "${prefix}/share/applications/@TOLVARI_APP_ID@.desktop" "${launcher}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${prefix}/share/applications/@TOLVARI_APP_ID@.desktop")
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
string(REPLACE "@TOLVARI_BINARY_DIR@" "${CMAKE_CURRENT_BINARY_DIR}" tolvari_install_code "${tolvari_install_code}")
string(REPLACE "@TOLVARI_APP_ID@" "${TOLVARI_APP_ID}" tolvari_install_code "${tolvari_install_code}")
install(CODE "${tolvari_install_code}")
