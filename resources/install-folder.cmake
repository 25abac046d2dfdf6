# Runs at install time (cmake --install, cpack): the parts of a program
# folder that a plain install() rule cannot make.
#  - The desktop entry names the installed executable, so its Exec is written
#    now that the prefix is known.
#  - The sample dictionary goes only into a folder that holds no dictionary
#    yet: the program folder is where the user keeps dictionaries, and an
#    install over it must never replace one.
set(folder "${CMAKE_INSTALL_PREFIX}")
set(here "${CMAKE_CURRENT_LIST_DIR}")

# Exec quoting of the desktop entry format: inside double quotes, " ` $ and
# \ take a backslash, and the file's own escaping doubles every backslash;
# "%" starts a field code, so a literal one is doubled.
string(REPLACE "\\" "\\\\\\\\" exec "${folder}/Merkulon")
string(REPLACE "\"" "\\\\\"" exec "${exec}")
string(REPLACE "`" "\\\\`" exec "${exec}")
string(REPLACE "$" "\\\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[\n\r]")
  message(FATAL_ERROR "A desktop entry cannot name a program folder whose path holds a line break: ${folder}")
endif()
set(MERKULON_EXEC "\"${exec}\"")
set(entry "${MERKULON_BUILD_DIR}/merkulon.desktop")
configure_file("${here}/merkulon.desktop.in" "${entry}" @ONLY)
file(INSTALL DESTINATION "${folder}/share/applications" TYPE FILE FILES "${entry}")

# ".dic" in any letter case, as the program lists them.
file(GLOB dictionaries "$ENV{DESTDIR}${folder}/*.[dD][iI][cC]")
if(dictionaries)
  message(STATUS "Not installing the sample: the folder holds dictionaries")
else()
  file(INSTALL DESTINATION "${folder}" TYPE FILE FILES "${here}/Beispiel.dic")
endif()
