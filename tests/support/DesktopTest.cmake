# SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
# SPDX-License-Identifier: MIT

# cv_add_desktop_test(NAME <name> SOURCES <files...> [LIBS <targets...>] PARTS <x|cups>...)
# A test that needs real desktop parts: tests/support/with-real-parts.sh starts them (Xvfb on a
# free display, a private CUPS server with a PDF queue) around the test program and stops them
# afterwards, also on failure. Widgets go to the Xvfb display (xcb) when there is one. Tests that
# start Chromium share one lock: two at a time are too much for a small CI machine.
function(cv_add_desktop_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;PARTS" ${ARGN})
    if(NOT T_LIBS)
        set(T_LIBS CorvaneVorlan)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} cvtestsupport GTest::gtest GTest::gmock)
    set(flags)
    foreach(part ${T_PARTS})
        list(APPEND flags --${part})
    endforeach()
    add_test(NAME ${T_NAME}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-real-parts.sh ${flags} --
                     $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
        RESOURCE_LOCK desktop-parts
        TIMEOUT 600)
endfunction()
