# The Debian package, made by CPack from the system-wide install rules, so that one description of what
# is installed serves the per-user install and the package alike. ./package.sh runs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvari)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tolvari developers")
set(CPACK_PACKAGE_CONTACT "${TOLVARI_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "food energy counter against a personal daily need")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolvari keeps a catalogue of foods with their energy, protein, fat and
carbohydrate per 100 g. Find a food by typing part of its name, add it with
its weight to the day's meal list, and see the day's total against your
personal daily energy need (Mifflin - St Jeor, times an activity factor): as
a number, a percentage, a bar, a traffic-light colour and the weight a day
like it would lose or gain per week. The interface and the catalogue come in
English, Russian and Lithuanian; the food values come from the USDA National
Nutrient Database (SR28).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOLVARI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; what the program loads at run time is named here: Qt's platform
# plugins (it cannot show a window without them) and Qt's translations (its dialogs in Russian and
# Lithuanian).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
