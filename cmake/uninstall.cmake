# SPDX-License-Identifier: GPL-3.0-or-later
# Removes an installed Brevane: `cmake -P PREFIX/share/brevane/uninstall.cmake` (installed there with the
# list of the files the install put in place, installed-files.txt, one path below PREFIX a line), or
# `cmake --build BUILD --target uninstall` for the build's own prefix. Then removes the folders of its
# own that are left empty and renews the caches that still name the army type and the icons: the MIME
# database, the hicolor icon cache and the desktop entries' MIME cache, where they exist.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED PREFIX)
    get_filename_component(PREFIX "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
endif()
set(list "${PREFIX}/share/brevane/installed-files.txt")
if(NOT EXISTS "${list}")
    message(FATAL_ERROR "No Brevane installed in ${PREFIX}: ${list} is missing")
endif()

file(STRINGS "${list}" files ENCODING UTF-8)
set(removed 0)
set(folders "")
foreach(relative IN LISTS files)
    set(file "${PREFIX}/${relative}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        file(REMOVE "${file}")
        math(EXPR removed "${removed} + 1")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
file(REMOVE "${list}" "${PREFIX}/share/brevane/uninstall.cmake")
list(APPEND folders "${PREFIX}/share/brevane")
message(STATUS "Removed ${removed} files of Brevane from ${PREFIX}")

# Folders of Brevane's own (share/brevane/..., share/doc/brevane, libexec/brevane) go when empty; shared
# ones (bin, share/icons/...) stay.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    while(IS_DIRECTORY "${folder}")
        file(RELATIVE_PATH below "${PREFIX}" "${folder}")
        if(NOT below MATCHES "^(.*/)?brevane(/.*)?$" OR below MATCHES "^\\.\\.")
            break()
        endif()
        file(GLOB left "${folder}/*" "${folder}/.*")
        if(left)
            break()
        endif()
        file(REMOVE_RECURSE "${folder}") # empty, as the glob showed
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()

function(renew what tool)
    find_program(program ${tool})
    if(NOT program)
        message(STATUS "${what}: ${tool} not found; renew it by hand")
        return()
    endif()
    execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(WARNING "${tool} ${ARGN} failed (${status})")
    endif()
    unset(program CACHE)
endfunction()

if(IS_DIRECTORY "${PREFIX}/share/mime/packages")
    renew("The MIME database" update-mime-database "${PREFIX}/share/mime")
endif()
if(EXISTS "${PREFIX}/share/icons/hicolor/icon-theme.cache")
    renew("The icon cache" gtk-update-icon-cache -q -t -f "${PREFIX}/share/icons/hicolor")
endif()
if(EXISTS "${PREFIX}/share/applications/mimeinfo.cache")
    renew("The desktop entries' MIME cache" update-desktop-database -q "${PREFIX}/share/applications")
endif()
