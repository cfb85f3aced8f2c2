# What the game's install does beyond copying files, included by its install script (the rules in
# CMakeLists.txt): the record of what each install put into its prefix, and the game's debug
# information as a file of its own.
#
# The record, share/dovidu/instalacion.txt in the prefix, lists one path a line relative to the
# prefix: every file installed there and every folder an install made there (ending in "/"). Each
# install into the prefix adds to it, so tools/uninstall PREFIX takes away exactly what the installs
# into that prefix brought, whatever was installed elsewhere since.

# Before the rules run: the folders of these destinations, and those above them up to the prefix,
# that do not exist yet (the install will make them).
macro(dovidu_note_new_folders)
  foreach(folder IN ITEMS ${ARGN})
    while(NOT folder STREQUAL "")
      if(NOT IS_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
        list(APPEND dovidu_new_folders "${folder}/")
      endif()
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
  endforeach()
endmacro()

# After the rules: the record, with what earlier installs into the prefix recorded.
macro(dovidu_write_record record)
  set(dovidu_record "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${record}")
  set(dovidu_lines ${dovidu_new_folders} "${record}")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${file}" NORMALIZE dovidu_inside)
    if(dovidu_inside)
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE file)
      list(APPEND dovidu_lines "${file}")
    endif()
  endforeach()
  if(EXISTS "${dovidu_record}")
    file(STRINGS "${dovidu_record}" dovidu_earlier)
    list(APPEND dovidu_lines ${dovidu_earlier})
  endif()
  cmake_path(GET dovidu_record PARENT_PATH dovidu_record_folder)
  if(NOT IS_DIRECTORY "${dovidu_record_folder}")  # only the debug information went in
    cmake_path(GET record PARENT_PATH dovidu_record_folder)
    dovidu_note_new_folders(${dovidu_record_folder})
    list(APPEND dovidu_lines ${dovidu_new_folders})
  endif()
  list(REMOVE_DUPLICATES dovidu_lines)
  list(SORT dovidu_lines)
  list(JOIN dovidu_lines "\n" dovidu_lines)
  file(WRITE "${dovidu_record}" "${dovidu_lines}\n")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${record}")
  set(dovidu_new_folders)
endmacro()

# The built game's debug information (objcopy --only-keep-debug, made in `scratch`) installed as
# lib/debug/.build-id/NN/REST.debug, NNREST being the game's build id: where gdb looks when the
# prefix is /usr, and where a packager takes it for a debug package.
macro(dovidu_install_debug game scratch readelf objcopy)
  execute_process(COMMAND "${readelf}" --notes "${game}" OUTPUT_VARIABLE dovidu_notes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dovidu_notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${game} has no build id")
  endif()
  set(dovidu_folder lib/debug/.build-id/${CMAKE_MATCH_1})
  set(dovidu_debug "${scratch}/${CMAKE_MATCH_2}.debug")
  dovidu_note_new_folders(${dovidu_folder})
  file(MAKE_DIRECTORY "${scratch}")
  execute_process(COMMAND "${objcopy}" --only-keep-debug "${game}" "${dovidu_debug}" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${dovidu_folder}" TYPE FILE FILES "${dovidu_debug}")
endmacro()
