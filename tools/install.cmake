# What the game's install does beyond copying files, included by its install script (the rules in
# CMakeLists.txt): the desktop entry made for the prefix, the record of what each install put into
# its prefix, and the game's debug information as a file of its own.
#
# The record, share/dovidu/instalacion.txt in the prefix, lists one path a line relative to the
# prefix: every file installed there after its SHA-256 and two spaces (as sha256sum writes them),
# and every folder an install made there (ending in "/"; "./" is the prefix itself, "../", "../../"
# the folders above a new prefix that the install made for it). Before the rules copy anything it
# already names every file they will copy, after "copiando" where the path held nothing or only
# what an earlier install put there (whatever a run cut short leaves there is the game's), and
# after the sum of the file to be copied where something else is there; the sums of the files as
# copied replace those once the rules have run. Its last line holds the SHA-256 of the lines above
# it, so that a record cut short, emptied or given other line ends is told from a whole one. Each
# install into the prefix adds to it, a file installed again with its new sum, so tools/uninstall
# PREFIX takes away exactly what the installs into that prefix brought and nobody changed since,
# whatever was installed elsewhere, and all of it after an install cut short. A staged install
# (DESTDIR set) writes no record: the package made from it owns its files.

# The install script sets no policies: these macros keep the project's, which they were written for.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# A relative prefix is taken from the folder the install runs in, as the rules take it, and "." and
# ".." are worked out, so that the record and the desktop entry name what they put there and the
# folders above a new prefix are told.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE)
string(REGEX REPLACE "(.)/+$" "\\1" CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")

set(dovidu_staged FALSE)
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  set(dovidu_staged TRUE)
endif()
set(dovidu_record_end "# sha256 de lo anterior: ")

# A refusal: one line, which CMake prints as it is when it begins with a space.
function(dovidu_refuse text)
  message(FATAL_ERROR " ${text}")
endfunction()

# What the system said of a write into `folder` (its English message), in the words of a refusal.
function(dovidu_cause out said folder)
  if(said MATCHES "Permission denied|Operation not permitted")
    set(cause "no tengo permiso para escribir en ${folder}; instalá en una carpeta tuya o, para todos los usuarios, con sudo")
  elseif(said MATCHES "Read-only file system")
    set(cause "${folder} está en un disco de solo lectura")
  elseif(said MATCHES "No space left on device")
    set(cause "no queda lugar en el disco de ${folder}")
  elseif(said MATCHES "Disk quota exceeded")
    set(cause "se llenó la cuota de disco de ${folder}")
  elseif(said MATCHES "Not a directory")
    set(cause "algo en el camino a ${folder} no es una carpeta")
  else()
    set(cause "al escribir en ${folder} el sistema dijo «${said}»")
  endif()
  set(${out} "${cause}" PARENT_SCOPE)
endfunction()

# Runs TOOL (ARGN, with its options) on `path` in `folder`; where it fails, the install stops with
# one line saying why, the system's words turned into the game's. The path is one argument of its
# own, whatever it holds (";" too).
function(dovidu_try folder path)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C ${ARGN} -- "${path}" RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    string(REGEX REPLACE "\n.*" "" said "${said}")
    string(REGEX REPLACE "^.*: " "" said "${said}")
    # Where a disk cannot take an fsync at all there is nothing more to wait for.
    if(ARGV2 STREQUAL "sync" AND said MATCHES "Invalid argument|Operation not supported")
      return()
    endif()
    dovidu_cause(cause "${said}" "${folder}")
    dovidu_refuse("No instalo en ${CMAKE_INSTALL_PREFIX}: ${cause}.")
  endif()
endfunction()

# Renames `from` over `to` in `folder`, and makes the rename last (an fsync of the folder).
function(dovidu_rename folder from to)
  file(RENAME "${from}" "${to}" RESULT result)
  if(NOT result EQUAL 0)
    dovidu_cause(cause "${result}" "${folder}")
    dovidu_refuse("No instalo en ${CMAKE_INSTALL_PREFIX}: ${cause}.")
  endif()
  dovidu_try("${folder}" "${folder}" sync)
endfunction()

# The first folder missing on the way to the record, absolute, in `top` ("" when none is), and the
# record's path from there in `rest`: one of the record's own (the prefix, share, share/dovidu) or,
# for a new prefix, the highest of the folders above it that do not exist.
function(dovidu_missing_record_folder top rest)
  set(at "${CMAKE_INSTALL_PREFIX}")
  set(below "${dovidu_record_path}")
  if(NOT EXISTS "${at}")
    cmake_path(GET at PARENT_PATH parent)
    while(NOT EXISTS "${parent}")
      cmake_path(GET at FILENAME name)
      set(below "${name}/${below}")
      set(at "${parent}")
      cmake_path(GET at PARENT_PATH parent)
    endwhile()
  else()
    while(EXISTS "${at}" AND below MATCHES "^([^/]+)/(.+)$")
      string(APPEND at "/${CMAKE_MATCH_1}")
      set(below "${CMAKE_MATCH_2}")
    endwhile()
    if(EXISTS "${at}")
      set(at "")
    endif()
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

# What the folder `aside` holds beyond what a run of the install or of tools/uninstall cut short
# leaves there (the folders on the way to the record at `rest` below it, and the record), one path a
# line, in `out`; "" when it holds nothing else. Anything else there is not the game's.
function(dovidu_aside_others out aside rest)
  execute_process(COMMAND find "${aside}" -mindepth 1 -printf "%y %P\\n" OUTPUT_VARIABLE found RESULT_VARIABLE status)
  set(found "\n${found}")
  string(REPLACE "\nf ${rest}\n" "\n" found "${found}")
  set(at "${rest}")
  while(at MATCHES "/")
    cmake_path(GET at PARENT_PATH at)
    string(REPLACE "\nd ${at}\n" "\n" found "${found}")
  endwhile()
  if(NOT status EQUAL 0)
    set(found "\n? ${aside}\n")
  endif()
  string(REGEX REPLACE "\n. " "\n" found "${found}")
  string(STRIP "${found}" found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# A folder made aside by a run cut short (`folder`'s, the record at `rest` below it) goes when it
# holds only what such a run leaves; one that holds anything else stays, in `kept` the line saying
# what to do, and the install goes on where it needs no such folder.
function(dovidu_clear_aside kept folder rest)
  dovidu_aside(aside "${folder}")
  set(line "")
  if(IS_SYMLINK "${aside}")
    set(line "Dejé ${aside} como está: tiene el nombre de lo que deja a medias una instalación cortada, pero es un enlace, que el juego no hace; si no es tuyo, borralo.")
  elseif(IS_DIRECTORY "${aside}")
    dovidu_aside_others(others "${aside}" "${rest}")
    if(others STREQUAL "")
      file(REMOVE_RECURSE "${aside}")
    else()
      string(REGEX REPLACE "\n.*" "" first "${others}")
      string(REGEX MATCHALL "\n" more "${others}")
      list(LENGTH more more)
      if(more GREATER 0)
        string(APPEND first " y ${more} más")
      endif()
      set(line "Dejé ${aside} como está: la dejó a medias una instalación o una desinstalación cortada, pero tiene cosas que el juego no puso (${first}); sacá de ahí lo que quieras guardar y borrala.")
    endif()
  elseif(EXISTS "${aside}")
    set(line "Dejé ${aside} como está: tiene el nombre de lo que deja a medias una instalación cortada, pero no es una carpeta, y el juego no hace otra cosa ahí; si no es tuyo, borralo.")
  endif()
  set(${kept} "${line}" PARENT_SCOPE)
endfunction()

# The record with the lines of `dovidu_lines`, ending in their sum, never seen half written and on
# the disk before it is renamed in: written aside, synced and renamed over it or, where its folder is
# missing, in that folder made aside and renamed into place, so that a run killed at any point leaves
# no folder of its own the record does not name.
function(dovidu_put_record)
  set(lines ${dovidu_lines})
  list(REMOVE_DUPLICATES lines)
  list(SORT lines)
  list(JOIN lines "\n" text)
  string(SHA256 sum "${text}\n")
  string(APPEND text "\n${dovidu_record_end}${sum}\n")
  dovidu_missing_record_folder(top rest)
  if("${top}" STREQUAL "")
    cmake_path(GET dovidu_record PARENT_PATH folder)
    file(REMOVE "${dovidu_record}.nuevo")  # a link left there is not written through
    dovidu_try("${folder}" "${dovidu_record}.nuevo" touch)
    file(WRITE "${dovidu_record}.nuevo" "${text}")
    dovidu_try("${folder}" "${dovidu_record}.nuevo" sync)
    dovidu_rename("${folder}" "${dovidu_record}.nuevo" "${dovidu_record}")
  else()
    cmake_path(GET top PARENT_PATH parent)
    dovidu_clear_aside(kept "${top}" "${rest}")
    if(NOT kept STREQUAL "")
      dovidu_aside(aside "${top}")
      dovidu_refuse("No instalo en ${CMAKE_INSTALL_PREFIX}: para hacer ${top} necesito ${aside}, que tiene cosas que el juego no puso; sacá de ahí lo que quieras guardar, borrala y volvé a instalar.")
    endif()
    dovidu_aside(aside "${top}")
    cmake_path(GET rest PARENT_PATH inside)
    dovidu_try("${parent}" "${aside}/${inside}" mkdir -p)
    file(WRITE "${aside}/${rest}" "${text}")
    dovidu_try("${parent}" "${aside}/${rest}" sync)
    while(inside MATCHES ".")
      dovidu_try("${parent}" "${aside}/${inside}" sync)
      cmake_path(GET inside PARENT_PATH inside)
    endwhile()
    dovidu_try("${parent}" "${aside}" sync)
    dovidu_rename("${parent}" "${aside}" "${top}")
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

# The path of a record's line: what follows the file's sum ("copiando" for one whose copy had not
# been seen to end) and two spaces, or the folder's whole line.
macro(dovidu_line_path out line)
  string(REGEX REPLACE "^([0-9a-f]+|copiando)  " "" ${out} "${line}")
endmacro()

# Before anything is copied: the lines of the record that earlier installs into the prefix left.
# A damaged record stops the install, which would otherwise lose what it names; so do a link on the
# way to it and a prefix that the desktop entry cannot name or that CMake would take for another.
# What a run killed halfway left aside (dovidu_put_record) goes, where it holds nothing else.
macro(dovidu_read_record record)
  set(dovidu_record_path "${record}")
  set(dovidu_record "${CMAKE_INSTALL_PREFIX}/${record}")
  set(dovidu_earlier)
  set(dovidu_plan_lines)
  set(dovidu_plan_paths)
  set(dovidu_new_folders)
  # The files this install adds to the manifest come after this.
  string(LENGTH "${CMAKE_INSTALL_MANIFEST_FILES}" dovidu_manifest_start)
  if(CMAKE_INSTALL_PREFIX MATCHES "\\\\")
    dovidu_refuse("No instalo en ${CMAKE_INSTALL_PREFIX}: CMake toma la barra invertida (\\) de una ruta por una /, así que el juego iría a parar a otra carpeta; instalá en un prefijo sin \\.")
  endif()
  if(NOT dovidu_staged)
    if(CMAKE_INSTALL_PREFIX MATCHES "[\n\r\t]")
      dovidu_refuse("No instalo en ${CMAKE_INSTALL_PREFIX}: la entrada de escritorio no puede nombrar un programa cuya ruta tiene un salto de línea o un tabulador.")
    endif()
    dovidu_refuse_links("${record}")
    # The record's own folders and, while they are missing, those above a new prefix.
    set(dovidu_folder "${dovidu_record_path}")
    set(dovidu_at "${CMAKE_INSTALL_PREFIX}")
    while(dovidu_folder MATCHES "/")
      cmake_path(GET dovidu_folder PARENT_PATH dovidu_folder)
      string(LENGTH "${dovidu_folder}/" dovidu_length)
      string(SUBSTRING "${dovidu_record_path}" ${dovidu_length} -1 dovidu_rest)
      dovidu_clear_aside(dovidu_kept "${CMAKE_INSTALL_PREFIX}/${dovidu_folder}" "${dovidu_rest}")
      if(NOT dovidu_kept STREQUAL "")
        message(NOTICE "${dovidu_kept}")
      endif()
    endwhile()
    set(dovidu_rest "${dovidu_record_path}")
    while(TRUE)
      dovidu_clear_aside(dovidu_kept "${dovidu_at}" "${dovidu_rest}")
      if(NOT dovidu_kept STREQUAL "")
        message(NOTICE "${dovidu_kept}")
      endif()
      cmake_path(GET dovidu_at FILENAME dovidu_name)
      cmake_path(GET dovidu_at PARENT_PATH dovidu_at)
      if(EXISTS "${dovidu_at}" OR dovidu_name STREQUAL "")
        break()
      endif()
      set(dovidu_rest "${dovidu_name}/${dovidu_rest}")
    endwhile()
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
    # new record, it would keep the game there for good. Only the folders above the prefix that an
    # install made are named from it upwards ("../", "../../").
    foreach(dovidu_line IN LISTS dovidu_earlier)
      dovidu_line_path(dovidu_path "${dovidu_line}")
      if(NOT dovidu_path MATCHES "^(\\./|(\\.\\./)+)$" AND "/${dovidu_path}/" MATCHES "/\\.\\.?/|^//")
        dovidu_refuse("En el registro ${dovidu_record} hay una ruta inválida, ${dovidu_path}, que sale del prefijo, así que no instalo encima: tools/uninstall no podría sacar el juego de ahí.")
      endif()
      if(dovidu_line MATCHES "^([0-9a-f]+|copiando)  ")
        set("dovidu_was_${dovidu_path}" "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
endmacro()

# Before the rules copy anything, and before each file made at install time: the record names the
# files of ARGN (pairs of a destination in the prefix and the file copied there, "-" for one made
# later), the folders they go into that do not exist yet, those above them up to the prefix, the
# prefix and the folders above it that the install will make, the record's among them. A file is
# named as "copiando" where nothing is at its path yet, or only what an earlier install put there:
# whatever a run cut short leaves there is the game's. Over anything else it is named after the sum
# of what is copied there, so that tools/uninstall takes it for the game's only once it is that.
# Sums of the files as copied come after the rules (dovidu_write_record). A link on the way to a
# destination stops the install.
function(dovidu_plan)
  if(dovidu_staged OR NOT DEFINED dovidu_record_path)
    return()
  endif()
  set(lines ${dovidu_plan_lines})
  set(paths ${dovidu_plan_paths})
  set(folders ${dovidu_new_folders})
  cmake_path(GET dovidu_record_path PARENT_PATH folder)
  set(pairs "${folder}/-" - ${ARGN})
  list(LENGTH pairs count)
  set(i 0)
  while(i LESS count)
    list(GET pairs ${i} destination)
    math(EXPR i "${i} + 1")
    list(GET pairs ${i} source)
    math(EXPR i "${i} + 1")
    cmake_path(GET destination PARENT_PATH folder)
    dovidu_refuse_links("${folder}")
    while(NOT folder STREQUAL "")
      if(NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}/${folder}")
        list(APPEND folders "${folder}/")
      endif()
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
    if(destination MATCHES "/-$")
      continue()
    endif()
    set(at "${CMAKE_INSTALL_PREFIX}/${destination}")
    set(was "${dovidu_was_${destination}}")
    set(line "")
    if(NOT EXISTS "${at}" AND NOT IS_SYMLINK "${at}")
      set(line "copiando  ${destination}")
    elseif(NOT IS_SYMLINK "${at}" AND NOT IS_DIRECTORY "${at}" AND NOT was STREQUAL "")
      if(NOT was STREQUAL "copiando")
        file(SHA256 "${at}" now)
      endif()
      if(was STREQUAL "copiando" OR now STREQUAL was)
        set(line "copiando  ${destination}")
      endif()
    endif()
    if(line STREQUAL "" AND NOT source STREQUAL "-")
      file(SHA256 "${source}" sum)
      set(line "${sum}  ${destination}")
    endif()
    if(NOT line STREQUAL "")
      list(FIND paths "${destination}" k)
      if(k GREATER -1)
        list(REMOVE_AT lines ${k})
        list(REMOVE_AT paths ${k})
      endif()
      list(APPEND lines "${line}")
      list(APPEND paths "${destination}")
    endif()
  endwhile()
  if(NOT IS_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
    list(APPEND folders "./")
    set(up "../")
    cmake_path(GET CMAKE_INSTALL_PREFIX PARENT_PATH above)
    while(NOT IS_DIRECTORY "${above}")
      list(APPEND folders "${up}")
      string(PREPEND up "../")
      cmake_path(GET above PARENT_PATH above)
    endwhile()
  endif()
  list(REMOVE_DUPLICATES folders)
  if("${lines}" STREQUAL "${dovidu_plan_lines}" AND "${folders}" STREQUAL "${dovidu_new_folders}")
    return()
  endif()
  set(dovidu_plan_lines "${lines}" PARENT_SCOPE)
  set(dovidu_plan_paths "${paths}" PARENT_SCOPE)
  set(dovidu_new_folders "${folders}" PARENT_SCOPE)
  set(dovidu_lines ${folders} ${lines})
  foreach(line IN LISTS dovidu_earlier)
    dovidu_line_path(path "${line}")
    if(NOT path IN_LIST paths)
      list(APPEND dovidu_lines "${line}")
    endif()
  endforeach()
  dovidu_put_record()
endfunction()

# After the rules: the record read before them, with this install's files (and their sums as
# copied) and the folders it made. The manifest is a list whose items are paths that may hold ";"
# (or a "[", which would nest what follows): it is cut where an item naming a file of the prefix
# begins, never read as a list.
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
      dovidu_line_path(dovidu_path "${line}")
      if(NOT dovidu_path IN_LIST dovidu_paths)
        list(APPEND dovidu_lines "${line}")
      endif()
    endforeach()
    dovidu_put_record()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${dovidu_record}")
  endif()
  set(dovidu_new_folders)
  set(dovidu_plan_lines)
  set(dovidu_plan_paths)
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
  dovidu_plan("${destination}/${app_id}.desktop" "${dovidu_made}/${app_id}.desktop")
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
  dovidu_own_scratch(dovidu_made "${scratch}")
  set(dovidu_debug "${dovidu_made}/${dovidu_debug_name}")
  execute_process(COMMAND "${objcopy}" --only-keep-debug "${game}" "${dovidu_debug}" COMMAND_ERROR_IS_FATAL ANY)
  dovidu_plan("${dovidu_debug_folder}/${dovidu_debug_name}" "${dovidu_debug}")
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${dovidu_debug_folder}" TYPE FILE FILES "${dovidu_debug}")
  file(REMOVE_RECURSE "${dovidu_made}")
endmacro()

cmake_policy(POP)
