# What the game's install does beyond copying files, included by its install script (the rules in
# CMakeLists.txt): the desktop entry made for the prefix, the record of what each install put into
# its prefix, and the game's debug information as a file of its own.
#
# The record, share/dovidu/instalacion.txt in the prefix, lists one path a line relative to the
# prefix: every file installed there after its SHA-256 and two spaces (as sha256sum writes them),
# and every folder an install made there (ending in "/"; "./" is the prefix itself). Its last line
# holds the SHA-256 of the lines above it, so that a record cut short, emptied or given other line
# ends is told from a whole one. Each install into the prefix adds to it, a file installed again
# with its new sum, so tools/uninstall PREFIX takes away exactly what the installs into that prefix
# brought and nobody changed since, whatever was installed elsewhere. A staged install (DESTDIR
# set) writes no record: the package made from it owns its files.

# The install script sets no policies: these macros keep the project's, which they were written for.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# A relative prefix is taken from the folder the install runs in, as the rules take it, so that the
# record and the desktop entry name what they put there.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX)

set(dovidu_staged FALSE)
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  set(dovidu_staged TRUE)
endif()
set(dovidu_record_end "# sha256 de lo anterior: ")

# Before anything is copied: the lines of the record that earlier installs into the prefix left.
# A damaged record stops the install, which would otherwise lose what it names.
macro(dovidu_read_record record)
  set(dovidu_record "${CMAKE_INSTALL_PREFIX}/${record}")
  set(dovidu_earlier)
  if(NOT dovidu_staged AND EXISTS "${dovidu_record}")
    file(READ "${dovidu_record}" dovidu_text)
    # Reading drops carriage returns (and stops at a NUL): then the text is shorter than the file.
    file(SIZE "${dovidu_record}" dovidu_size)
    string(LENGTH "${dovidu_text}" dovidu_length)
    set(dovidu_whole FALSE)
    if(dovidu_size EQUAL dovidu_length AND dovidu_text MATCHES "^(.*\n)?${dovidu_record_end}([0-9a-f]+)\n$")
      set(dovidu_earlier "${CMAKE_MATCH_1}")
      string(SHA256 dovidu_sum "${dovidu_earlier}")
      if(dovidu_sum STREQUAL CMAKE_MATCH_2)
        set(dovidu_whole TRUE)
      endif()
    endif()
    if(NOT dovidu_whole)
      message(FATAL_ERROR "El registro ${dovidu_record} está dañado (le falta la última línea, con la suma de las demás, o no coincide con ella), así que no instalo encima: perdería lo que nombra. Si lo borrás, la instalación hace uno nuevo con lo que instale; lo demás que nombraba habrá que quitarlo a mano.")
    endif()
    string(REPLACE "\n" ";" dovidu_earlier "${dovidu_earlier}")
    list(FILTER dovidu_earlier EXCLUDE REGEX "^$")
  endif()
endmacro()

# Before the rules run: the folders of these destinations, and those above them up to the prefix
# and the prefix itself, that do not exist yet (the install will make them).
macro(dovidu_note_new_folders)
  if(NOT dovidu_staged)
    if(NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
      list(APPEND dovidu_new_folders "./")
    endif()
    foreach(folder IN ITEMS ${ARGN})
      while(NOT folder STREQUAL "")
        if(NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${folder}")
          list(APPEND dovidu_new_folders "${folder}/")
        endif()
        cmake_path(GET folder PARENT_PATH folder)
      endwhile()
    endforeach()
  endif()
endmacro()

# After the rules: the record read before them, with this install's files (and their new sums) and
# the folders it made. It is written aside and then renamed, so that it is never seen half written.
macro(dovidu_write_record record)
  if(NOT dovidu_staged)
    set(dovidu_lines ${dovidu_new_folders})
    set(dovidu_paths)
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${file}" NORMALIZE dovidu_inside)
      if(dovidu_inside)
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE dovidu_path)
        file(SHA256 "${file}" dovidu_sum)
        list(APPEND dovidu_lines "${dovidu_sum}  ${dovidu_path}")
        list(APPEND dovidu_paths "${dovidu_path}")
      endif()
    endforeach()
    foreach(line IN LISTS dovidu_earlier)
      string(REGEX REPLACE "^[0-9a-f]+  " "" dovidu_path "${line}")
      if(NOT dovidu_path IN_LIST dovidu_paths)
        list(APPEND dovidu_lines "${line}")
      endif()
    endforeach()
    cmake_path(GET dovidu_record PARENT_PATH dovidu_record_folder)
    if(NOT IS_DIRECTORY "${dovidu_record_folder}")  # only the debug information went in
      cmake_path(GET record PARENT_PATH dovidu_record_folder)
      dovidu_note_new_folders(${dovidu_record_folder})
      list(APPEND dovidu_lines ${dovidu_new_folders})
    endif()
    list(REMOVE_DUPLICATES dovidu_lines)
    list(SORT dovidu_lines)
    list(JOIN dovidu_lines "\n" dovidu_text)
    string(SHA256 dovidu_sum "${dovidu_text}\n")
    file(WRITE "${dovidu_record}.nuevo" "${dovidu_text}\n${dovidu_record_end}${dovidu_sum}\n")
    file(RENAME "${dovidu_record}.nuevo" "${dovidu_record}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${dovidu_record}")
  endif()
  set(dovidu_new_folders)
endmacro()

# A folder of this install's own under `scratch` (made), in `out`: installs of one build into two
# prefixes at once do not make their files in the same place.
macro(dovidu_own_scratch out scratch)
  string(RANDOM LENGTH 16 dovidu_tag)
  set(${out} "${scratch}/${dovidu_tag}")
  file(MAKE_DIRECTORY "${${out}}")
endmacro()

# The desktop entry `template` for this prefix, installed into `destination` (made under `scratch`).
# A program in /usr/bin is named as every entry of the system names its own, found through PATH;
# any other prefix's entry names the program by its path, since the session's PATH may lack that
# folder (~/.local/bin until the next login after it was made), and the menu would then neither
# show the entry (TryExec) nor start it.
macro(dovidu_install_entry template app_id bindir destination scratch)
  set(dovidu_bin "${bindir}")
  cmake_path(ABSOLUTE_PATH dovidu_bin BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
  if(dovidu_bin MATCHES "^/usr/bin/?$")
    set(DOVIDU_TRYEXEC dovidu)
    set(DOVIDU_EXEC dovidu)
  else()
    cmake_path(APPEND dovidu_bin dovidu OUTPUT_VARIABLE dovidu_program)
    if(dovidu_program MATCHES "[\n\r\t]")
      message(FATAL_ERROR "La entrada de escritorio no puede nombrar un programa cuya ruta tiene un salto de línea o un tabulador: ${dovidu_program}")
    endif()
    # Exec takes an argument with a reserved character in double quotes, where ", `, $ and \ are
    # escaped; a literal % is %%; and both keys, being strings, escape \ once more.
    set(DOVIDU_EXEC "${dovidu_program}")
    if(DOVIDU_EXEC MATCHES "[ \"'\\\\><~|&;$*?#()`]")
      string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" DOVIDU_EXEC "${DOVIDU_EXEC}")
      set(DOVIDU_EXEC "\"${DOVIDU_EXEC}\"")
    endif()
    string(REPLACE "%" "%%" DOVIDU_EXEC "${DOVIDU_EXEC}")
    string(REPLACE "\\" "\\\\" DOVIDU_EXEC "${DOVIDU_EXEC}")
    string(REPLACE "\\" "\\\\" DOVIDU_TRYEXEC "${dovidu_program}")
  endif()
  set(DOVIDU_APP_ID "${app_id}")
  dovidu_own_scratch(dovidu_made "${scratch}")
  configure_file("${template}" "${dovidu_made}/${app_id}.desktop" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}" TYPE FILE FILES "${dovidu_made}/${app_id}.desktop")
  file(REMOVE_RECURSE "${dovidu_made}")
endmacro()

# The built game's debug information (objcopy --only-keep-debug, made under `scratch`) installed as
# lib/debug/.build-id/NN/REST.debug, NNREST being the game's build id: where gdb looks when the
# prefix is /usr, and where a packager takes it for a debug package.
macro(dovidu_install_debug game scratch readelf objcopy)
  execute_process(COMMAND "${readelf}" --notes "${game}" OUTPUT_VARIABLE dovidu_notes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dovidu_notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${game} has no build id")
  endif()
  set(dovidu_folder lib/debug/.build-id/${CMAKE_MATCH_1})
  dovidu_note_new_folders(${dovidu_folder})
  dovidu_own_scratch(dovidu_made "${scratch}")
  set(dovidu_debug "${dovidu_made}/${CMAKE_MATCH_2}.debug")
  execute_process(COMMAND "${objcopy}" --only-keep-debug "${game}" "${dovidu_debug}" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${dovidu_folder}" TYPE FILE FILES "${dovidu_debug}")
  file(REMOVE_RECURSE "${dovidu_made}")
endmacro()

cmake_policy(POP)
