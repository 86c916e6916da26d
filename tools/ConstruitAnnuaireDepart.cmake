# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the starter directory from the CSV of ports and the CSV of their complete constants, with the
# program's own import:
#   cmake -DMAREE=<maree> -DCSV=<ports.csv> -DCOMPOSANTES=<composantes.csv> -DTRAVAIL=<scratch folder>
#         -DSORTIE=<Annuaire de depart> -P ...
# `maree importe` fills the "Repertoire ports" of a program folder; a scratch one is made afresh each time
# (an import into a directory that already holds the ports would be refused as duplicates), then its
# three files and the side file of complete constants are copied into the starter folder that the program copies on its first start.
foreach(_v MAREE CSV COMPOSANTES TRAVAIL SORTIE)
  if(NOT DEFINED ${_v})
    message(FATAL_ERROR "ConstruitAnnuaireDepart.cmake : ${_v} manque")
  endif()
endforeach()

file(REMOVE_RECURSE "${TRAVAIL}")
file(MAKE_DIRECTORY "${TRAVAIL}")
execute_process(
  COMMAND "${MAREE}" importe "${CSV}" "${COMPOSANTES}" --dossier "${TRAVAIL}"
  RESULT_VARIABLE _resultat
  OUTPUT_VARIABLE _sortie
  ERROR_VARIABLE _erreurs)
if(NOT _resultat EQUAL 0)
  message(FATAL_ERROR "maree importe a échoué (${_resultat}) :\n${_erreurs}")
endif()
message(STATUS "Annuaire de départ : ${_sortie}")

file(MAKE_DIRECTORY "${SORTIE}")
foreach(_f PortPrincipaux.dat PortRattaches.dat ListePort.Dat PortComposantes.csv)
  if(NOT EXISTS "${TRAVAIL}/Repertoire ports/${_f}")
    message(FATAL_ERROR "maree importe n'a pas écrit ${_f}")
  endif()
  # The starter directory is only ever read: the program copies it into the user's own directory.
  file(REMOVE "${SORTIE}/${_f}")
  file(COPY_FILE "${TRAVAIL}/Repertoire ports/${_f}" "${SORTIE}/${_f}")
  file(CHMOD "${SORTIE}/${_f}" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
endforeach()
