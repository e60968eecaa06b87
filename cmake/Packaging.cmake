# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT

# The Debian packages are made by debian/rules (dpkg-buildpackage; scripts/package.sh runs it).
# What registers the library with the machine stays in cmake/debian: the maintainer scripts of
# the tools package, given here the installed paths of cvregsvr and of the library.
# postinst registers the library machine-wide, prerm removes the registration, postrm removes
# the machine-wide registrations on purge.
set(CV_PACKAGE_LIBRARY
    /usr/${CMAKE_INSTALL_LIBDIR}/libCorvaneVorlan.so.${PROJECT_VERSION_MAJOR})
set(CV_PACKAGE_REGSVR /usr/${CMAKE_INSTALL_BINDIR}/cvregsvr)
foreach(script postinst prerm postrm)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${script}
                   ${CMAKE_BINARY_DIR}/debian/${script} @ONLY)
endforeach()

# The pkg-config file of the library, for builds without CMake.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CorvaneVorlan.pc.in
               ${CMAKE_BINARY_DIR}/CorvaneVorlan.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/CorvaneVorlan.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
