# The Debian package, built with `cpack -G DEB` in a build folder (scripts/package does it all):
# the executable in bin/, the delivered program-folder files in share/vareko/ (read-only; the
# program seeds each user's own folder under the XDG data home from them), the desktop entry
# with its icon, the manual page and the Debian documentation files. Everything installed belongs
# to the component "vareko", and only that component is packaged, so nothing of the tests or
# benchmarks can slip in.

set(VAREKO_PACKAGE_MAINTAINER "Vareko fejlesztők <vareko@example.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(VAREKO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(VAREKO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The program finds its installed files at ../share/vareko from its executable
# (kit/sys/ProgramFolder.cpp): these two destinations go together.
install(TARGETS vareko RUNTIME DESTINATION bin COMPONENT vareko)
# A stripped install (the package) also drops the sections that only name the compiler.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vareko\")
endif()" COMPONENT vareko)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/ DESTINATION share/vareko COMPONENT vareko
  PATTERN ".keep" EXCLUDE)

install(FILES ${VAREKO_PACKAGING_DIR}/vareko.desktop DESTINATION share/applications COMPONENT vareko)
install(FILES ${VAREKO_PACKAGING_DIR}/vareko.svg DESTINATION share/icons/hicolor/scalable/apps
  COMPONENT vareko)

# The manual page and the changelog go compressed, without a time stamp in the gzip header, as
# Debian wants them. The changelog's date honours SOURCE_DATE_EPOCH.
find_program(VAREKO_GZIP gzip REQUIRED)
string(TIMESTAMP VAREKO_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(VERSION ${PROJECT_VERSION})
set(MAINTAINER ${VAREKO_PACKAGE_MAINTAINER})
set(DATE ${VAREKO_PACKAGE_DATE})
configure_file(${VAREKO_PACKAGING_DIR}/vareko.1 ${VAREKO_PACKAGING_OUT}/vareko.1 @ONLY)
configure_file(${VAREKO_PACKAGING_DIR}/changelog ${VAREKO_PACKAGING_OUT}/changelog @ONLY)
unset(VERSION)
unset(MAINTAINER)
unset(DATE)
foreach(file vareko.1 changelog)
  add_custom_command(OUTPUT ${VAREKO_PACKAGING_OUT}/${file}.gz
    COMMAND ${VAREKO_GZIP} -9nf -k ${VAREKO_PACKAGING_OUT}/${file}
    DEPENDS ${VAREKO_PACKAGING_OUT}/${file}
    VERBATIM)
endforeach()
add_custom_target(package_files ALL
  DEPENDS ${VAREKO_PACKAGING_OUT}/vareko.1.gz ${VAREKO_PACKAGING_OUT}/changelog.gz)
install(FILES ${VAREKO_PACKAGING_OUT}/vareko.1.gz DESTINATION share/man/man1 COMPONENT vareko)
install(FILES ${VAREKO_PACKAGING_DIR}/lintian-overrides DESTINATION share/lintian/overrides
  RENAME vareko COMPONENT vareko)
install(FILES ${VAREKO_PACKAGING_DIR}/copyright ${VAREKO_PACKAGING_OUT}/changelog.gz
  DESTINATION share/doc/vareko COMPONENT vareko)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vareko)
set(CPACK_PACKAGE_VENDOR "Vareko")
set(CPACK_PACKAGE_CONTACT ${VAREKO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "munkavédelmi nyilvántartó program")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # all four parts: 0.0.2.30
# Lines as the control file shows them (Debian wants them under 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Munkavédelmi nyilvántartás munkavédelmi szakembereknek és ügyfeleiknek:"
  "partnerek és telephelyek, dolgozók, munkaeszközök és ellenőrzéseik,"
  "kockázatértékelés, balesetek, karbantartás, hulladék, és a belőlük nyomtatott"
  "hivatalos dokumentumok. Több munkaállomás dolgozik egy közös PostgreSQL"
  "adatbázison."
  ""
  "Workplace health and safety records (partners, sites, employees, work"
  "equipment and its inspections, risk assessments, accidents, maintenance,"
  "waste) and the documents printed from them, on a shared PostgreSQL database."
  "The user interface is Hungarian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};vareko;vareko;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies come from the libraries the executable links (dpkg-shlibdeps): the browser
# engine of the legislation window among them (libqt6webenginewidgets6, which brings its helper
# process and resources).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
