# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh) packs what
# `cmake --install` installs, under /usr. Its dependencies are Debian's package names, found by
# dpkg-shlibdeps from the libraries the programs link, plus what they load at run time.
set(CPACK_PACKAGE_NAME CorvaneVorlan)
set(CPACK_PACKAGE_VENDOR CorvaneVorlan)
set(CPACK_PACKAGE_CONTACT "CorvaneVorlan developers <corvanevorlan@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "CvVorlan control: paged HTML reports of record sets, file dialog, links, message log")
set(CPACK_PACKAGE_DESCRIPTION
    "A component library for Qt desktop programs: one control object, CvVorlan, with a
report generator that writes paged, linked HTML reports of SQLite and ODBC record sets,
a file dialog with picture preview, a hyperlink opener and an HTML message log. With
cvreport (automatic reports from the shell), cvhost, cvregsvr and the demonstration
program CvVorlanDemo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries of the package itself, for dpkg-shlibdeps to find when a program of it links
# one of them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_BINARY_DIR}/src ${CMAKE_BINARY_DIR}/src/designer)
# What the programs start or load at run time, which dpkg-shlibdeps cannot see. Qt's platform
# plugins (xcb, offscreen) and its GIF and JPEG readers come with libqt6gui6. Printing renders
# the volumes with headless Chromium for the CUPS queue; other picture formats come with Qt's
# image format plugins; server databases need their ODBC driver.
# The print system's client library is loaded when the first document is printed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, odbc-postgresql")
# postinst registers the library machine-wide, prerm removes the registration, postrm removes
# the machine-wide registrations on purge.
set(CV_PACKAGE_LIBRARY
    ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libCorvaneVorlan.so.1)
set(CV_PACKAGE_REGSVR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/cvregsvr)
foreach(script postinst prerm postrm)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${script}
                   ${CMAKE_BINARY_DIR}/debian/${script} @ONLY FILE_PERMISSIONS
                   OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                   WORLD_EXECUTE)
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
