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

# A refusal before anything is copied: one line, which CMake prints as it is when it begins with a
# space.
function(dovidu_refuse text)
  message(FATAL_ERROR " ${text}")
endfunction()

# The record's folders from the prefix down (the prefix, share, share/dovidu) that do not exist: the
# first of them, absolute, in `top` ("" when none is missing), and the record's path from there in
# `rest`.
function(dovidu_missing_record_folder top rest)
  set(at "${CMAKE_INSTALL_PREFIX}")
  set(below "${dovidu_record_path}")
  while(EXISTS "${at}" AND below MATCHES "^([^/]+)/(.+)$")
    string(APPEND at "/${CMAKE_MATCH_1}")
    set(below "${CMAKE_MATCH_2}")
  endwhile()
  if(EXISTS "${at}")
    set(at "")
  endif()
  set(${top} "${at}" PARENT_SCOPE)
  set(${rest} "${below}" PARENT_SCOPE)
endfunction()

# Where a folder of the record's is made, or taken out, as a whole before it is renamed into place or
# removed: beside it, under a name of its own. tools/uninstall knows the name too.
function(dovidu_aside out folder)
  cmake_path(GET folder PARENT_PATH parent)
  cmake_path(GET folder FILENAME name)
  set(${out} "${parent}/.${name}.dovidu-a-medias" PARENT_SCOPE)
endfunction()

# The record with the lines of `dovidu_lines`, ending in their sum, never seen half written: written
# aside and renamed over it or, where its folder is missing, in that folder made aside and renamed
# into place, so that a run killed at any point leaves no folder of its own the record does not name.
function(dovidu_put_record)
  set(lines ${dovidu_lines})
  list(REMOVE_DUPLICATES lines)
  list(SORT lines)
  list(JOIN lines "\n" text)
  string(SHA256 sum "${text}\n")
  string(APPEND text "\n${dovidu_record_end}${sum}\n")
  dovidu_missing_record_folder(top rest)
  if("${top}" STREQUAL "")
    file(REMOVE "${dovidu_record}.nuevo")  # a link left there is not written through
    file(WRITE "${dovidu_record}.nuevo" "${text}")
    file(RENAME "${dovidu_record}.nuevo" "${dovidu_record}")
  else()
    dovidu_aside(aside "${top}")
    file(REMOVE_RECURSE "${aside}")
    file(WRITE "${aside}/${rest}" "${text}")
    file(RENAME "${aside}" "${top}")
  endif()
endfunction()

# Stops the install, before anything is copied, where a link stands on the way from the prefix to
# `path`, itself included: tools/uninstall removes nothing reached through a link, so it could not
# take the game out again.
function(dovidu_refuse_links path)
  set(at "${CMAKE_INSTALL_PREFIX}")
  string(REPLACE "/" ";" parts "${path}")
  foreach(part IN LISTS parts)
    string(APPEND at "/${part}")
    if(IS_SYMLINK "${at}")
      dovidu_refuse("No instalo en ${CMAKE_INSTALL_PREFIX}: ${at} es un enlace, y tools/uninstall no quita nada a través de un enlace, así que no podría sacar el juego de ahí; instalá en otro prefijo.")
    endif()
  endforeach()
endfunction()

# Before anything is copied: the lines of the record that earlier installs into the prefix left.
# A damaged record stops the install, which would otherwise lose what it names; so do a link on the
# way to it and a prefix that the desktop entry cannot name. What a run killed halfway left aside
# (dovidu_put_record) goes.
macro(dovidu_read_record record)
  set(dovidu_record_path "${record}")
  set(dovidu_record "${CMAKE_INSTALL_PREFIX}/${record}")
  set(dovidu_earlier)
  # The files this install adds to the manifest come after this.
  string(LENGTH "${CMAKE_INSTALL_MANIFEST_FILES}" dovidu_manifest_start)
  if(NOT dovidu_staged)
    if(CMAKE_INSTALL_PREFIX MATCHES "[\n\r\t]")
      dovidu_refuse("No instalo en ${CMAKE_INSTALL_PREFIX}: la entrada de escritorio no puede nombrar un programa cuya ruta tiene un salto de línea o un tabulador.")
    endif()
    dovidu_refuse_links("${record}")
    set(dovidu_folder "${record}")
    while(dovidu_folder MATCHES "/")
      cmake_path(GET dovidu_folder PARENT_PATH dovidu_folder)
      dovidu_aside(dovidu_aside_folder "${CMAKE_INSTALL_PREFIX}/${dovidu_folder}")
      file(REMOVE_RECURSE "${dovidu_aside_folder}")
    endwhile()
    dovidu_aside(dovidu_aside_folder "${CMAKE_INSTALL_PREFIX}")
    file(REMOVE_RECURSE "${dovidu_aside_folder}")
  endif()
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
      dovidu_refuse("El registro ${dovidu_record} está dañado (le falta la última línea, con la suma de las demás, o no coincide con ella), así que no instalo encima: perdería lo que nombra. Si lo borrás, la instalación hace uno nuevo con lo que instale; lo demás que nombraba habrá que quitarlo a mano.")
    endif()
    string(REPLACE "\n" ";" dovidu_earlier "${dovidu_earlier}")
    list(FILTER dovidu_earlier EXCLUDE REGEX "^$")
    # A path leaving the prefix stops tools/uninstall before it removes anything: carried into the
    # new record, it would keep the game there for good.
    foreach(dovidu_line IN LISTS dovidu_earlier)
      string(REGEX REPLACE "^[0-9a-f]+  " "" dovidu_path "${dovidu_line}")
      if(NOT dovidu_path STREQUAL "./" AND "/${dovidu_path}/" MATCHES "/\\.\\.?/|^//")
        dovidu_refuse("En el registro ${dovidu_record} hay una ruta inválida, ${dovidu_path}, que sale del prefijo, así que no instalo encima: tools/uninstall no podría sacar el juego de ahí.")
      endif()
    endforeach()
  endif()
endmacro()

# Before the rules copy anything: the folders of these destinations, and those above them up to the
# prefix and the prefix itself, that do not exist yet (the install will make them), the record's
# among them. A link on the way to one stops the install. The record names the new folders before
# they are made, so that the run that finishes an install killed halfway still has them to record.
macro(dovidu_note_new_folders)
  if(NOT dovidu_staged)
    set(dovidu_noted ${dovidu_new_folders})
    set(dovidu_folders ${ARGN})
    if(DEFINED dovidu_record_path)
      cmake_path(GET dovidu_record_path PARENT_PATH dovidu_folder)
      list(APPEND dovidu_folders "${dovidu_folder}")
    endif()
    if(NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
      list(APPEND dovidu_new_folders "./")
    endif()
    foreach(dovidu_folder IN LISTS dovidu_folders)
      dovidu_refuse_links("${dovidu_folder}")
      while(NOT dovidu_folder STREQUAL "")
        if(NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${dovidu_folder}")
          list(APPEND dovidu_new_folders "${dovidu_folder}/")
        endif()
        cmake_path(GET dovidu_folder PARENT_PATH dovidu_folder)
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES dovidu_new_folders)
    if(DEFINED dovidu_record_path AND NOT "${dovidu_new_folders}" STREQUAL "${dovidu_noted}")
      set(dovidu_lines ${dovidu_earlier} ${dovidu_new_folders})
      dovidu_put_record()
    endif()
  endif()
endmacro()

# After the rules: the record read before them, with this install's files (and their new sums) and
# the folders it made. The manifest is a list whose items are paths that may hold ";" (or a "[",
# which would nest what follows): it is cut where an item naming a file of the prefix begins, never
# read as a list.
macro(dovidu_write_record)
  if(NOT dovidu_staged)
    set(dovidu_lines ${dovidu_new_folders})
    set(dovidu_paths)
    string(SUBSTRING "${CMAKE_INSTALL_MANIFEST_FILES}" ${dovidu_manifest_start} -1 dovidu_rest)
    if(NOT dovidu_rest MATCHES "^(;|$)")
      string(PREPEND dovidu_rest ";")
    endif()
    set(dovidu_head "${CMAKE_INSTALL_PREFIX}/")
    string(LENGTH "${dovidu_head}" dovidu_head_length)
    while(NOT "${dovidu_rest}" STREQUAL "")
      string(SUBSTRING "${dovidu_rest}" 1 -1 dovidu_rest)
      string(FIND "${dovidu_rest}" ";${dovidu_head}" dovidu_end)
      string(SUBSTRING "${dovidu_rest}" 0 ${dovidu_end} dovidu_file)
      if(dovidu_end EQUAL -1)
        set(dovidu_rest "")
      else()
        string(SUBSTRING "${dovidu_rest}" ${dovidu_end} -1 dovidu_rest)
      endif()
      string(FIND "${dovidu_file}" "${dovidu_head}" dovidu_at)
      if(dovidu_at EQUAL 0)
        string(SUBSTRING "${dovidu_file}" ${dovidu_head_length} -1 dovidu_path)
        file(SHA256 "${dovidu_file}" dovidu_sum)
        list(APPEND dovidu_lines "${dovidu_sum}  ${dovidu_path}")
        list(APPEND dovidu_paths "${dovidu_path}")
      endif()
    endwhile()
    foreach(line IN LISTS dovidu_earlier)
      string(REGEX REPLACE "^[0-9a-f]+  " "" dovidu_path "${line}")
      if(NOT dovidu_path IN_LIST dovidu_paths)
        list(APPEND dovidu_lines "${line}")
      endif()
    endforeach()
    dovidu_put_record()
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
  set(dovidu_debug_folder lib/debug/.build-id/${CMAKE_MATCH_1})
  set(dovidu_debug_name ${CMAKE_MATCH_2}.debug)
  dovidu_note_new_folders(${dovidu_debug_folder})
  dovidu_own_scratch(dovidu_made "${scratch}")
  set(dovidu_debug "${dovidu_made}/${dovidu_debug_name}")
  execute_process(COMMAND "${objcopy}" --only-keep-debug "${game}" "${dovidu_debug}" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${dovidu_debug_folder}" TYPE FILE FILES "${dovidu_debug}")
  file(REMOVE_RECURSE "${dovidu_made}")
endmacro()

cmake_policy(POP)
